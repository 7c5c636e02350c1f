#include "shape_painter.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPolygonF>
#include <QStaticText>
#include <algorithm>
#include <array>
#include <optional>
#include <variant>

#include "window_style.h"

namespace zynt::gui {
namespace {

void Paint(QPainter& p, const BoxShape& b) {
    const QRectF r(b.x, b.y, b.width, b.height);
    if (b.fill != kNoColour) p.fillRect(r, FromBgr(b.fill));
    if (b.hatched && b.outline != kNoColour)
        p.fillRect(r, QBrush(FromBgr(b.outline), Qt::BDiagPattern));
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
    p.drawPolygon(
        QPolygonF{{{head[0].x, head[0].y}, {head[1].x, head[1].y}, {head[2].x, head[2].y}}});
}

QPen Outline(ShapeColour colour, double width, layout::LineEnds ends) {
    if (colour == kNoColour) return Qt::NoPen;
    QPen pen(FromBgr(colour), width);
    if (ends == layout::LineEnds::Flat) pen.setCapStyle(Qt::FlatCap);
    if (ends == layout::LineEnds::Round) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

QBrush Fill(ShapeColour colour) {
    return colour == kNoColour ? QBrush(Qt::NoBrush) : QBrush(FromBgr(colour));
}

void Paint(QPainter& p, const layout::PathShape& s) {
    QPolygonF points;
    for (const ShapePoint& point : s.points) points.append({point.x, point.y});
    p.setPen(Outline(s.outline, s.width, s.ends));
    if (!s.closed) return p.drawPolyline(points);
    p.setBrush(Fill(s.fill));
    p.drawPolygon(points);
}

void Paint(QPainter& p, const layout::EllipseShape& e) {
    p.setPen(Outline(e.outline, e.width, e.ends));
    const QRectF around(e.cx - e.rx, e.cy - e.ry, 2 * e.rx, 2 * e.ry);
    if (e.spanAngle < 360)
        return p.drawArc(around, qRound(e.startAngle * 16), qRound(e.spanAngle * 16));
    p.setBrush(Fill(e.fill));
    p.drawEllipse(around);
}

void Paint(QPainter& p, const layout::RoundedBoxShape& b) {
    p.setPen(Outline(b.outline, b.penWidth, layout::LineEnds::Square));
    p.setBrush(Fill(b.fill));
    p.drawRoundedRect(QRectF(b.x, b.y, b.width, b.height), b.radius, b.radius);
}

// The few fonts of a picture, made once: looking a face up costs more than
// drawing the whole picture.
struct Fonts {
    static constexpr int kSizes = 24;
    const QFont& get(int pixelSize, bool bold) {
        const int size = std::clamp(pixelSize, 1, kSizes - 1);
        std::optional<FontAndMetrics>& slot = fonts[size][bold];
        if (!slot) {
            const QFont font = SansFont(size, bold);
            slot.emplace(FontAndMetrics{font, QFontMetricsF(font)});
        }
        return slot->font;
    }
    const QFontMetricsF& metrics(int pixelSize, bool bold) {
        get(pixelSize, bold);
        return fonts[std::clamp(pixelSize, 1, kSizes - 1)][bold]->metrics;
    }

private:
    struct FontAndMetrics {
        QFont font;
        QFontMetricsF metrics;
    };
    std::array<std::array<std::optional<FontAndMetrics>, 2>, kSizes> fonts;
};

// Texts laid out once and kept: shaping a text costs far more than drawing it.
class TextCache {
public:
    const QStaticText& get(const TextShape& t, const QFont& font) {
        QByteArray key(t.text.data(), qsizetype(t.text.size()));
        key.append(char(t.pixelSize)).append(char(t.bold));
        auto found = m_texts.find(key);
        if (found != m_texts.end()) return found.value();
        if (m_texts.size() >= kMostTexts) m_texts.clear();
        QStaticText text(QString::fromUtf8(t.text.data(), qsizetype(t.text.size())));
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), font);
        return m_texts.insert(key, text).value();
    }

private:
    static constexpr qsizetype kMostTexts = 4096;
    QHash<QByteArray, QStaticText> m_texts;
};

void Paint(QPainter& p, const TextShape& t) {
    static Fonts fonts;
    static TextCache texts;
    const QFont& font = fonts.get(t.pixelSize, t.bold);
    p.setFont(font);
    p.setPen(FromBgr(t.colour));
    const QStaticText& text = texts.get(t, font);
    double x = t.x;
    if (t.anchor != TextAnchor::Start) {
        const double width = text.size().width();
        x -= t.anchor == TextAnchor::Middle ? width / 2 : width;
    }
    // A static text is placed by its top left corner, not its baseline.
    p.drawStaticText(QPointF(x, t.y - fonts.metrics(t.pixelSize, t.bold).ascent()), text);
}

// Where a shape may draw, generously.
QRectF Reach(const BoxShape& b) {
    return QRectF(b.x, b.y, b.width, b.height).adjusted(-1, -1, 1, 1);
}
QRectF Reach(const LineShape& l) {
    const double pad = l.width + (l.arrowHead ? 8 : 1);
    return QRectF(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2))
        .normalized()
        .adjusted(-pad, -pad, pad, pad);
}
QRectF Reach(const TextShape& t) {
    const double width = double(t.pixelSize) * double(t.text.size());
    const double left = t.anchor == TextAnchor::Start    ? t.x
                        : t.anchor == TextAnchor::Middle ? t.x - width / 2
                                                         : t.x - width;
    return QRectF(left - 2, t.y - t.pixelSize - 2, width + 4, t.pixelSize + 6);
}

}  // namespace

void PaintShapes(QPainter& painter, const TimelinePicture& picture, const QRectF* dirty) {
    const QRectF all(0, 0, picture.width, picture.height);
    painter.fillRect(dirty ? all & *dirty : all, FromBgr(picture.background));
    for (const Shape& shape : picture.shapes) {
        if (dirty && !std::visit([](const auto& s) { return Reach(s); }, shape).intersects(*dirty))
            continue;
        std::visit([&painter](const auto& s) { Paint(painter, s); }, shape);
    }
}

void PaintShapes(QPainter& painter, const std::vector<layout::PictureShape>& shapes) {
    for (const layout::PictureShape& shape : shapes) {
        painter.setRenderHint(QPainter::Antialiasing, shape.smooth);
        std::visit([&painter](const auto& s) { Paint(painter, s); }, shape.shape);
    }
}

}  // namespace zynt::gui
