#include "shape_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <variant>

#include "window_style.h"

namespace zynt::gui {
namespace {

void Paint(QPainter& p, const BoxShape& b) {
    const QRectF r(b.x, b.y, b.width, b.height);
    if (b.fill != kNoColour) p.fillRect(r, FromBgr(b.fill));
    if (b.hatched && b.outline != kNoColour) p.fillRect(r, QBrush(FromBgr(b.outline), Qt::BDiagPattern));
    if (b.outline != kNoColour) {
        p.setPen(QPen(FromBgr(b.outline), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
}

void Paint(QPainter& p, const LineShape& l) {
    QPen pen(FromBgr(l.colour), l.width);
    if (l.dashed) pen.setDashPattern({4 / l.width, 3 / l.width});
    p.setPen(pen);
    p.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
    if (!l.arrowHead) return;
    const auto head = ArrowHeadOf(l);
    p.setPen(Qt::NoPen);
    p.setBrush(FromBgr(l.colour));
    p.drawPolygon(QPolygonF{{{head[0].x, head[0].y}, {head[1].x, head[1].y}, {head[2].x, head[2].y}}});
}

void Paint(QPainter& p, const TextShape& t) {
    QFont font = SansFont(t.pixelSize, t.bold);
    p.setFont(font);
    p.setPen(FromBgr(t.colour));
    const QString text = QString::fromUtf8(t.text.data(), qsizetype(t.text.size()));
    double x = t.x;
    if (t.anchor != TextAnchor::Start) {
        const double width = QFontMetricsF(font).horizontalAdvance(text);
        x -= t.anchor == TextAnchor::Middle ? width / 2 : width;
    }
    p.drawText(QPointF(x, t.y), text);
}

}  // namespace

void PaintShapes(QPainter& painter, const TimelinePicture& picture) {
    painter.fillRect(QRectF(0, 0, picture.width, picture.height), FromBgr(picture.background));
    for (const Shape& shape : picture.shapes) {
        std::visit([&painter](const auto& s) { Paint(painter, s); }, shape);
    }
}

}  // namespace zynt::gui
