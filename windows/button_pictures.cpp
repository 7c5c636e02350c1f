#include "button_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace zynt {
namespace {

constexpr int kSide = 16;

const QColor kYellow(255, 220, 0);
const QColor kCyan(0, 200, 220);
const QColor kRed(210, 20, 20);
const QColor kSkin(240, 190, 140);
const QColor kSkinEdge(150, 90, 40);
const QColor kDoor(170, 110, 50);

// Draws on a fresh transparent 16 x 16 picture.
template <typename Draw>
QPixmap Picture(Draw draw, bool smooth) {
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, smooth);
    draw(p);
    return pixmap;
}

void DrawSheet(QPainter& p, const QRect& r, int fold) {
    const QPolygon sheet{{
        r.topLeft(),
        {r.right() - fold, r.top()},
        {r.right(), r.top() + fold},
        r.bottomRight(),
        r.bottomLeft(),
    }};
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPolygon(sheet);
    p.drawPolyline(QPolygon{{
        {r.right() - fold, r.top()},
        {r.right() - fold, r.top() + fold},
        {r.right(), r.top() + fold},
    }});
    p.setPen(Qt::gray);
    for (int y = r.top() + fold + 2; y < r.bottom() - 1; y += 2)
        p.drawLine(r.left() + 2, y, r.right() - 2, y);
}

}  // namespace

QPixmap LoadPicture() {
    return Picture(
        [](QPainter& p) {
            DrawSheet(p, QRect(1, 5, 9, 10), 3);
            // Rays fanning out from the sheet's upper right corner.
            p.setPen(QPen(kYellow, 1));
            const QPoint tips[][2] = {{{11, 3}, {11, 0}},
                                      {{12, 3}, {14, 1}},
                                      {{13, 4}, {15, 4}},
                                      {{12, 5}, {15, 7}},
                                      {{10, 3}, {8, 1}}};
            for (const auto& ray : tips) p.drawLine(ray[0], ray[1]);
        },
        false);
}

QPixmap StartPicture() {
    return Picture(
        [](QPainter& p) {
            p.fillRect(0, 0, kSide, kSide / 2, kCyan);
            p.fillRect(0, kSide / 2, kSide, kSide / 2, kYellow);
            p.setPen(QPen(Qt::black, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::black);
            p.drawEllipse(QPointF(8.5, 2.8), 1.6, 1.6);
            p.drawLine(QPointF(8.2, 5.0), QPointF(7.2, 9.5));                    // body
            p.drawPolyline(QPolygonF{{{8.0, 6.0}, {5.5, 7.5}, {4.5, 6.2}}});     // back arm
            p.drawPolyline(QPolygonF{{{8.0, 6.0}, {10.2, 7.6}, {12.0, 6.8}}});   // front arm
            p.drawPolyline(QPolygonF{{{7.2, 9.5}, {5.6, 12.0}, {3.5, 14.0}}});   // back leg
            p.drawPolyline(QPolygonF{{{7.2, 9.5}, {9.8, 11.6}, {10.2, 14.3}}});  // front leg
        },
        true);
}

QPixmap StopPicture() {
    return Picture(
        [](QPainter& p) {
            p.setPen(QPen(kRed, 2.2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(8, 8), 6.4, 6.4);
            p.drawLine(QPointF(3.6, 3.6), QPointF(12.4, 12.4));
        },
        true);
}

QPixmap ContinuePicture() {
    return Picture(
        [](QPainter& p) {
            // An open ring, arrow head at its upper end, going round clockwise.
            p.setPen(QPen(kRed, 2.0, Qt::SolidLine, Qt::FlatCap));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(1.5, 1.5, 13, 13), 60 * 16, 300 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(kRed);
            p.drawPolygon(QPolygonF{{{9.0, 0.0}, {13.8, 2.8}, {9.2, 5.6}}});
            p.setBrush(Qt::black);
            p.drawRect(QRectF(7.1, 4.0, 1.8, 5.0));
            p.drawRect(QRectF(7.1, 10.2, 1.8, 1.8));
        },
        true);
}

QPixmap UnitsPicture() {
    return Picture(
        [](QPainter& p) {
            p.setPen(Qt::black);
            p.setBrush(QColor(170, 170, 170));
            p.drawRect(0, 0, 15, 11);                      // casing
            p.fillRect(2, 2, 12, 8, QColor(0, 110, 190));  // screen
            p.setPen(Qt::NoPen);
            p.setBrush(kYellow);
            p.drawEllipse(5, 2, 7, 8);  // face
            p.setPen(Qt::black);
            p.drawPoint(7, 4);
            p.drawPoint(9, 4);
            p.drawPoints(QPolygon{{{6, 6}, {7, 7}, {8, 7}, {9, 7}, {10, 6}}});  // smile
            p.setBrush(QColor(120, 120, 120));
            p.drawRect(6, 12, 4, 1);   // neck
            p.drawRect(3, 14, 10, 1);  // foot
        },
        false);
}

QPixmap ProgramsPicture() {
    return Picture(
        [](QPainter& p) {
            DrawSheet(p, QRect(5, 0, 10, 12), 3);
            // A hand from the lower left; its thumb holds the sheet's edge.
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(kSkinEdge, 0.9));
            p.setBrush(kSkin);
            p.drawRoundedRect(QRectF(0.5, 8.5, 7, 7), 2.5, 2.5);    // palm
            p.drawRoundedRect(QRectF(4.5, 6.5, 5, 2.6), 1.3, 1.3);  // thumb over the sheet
            p.setPen(QPen(kSkinEdge, 0.8));
            for (double y : {10.8, 12.8}) p.drawLine(QPointF(3.5, y), QPointF(7.5, y));  // fingers
        },
        false);
}

QPixmap ClosePicture() {
    return Picture(
        [](QPainter& p) {
            // A dark doorway; the door has swung out toward the viewer, so
            // its free edge stands taller than its hinged one.
            p.setPen(QColor(60, 40, 20));
            p.setBrush(QColor(40, 40, 40));
            p.drawRect(7, 2, 7, 12);
            p.setBrush(kDoor);
            p.drawPolygon(QPolygon{{{7, 2}, {2, 0}, {2, 15}, {7, 14}}});
            p.setPen(kYellow);
            p.drawPoint(4, 8);  // the knob
        },
        false);
}

QPixmap WithGapAfter(const QPixmap& picture, int gap) {
    // Styles put about 4 pixels between a button's picture and its caption.
    constexpr int kStyleGap = 4;
    QPixmap wide(picture.width() + std::max(0, gap - kStyleGap), picture.height());
    wide.fill(Qt::transparent);
    QPainter p(&wide);
    p.drawPixmap(0, 0, picture);
    return wide;
}

}  // namespace zynt
