#include "line_view.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include "accessible_roles.h"
#include "editor_look.h"
#include "editor_texts.h"
#include "program_highlighter.h"
#include "shown_text.h"

namespace zynt::gui {
namespace {

// The walk of the whole text waits for this pause in typing.
constexpr int kSettleMs = 300;
constexpr int kTextGap = 6;

std::string utf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

LineView::LineView(ProgramAnalysis& analysis, QWidget* parent)
    : QAbstractScrollArea(parent), m_analysis(analysis) {
    UseAccessibleRoles();
    setAccessibleName(FromUtf8(layout::kEditorTextName));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setBackgroundRole(QPalette::Base);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(4);
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, &m_slice, qOverload<>(&QTimer::start));
    // The walk goes a slice at a time, with the keys and the painting between slices.
    m_slice.setSingleShot(true);
    m_slice.setInterval(0);
    connect(&m_slice, &QTimer::timeout, this, [this] {
        const bool whole = m_analysis.settleSome();
        viewport()->update();
        if (whole) {
            emit analysed();
        } else {
            m_slice.start();
        }
    });
}

void LineView::setText(std::string text) {
    m_settle.stop();
    m_slice.stop();
    m_analysis.setText(std::move(text));
    m_edits.forget();
    m_caret = m_anchor = {};
    m_preedit.clear();
    emit undoAvailable(false);
    emit redoAvailable(false);
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    emit analysed();
    emit cursorMoved();
}

void LineView::replaceAll(const std::string& text) {
    LineEdit change{0, m_analysis.lineCount(), CountLines(text), text};
    m_edits.record(m_analysis.lines(), change, m_caret, {});
    m_analysis.replaceText(change.first, change.count, change.newCount, change.text);
    m_caret = m_anchor = {};
    afterChange();
}

QString LineView::lineText(std::size_t line) const {
    const std::string_view text = m_analysis.text(line);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int LineView::lineHeight() const { return fontMetrics().height(); }
int LineView::charWidth() const { return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('9'))); }

int LineView::marginWidth() const {
    const int digits = static_cast<int>(std::to_string(m_analysis.lineCount()).size());
    return 8 + charWidth() * (digits + kPlacementWidthChars);
}

int LineView::linesInSight() const { return std::max(1, viewport()->height() / lineHeight()); }

void LineView::updateScrollBars() {
    const int lines = static_cast<int>(m_analysis.lineCount());
    verticalScrollBar()->setRange(0, std::max(0, lines - linesInSight()));
    verticalScrollBar()->setPageStep(linesInSight());
    // The widest line is not measured: the bar reaches the caret's line's end and a screen beyond.
    const int columns = (viewport()->width() - marginWidth() - kTextGap) / charWidth();
    const int longest = std::max(static_cast<int>(lineText(m_caret.line).size()),
                                 horizontalScrollBar()->value() + columns);
    horizontalScrollBar()->setRange(0, std::max(0, longest - columns / 2));
    horizontalScrollBar()->setPageStep(std::max(1, columns));
}

int LineView::columnOf(TextPlace place) const { return static_cast<int>(place.column); }

void LineView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void LineView::scrollContentsBy(int, int) { viewport()->update(); }

void LineView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.setFont(font());
    const auto first = static_cast<std::size_t>(verticalScrollBar()->value());
    const std::size_t end = std::min(m_analysis.lineCount(), first + linesInSight() + 1);
    for (std::size_t line = first; line < end; ++line) {
        const int y = static_cast<int>(line - first) * lineHeight();
        paintLine(painter, line, y);
        paintMargin(painter, line, y);
    }
    if (hasFocus() && m_caret.line >= first && m_caret.line < end) {
        const int x = marginWidth() + kTextGap +
                      (columnOf(m_caret) + static_cast<int>(m_preedit.size()) - horizontalScrollBar()->value()) *
                          charWidth();
        const int y = static_cast<int>(m_caret.line - first) * lineHeight();
        if (x >= marginWidth()) painter.fillRect(x, y, 1, lineHeight(), palette().color(QPalette::Text));
    }
}

