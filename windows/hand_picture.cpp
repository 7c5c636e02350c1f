#include "hand_picture.h"

#include <QPainter>
#include <QPainterPath>

namespace zynt::gui {

QPixmap HandPicture() {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(QPen(Qt::black, 1));

    // Sleeve cuff on the left edge.
    p.setBrush(QColor(0, 0, 128));
    p.drawRect(0, 5, 2, 9);

    // Fist with the index finger stretched out to the right.
    QPainterPath hand;
    hand.moveTo(3, 6);
    hand.lineTo(14, 6);
    hand.lineTo(15, 7);
    hand.lineTo(14, 8);
    hand.lineTo(9, 8);
    hand.lineTo(10, 9);
    hand.lineTo(10, 13);
    hand.lineTo(9, 14);
    hand.lineTo(3, 14);
    hand.closeSubpath();
    p.setBrush(QColor(255, 240, 200));
    p.drawPath(hand);

    // Knuckles of the curled fingers and the thumb line.
    p.drawLine(6, 10, 9, 10);
    p.drawLine(6, 12, 9, 12);
    p.drawLine(3, 9, 6, 9);
    return picture;
}

}  // namespace zynt::gui
