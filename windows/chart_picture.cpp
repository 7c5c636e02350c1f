#include "chart_picture.h"

#include <QPainter>
#include <QPolygon>

namespace zynt {

QPixmap ChartPicture() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(0, 1, 15, 13);
    // Three rows of a run: working, waiting, working again.
    const QColor green(0, 128, 0), yellow(255, 220, 0);
    p.fillRect(2, 3, 6, 3, green);
    p.fillRect(8, 3, 5, 3, yellow);
    p.fillRect(2, 7, 3, 3, yellow);
    p.fillRect(5, 7, 8, 3, green);
    p.fillRect(2, 11, 9, 2, QColor(160, 160, 160));
    // A value passing from the first row to the second.
    p.setPen(QColor(200, 0, 0));
    p.drawLine(8, 4, 8, 9);
    p.drawPolyline(QPolygon{{{7, 8}, {8, 9}, {9, 8}}});
    return pixmap;
}

}  // namespace zynt