void LineView::paintMargin(QPainter& painter, std::size_t line, int y) {
    const int digits = static_cast<int>(std::to_string(m_analysis.lineCount()).size());
    const int numberWidth = charWidth() * digits;
    painter.fillRect(0, y, marginWidth(), lineHeight(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(QRect(2, y, numberWidth, lineHeight()), Qt::AlignRight | Qt::AlignVCenter,
                     QString::number(line + 1));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(numberWidth + 8, y, marginWidth(), lineHeight()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(PlacementText(m_analysis.line(line))));
}

// Only the characters in sight are drawn, so a line's length costs nothing.
void LineView::paintLine(QPainter& painter, std::size_t line, int y) {
    const int left = marginWidth() + kTextGap;
    const int firstColumn = horizontalScrollBar()->value();
    const int columns = (viewport()->width() - left) / charWidth() + 2;
    QString text = lineText(line);
    if (line == m_caret.line && !m_preedit.isEmpty()) text.insert(columnOf(m_caret), m_preedit);
    const QString shown = text.mid(firstColumn, columns);
    const QTextCharFormat format = ProgramHighlighter::formatOf(m_analysis.line(line).kind);
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        painter.fillRect(left, y, viewport()->width() - left, lineHeight(), format.background());
    QFont font = painter.font();
    font.setBold(format.fontWeight() >= QFont::Bold);
    font.setItalic(format.fontItalic());
    font.setStrikeOut(format.fontStrikeOut());
    painter.setFont(font);
    painter.setPen(format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                                     : palette().color(QPalette::Text));
    painter.drawText(QPoint(left, y + fontMetrics().ascent()), shown);
    paintSelection(painter, line, y, shown);
    if (line == m_caret.line && !m_preedit.isEmpty()) {
        // The composed text is underlined, as input methods show it.
        const int x = left + (columnOf(m_caret) - firstColumn) * charWidth();
        painter.drawLine(x, y + fontMetrics().ascent() + 2,
                         x + static_cast<int>(m_preedit.size()) * charWidth(), y + fontMetrics().ascent() + 2);
    }
    painter.setFont(this->font());
    std::optional<ProblemLevel> worst;
    for (const Problem& p : m_analysis.problemsOn(line)) {
        const ProblemLevel level = LevelOf(p.kind);
        if (!worst || level < *worst) worst = level;
    }
    if (!worst) return;
    QPen pen(ProblemColour(*worst));
    pen.setWidthF(1.2);
    pen.setStyle(*worst == ProblemLevel::Error     ? Qt::SolidLine
                 : *worst == ProblemLevel::Warning ? Qt::DashLine
                                                   : Qt::DotLine);
    painter.setPen(pen);
    const int underline = y + fontMetrics().ascent() + 3;
    painter.drawLine(left, underline, left + std::max(6, static_cast<int>(shown.size()) * charWidth()),
                     underline);
}

// The selected characters in the highlight's colours; a selected line end as one character.
void LineView::paintSelection(QPainter& painter, std::size_t line, int y, const QString& shown) {
    if (!hasSelection()) return;
    const auto [from, to] = selection();
    if (line < from.line || line > to.line) return;
    const int firstColumn = horizontalScrollBar()->value();
    const int start = line == from.line ? columnOf(from) : 0;
    const int end = line == to.line ? columnOf(to) : static_cast<int>(lineText(line).size()) + 1;
    const int left = marginWidth() + kTextGap;
    const QRect band(left + (start - firstColumn) * charWidth(), y, (end - start) * charWidth(), lineHeight());
    const QRect shownBand = band.intersected(QRect(left, y, viewport()->width() - left, lineHeight()));
    if (shownBand.isEmpty()) return;
    painter.save();
    painter.setClipRect(shownBand);
    painter.fillRect(shownBand, palette().color(QPalette::Highlight));
    painter.setPen(palette().color(QPalette::HighlightedText));
    painter.drawText(QPoint(left, y + fontMetrics().ascent()), shown);
    painter.restore();
}

std::pair<TextPlace, TextPlace> LineView::selection() const {
    const bool caretFirst = m_caret.line < m_anchor.line ||
                            (m_caret.line == m_anchor.line && m_caret.column < m_anchor.column);
    return caretFirst ? std::make_pair(m_caret, m_anchor) : std::make_pair(m_anchor, m_caret);
}

QString LineView::selectedText() const {
    const std::string text = TextBetween(m_analysis.lines(), inBytes(m_anchor), inBytes(m_caret));
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void LineView::selectAll() {
    const std::size_t last = m_analysis.lineCount() - 1;
    m_anchor = {};
    moveCaret({last, static_cast<std::size_t>(lineText(last).size())}, true);
}

std::pair<int, int> LineView::selectionOnCaretLine() const {
    if (!hasSelection()) return {caretColumn(), caretColumn()};
    const auto [from, to] = selection();
    return {from.line == m_caret.line ? columnOf(from) : 0,
            to.line == m_caret.line ? columnOf(to) : static_cast<int>(caretLineText().size())};
}

void LineView::selectOnCaretLine(int start, int end) {
    const int length = static_cast<int>(caretLineText().size());
    m_anchor = {m_caret.line, static_cast<std::size_t>(std::clamp(start, 0, length))};
    moveCaret({m_caret.line, static_cast<std::size_t>(std::clamp(end, 0, length))}, true);
}

QRect LineView::characterRect(int column) const {
    const int x = marginWidth() + kTextGap + (column - horizontalScrollBar()->value()) * charWidth();
    const int y = (static_cast<int>(m_caret.line) - verticalScrollBar()->value()) * lineHeight();
    return QRect(viewport()->mapTo(this, QPoint(x, y)), QSize(charWidth(), lineHeight()));
}

// A column in characters of the line as the core counts it, in bytes.
TextPlace LineView::inBytes(TextPlace place) const {
    const QString line = lineText(place.line);
    const auto column = std::min(static_cast<qsizetype>(place.column), line.size());
    return {place.line, static_cast<std::size_t>(QStringView(line).left(column).toUtf8().size())};
}

TextPlace LineView::placeAt(const QPoint& pos) const {
    const std::size_t line = std::min<std::size_t>(
        m_analysis.lineCount() - 1,
        static_cast<std::size_t>(verticalScrollBar()->value() + std::max(0, pos.y()) / lineHeight()));
    const int column = horizontalScrollBar()->value() +
                       (pos.x() - marginWidth() - kTextGap + charWidth() / 2) / charWidth();
    const auto length = static_cast<std::size_t>(lineText(line).size());
    return {line, std::min(length, static_cast<std::size_t>(std::max(0, column)))};
}

void LineView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        moveCaret(placeAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void LineView::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) moveCaret(placeAt(event->position().toPoint()), true);
}

// What an input method composes shows at the caret; what it commits is typed,
// in place of the selection or of the characters it says it replaces.
void LineView::inputMethodEvent(QInputMethodEvent* event) {
    if (event->replacementLength() > 0) {
        const int from = caretColumn() + event->replacementStart();
        selectOnCaretLine(from, from + event->replacementLength());
    }
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) replaceSelection(event->commitString());
    m_preedit = event->preeditString();
    viewport()->update();
    event->accept();
}

QVariant LineView::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
        case Qt::ImEnabled:
            return true;
        case Qt::ImCursorRectangle:
            return characterRect(caretColumn() + static_cast<int>(m_preedit.size())).adjusted(0, 0, -charWidth() + 1, 0);
        case Qt::ImFont:
            return font();
        case Qt::ImSurroundingText:
            return caretLineText();
        case Qt::ImCursorPosition:
            return caretColumn();
        case Qt::ImAnchorPosition:
            return m_anchor.line == m_caret.line ? columnOf(m_anchor) : caretColumn();
        case Qt::ImCurrentSelection:
            return m_anchor.line == m_caret.line ? selectedText() : QString();
        default:
            return QAbstractScrollArea::inputMethodQuery(query);
    }
}

