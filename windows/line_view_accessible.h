#pragma once

#include <QAccessibleWidget>

namespace zynt::gui {

class LineView;

// The drawn view of a big text as assistive technology reads it: an
// editable text whose text is the caret's line, as a screen reader reads a
// text widget line by line, with the caret's column and the selection on it.
// The whole text is not offered: it may be millions of lines.
class LineViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit LineViewAccessible(LineView* view);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text kind) const override;

    void selection(int index, int* start, int* end) const override;
    int selectionCount() const override;
    void addSelection(int start, int end) override;
    void removeSelection(int index) override;
    void setSelection(int index, int start, int end) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int start, int end) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int start, int end) override;
    QString attributes(int offset, int* start, int* end) const override;

private:
    LineView* view() const;
};

}  // namespace zynt::gui
