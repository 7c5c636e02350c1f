#include "timeline_shapes.h"

#include <algorithm>
#include <cmath>

namespace zynt {

std::array<ShapePoint, 3> ArrowHeadOf(const LineShape& line) {
    constexpr double kLength = 7, kHalfWidth = 3.5;
    const double dx = line.x2 - line.x1, dy = line.y2 - line.y1;
    const double length = std::hypot(dx, dy);
    const double ux = length > 0 ? dx / length : 0, uy = length > 0 ? dy / length : 1;
    const double baseX = line.x2 - ux * kLength, baseY = line.y2 - uy * kLength;
    return {{{line.x2, line.y2},
             {baseX - uy * kHalfWidth, baseY + ux * kHalfWidth},
             {baseX + uy * kHalfWidth, baseY - ux * kHalfWidth}}};
}

double ShapesBottom(const TimelinePicture& picture) {
    const auto bottom = [](const Shape& shape) {
        if (const auto* box = std::get_if<BoxShape>(&shape)) return box->y + box->height;
        if (const auto* line = std::get_if<LineShape>(&shape))
            return std::max(line->y1, line->y2) + line->width / 2;
        // A text's descenders reach a third of its size below the baseline.
        const auto& text = std::get<TextShape>(shape);
        return text.y + double(text.pixelSize) / 3;
    };
    double lowest = 0;
    for (const Shape& shape : picture.shapes) lowest = std::max(lowest, bottom(shape));
    return lowest;
}

}  // namespace zynt