bool LineView::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const TextPlace place = placeAt(help->pos());
    const QString tip = help->pos().x() < marginWidth()
                            ? QString::fromStdString(PlacementText(m_analysis.line(place.line)).empty()
                                                         ? std::string()
                                                         : m_analysis.placeSentence(place.line))
                            : QString::fromStdString(m_analysis.lineMessages(place.line));
    if (tip.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(help->globalPos(), tip, viewport());
    }
    return true;
}

bool LineView::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

// select: the selection's other end stays; else it goes with the caret.
void LineView::moveCaret(TextPlace place, bool select) {
    const bool moved = place.line != m_caret.line;
    m_caret = place;
    if (!select) m_anchor = place;
    ensureCaretVisible();
    viewport()->update();
    if (moved) emit cursorMoved();
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent event(this, caretColumn());
        QAccessible::updateAccessibility(&event);
    }
}

void LineView::ensureCaretVisible() {
    QScrollBar* v = verticalScrollBar();
    const int line = static_cast<int>(m_caret.line);
    if (line < v->value()) v->setValue(line);
    if (line >= v->value() + linesInSight()) v->setValue(line - linesInSight() + 1);
    updateScrollBars();
    QScrollBar* h = horizontalScrollBar();
    const int columns = std::max(1, (viewport()->width() - marginWidth() - kTextGap) / charWidth() - 1);
    const int column = columnOf(m_caret);
    if (column < h->value()) h->setValue(std::max(0, column - columns / 2));
    if (column > h->value() + columns) h->setValue(column - columns / 2);
}

