#include "button_pictures.h"

#include <QPainter>
#include <algorithm>

#include "button_shapes.h"
#include "shape_painter.h"

namespace zynt::gui {

QPixmap ButtonPicture(layout::Picture picture) {
    if (picture == layout::Picture::None) return {};
    QPixmap pixmap(layout::kPictureSide, layout::kPictureSide);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    PaintShapes(p, layout::ButtonShapes(picture));
    return pixmap;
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

}  // namespace zynt::gui
