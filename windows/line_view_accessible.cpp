#include "line_view_accessible.h"

#include "line_view.h"

namespace zynt::gui {

LineViewAccessible::LineViewAccessible(LineView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

LineView* LineViewAccessible::view() const { return static_cast<LineView*>(widget()); }

void* LineViewAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString LineViewAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value) return view()->caretLineText();
    return QAccessibleWidget::text(kind);
}

void LineViewAccessible::selection(int index, int* start, int* end) const {
    const auto [from, to] = view()->selectionOnCaretLine();
    const bool some = index == 0 && from != to;
    *start = some ? from : 0;
    *end = some ? to : 0;
}

int LineViewAccessible::selectionCount() const {
    const auto [from, to] = view()->selectionOnCaretLine();
    return from != to ? 1 : 0;
}

void LineViewAccessible::addSelection(int start, int end) { view()->selectOnCaretLine(start, end); }

void LineViewAccessible::removeSelection(int) { setCursorPosition(cursorPosition()); }

void LineViewAccessible::setSelection(int, int start, int end) { view()->selectOnCaretLine(start, end); }

int LineViewAccessible::cursorPosition() const { return view()->caretColumn(); }

void LineViewAccessible::setCursorPosition(int position) { view()->selectOnCaretLine(position, position); }

QString LineViewAccessible::text(int start, int end) const {
    return view()->caretLineText().mid(start, std::max(0, end - start));
}

int LineViewAccessible::characterCount() const { return static_cast<int>(view()->caretLineText().size()); }

QRect LineViewAccessible::characterRect(int offset) const {
    const QRect local = view()->characterRect(offset);
    return QRect(view()->mapToGlobal(local.topLeft()), local.size());
}

int LineViewAccessible::offsetAtPoint(const QPoint& point) const {
    const QRect first = characterRect(0);
    if (point.y() < first.top() || point.y() > first.bottom()) return -1;
    const int offset = (point.x() - first.left()) / std::max(1, first.width());
    return offset >= 0 && offset <= characterCount() ? offset : -1;
}

void LineViewAccessible::scrollToSubstring(int start, int) { setCursorPosition(start); }

QString LineViewAccessible::attributes(int offset, int* start, int* end) const {
    *start = *end = offset;
    return {};
}

}  // namespace zynt::gui