void LineView::goToLine(int line) {
    if (line < 0 || static_cast<std::size_t>(line) >= m_analysis.lineCount()) return;
    verticalScrollBar()->setValue(line - linesInSight() / 2);
    moveCaret({static_cast<std::size_t>(line), 0});
}

// The selection (or nothing, at the caret) becomes text, as one step of undo.
void LineView::replaceSelection(const QString& text) {
    auto [change, after] = ReplaceBetween(m_analysis.lines(), inBytes(m_anchor), inBytes(m_caret), utf8(text));
    // The caret ends on the last of the new lines, which the core counts in bytes.
    const std::size_t lastBreak = change.text.rfind('\n');
    const std::string_view last = std::string_view(change.text).substr(lastBreak == std::string::npos ? 0 : lastBreak + 1);
    const TextPlace caret{after.line, static_cast<std::size_t>(QString::fromUtf8(last.data(), static_cast<qsizetype>(after.column)).size())};
    m_edits.record(m_analysis.lines(), change, m_caret, caret);
    m_analysis.replaceText(change.first, change.count, change.newCount, change.text);
    m_caret = m_anchor = caret;
    afterChange();
}

void LineView::afterChange() {
    ensureCaretVisible();
    viewport()->update();
    emit undoAvailable(m_edits.canUndo());
    emit redoAvailable(m_edits.canRedo());
    emit textChanged();
    if (m_analysis.settled()) {
        emit analysed();
    } else {
        m_slice.stop();
        m_settle.start();
    }
    emit cursorMoved();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, caretLineText());
        QAccessible::updateAccessibility(&changed);
        QAccessibleTextCursorEvent event(this, caretColumn());
        QAccessible::updateAccessibility(&event);
    }
}

void LineView::typeText(const QString& typed) { replaceSelection(typed); }

// Without a selection, the character before the caret (or the line end above) goes.
void LineView::eraseBack() {
    if (!hasSelection()) {
        const QString line = lineText(m_caret.line);
        const auto column = static_cast<qsizetype>(m_caret.column);
        if (column > 0) {
            const qsizetype width = column > 1 && line.at(column - 1).isLowSurrogate() ? 2 : 1;
            m_anchor = {m_caret.line, m_caret.column - static_cast<std::size_t>(width)};
        } else if (m_caret.line > 0) {
            m_anchor = {m_caret.line - 1, static_cast<std::size_t>(lineText(m_caret.line - 1).size())};
        } else {
            return;
        }
    }
    replaceSelection(QString());
}

