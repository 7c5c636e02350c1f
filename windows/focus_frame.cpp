#include "focus_frame.h"

namespace zynt::gui {

void DrawFocusFrame(QPainter& painter, const QRect& place, const QPalette& palette) {
    painter.save();
    painter.setPen(QPen(palette.text().color(), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.setClipping(false);  // a style may leave its own clip behind
    painter.drawRect(place.adjusted(1, 1, -2, -2));
    painter.restore();
}

}  // namespace zynt::gui
