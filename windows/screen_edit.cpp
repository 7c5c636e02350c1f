#include "screen_edit.h"

#include "focus_frame.h"

#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

namespace zynt::gui {

ScreenEdit::ScreenEdit(QWidget* parent) : QPlainTextEdit(parent) {
    // The scroll bar moves the view with its signals on; paging, the keys and
    // the wheel move it with them blocked, and each move ends in an update request.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ScreenEdit::keepNumbersWhole);
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int dy) {
        if (dy != 0) keepNumbersWhole();
    });
}

// Read from the top number's own layout: the lines further down the document
// are laid out only when first seen, so their line numbers may still be off.
int ScreenEdit::linesAboveView() const {
    const QTextBlock top = firstVisibleBlock();
    const QTextLayout* lines = top.layout();
    if (!lines) return 0;
    const double hidden = -blockBoundingGeometry(top).translated(contentOffset()).top();
    int line = 0;
    // A line counts as above once most of it is hidden.
    while (line + 1 < lines->lineCount()) {
        const QTextLine next = lines->lineAt(line + 1);
        if (next.y() > hidden + next.height() / 2) break;
        ++line;
    }
    return line;
}

void ScreenEdit::keepNumbersWhole() {
    QScrollBar& bar = *verticalScrollBar();
    const int value = bar.value();
    const bool down = value >= m_lastValue;
    m_lastValue = value;
    const int above = linesAboveView();
    if (above == 0) return;
    // On to the next number going down, back to this one's start going up.
    const int whole = down ? value + firstVisibleBlock().lineCount() - above : value - above;
    if (whole <= bar.maximum()) bar.setValue(whole);
}

void ScreenEdit::paintEvent(QPaintEvent* event) {
    QPlainTextEdit::paintEvent(event);
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Text), 1));
    const QPointF offset = contentOffset();
    const double left = 1.5;
    const double right = document()->documentMargin() - 0.5;
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF place = blockBoundingGeometry(block).translated(offset);
        if (place.top() > viewport()->height()) break;
        const QTextLayout* lines = block.layout();
        if (!lines || lines->lineCount() < 2) continue;
        const double top = place.top() + lines->lineAt(0).rect().top() + 2;
        const double bottom =
            place.top() + lines->lineAt(lines->lineCount() - 1).rect().bottom() - 2;
        painter.drawPolyline(QPolygonF{{right, top}, {left, top}, {left, bottom}, {right, bottom}});
    }
    // Read-only, the box shows no caret: this frame tells that it has the focus.
    if (hasFocus()) DrawFocusFrame(painter, viewport()->rect(), palette());
}

void ScreenEdit::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    viewport()->update();
}

void ScreenEdit::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    viewport()->update();
}

}  // namespace zynt::gui
