#include "screen_edit.h"

#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

namespace zynt::gui {

ScreenEdit::ScreenEdit(QWidget* parent) : QPlainTextEdit(parent) {
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ScreenEdit::keepNumbersWhole);
}

void ScreenEdit::keepNumbersWhole(int value) {
    const int last = m_lastValue;
    m_lastValue = value;
    const QTextBlock block = document()->findBlockByLineNumber(value);
    const int first = block.firstLineNumber();
    if (!block.isValid() || value == first) return;
    // On to the next number going down, back to this one's start going up.
    const int whole = value > last ? first + block.lineCount() : first;
    if (whole <= verticalScrollBar()->maximum()) verticalScrollBar()->setValue(whole);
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
}

}  // namespace zynt::gui