void LineView::eraseForward() {
    if (!hasSelection()) {
        const QString line = lineText(m_caret.line);
        const auto column = static_cast<qsizetype>(m_caret.column);
        if (column < line.size()) {
            const qsizetype width = line.at(column).isHighSurrogate() ? 2 : 1;
            m_anchor = {m_caret.line, m_caret.column + static_cast<std::size_t>(width)};
        } else if (m_caret.line + 1 < m_analysis.lineCount()) {
            m_anchor = {m_caret.line + 1, 0};
        } else {
            return;
        }
    }
    replaceSelection(QString());
}

bool LineView::clipboardKey(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        if (!hasSelection()) return true;
        QApplication::clipboard()->setText(selectedText());
        if (event->matches(QKeySequence::Cut)) replaceSelection(QString());
    } else if (event->matches(QKeySequence::Paste)) {
        QString pasted = QApplication::clipboard()->text();
        pasted.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (!pasted.isEmpty() || hasSelection()) replaceSelection(pasted);
    } else {
        return false;
    }
    return true;
}

bool LineView::moveKey(QKeyEvent* event) {
    const std::size_t last = m_analysis.lineCount() - 1;
    const auto lengthOf = [this](std::size_t line) { return static_cast<std::size_t>(lineText(line).size()); };
    TextPlace to = m_caret;
    const auto page = static_cast<std::size_t>(linesInSight());
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool select = event->modifiers() & Qt::ShiftModifier;
    // Left or Right without Shift first leaves a selection at its end.
    if (hasSelection() && !select && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        const auto [from, end] = selection();
        moveCaret(event->key() == Qt::Key_Left ? from : end);
        return true;
    }
    switch (event->key()) {
        case Qt::Key_Left:
            if (to.column > 0) --to.column;
            else if (to.line > 0) to = {to.line - 1, lengthOf(to.line - 1)};
            break;
        case Qt::Key_Right:
            if (to.column < lengthOf(to.line)) ++to.column;
            else if (to.line < last) to = {to.line + 1, 0};
            break;
        case Qt::Key_Up:
            if (to.line > 0) --to.line;
            break;
        case Qt::Key_Down:
            if (to.line < last) ++to.line;
            break;
        case Qt::Key_PageUp:
            to.line -= std::min(to.line, page);
            break;
        case Qt::Key_PageDown:
            to.line = std::min(last, to.line + page);
            break;
        case Qt::Key_Home:
            to = ctrl ? TextPlace{} : TextPlace{to.line, 0};
            break;
        case Qt::Key_End:
            to = ctrl ? TextPlace{last, lengthOf(last)} : TextPlace{to.line, lengthOf(to.line)};
            break;
        default:
            return false;
    }
    to.column = std::min(to.column, lengthOf(to.line));
    moveCaret(to, select);
    return true;
}

void LineView::keyPressEvent(QKeyEvent* event) {
    if (clipboardKey(event) || moveKey(event)) return;
    switch (event->key()) {
        case Qt::Key_Backspace:
            eraseBack();
            return;
        case Qt::Key_Delete:
            eraseForward();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            typeText(QStringLiteral("\n"));
            return;
        default:
            break;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
        typeText(typed);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void LineView::undo() {
    auto step = m_edits.undo();
    if (!step) return;
    m_analysis.replaceText(step->first.first, step->first.count, step->first.newCount, step->first.text);
    m_caret = m_anchor = step->second;
    afterChange();
}

void LineView::redo() {
    auto step = m_edits.redo();
    if (!step) return;
    m_analysis.replaceText(step->first.first, step->first.count, step->first.newCount, step->first.text);
    m_caret = m_anchor = step->second;
    afterChange();
}

bool LineView::find(const QString& wanted, bool backward) {
    // The caret stands at the start of a match found before: forward goes past it.
    const std::string_view line = m_analysis.text(m_caret.line);
    const std::size_t column = utf8(lineText(m_caret.line).left(static_cast<qsizetype>(m_caret.column))).size();
    const auto found = FindInLines(m_analysis.lines(), utf8(wanted), m_caret.line,
                                   backward ? column : std::min(line.size() + 1, column + 1), backward);
    if (!found) return false;
    const std::string_view text = m_analysis.text(found->line).substr(0, found->column);
    moveCaret({found->line, static_cast<std::size_t>(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).size())});
    return true;
}

}  // namespace zynt::gui
