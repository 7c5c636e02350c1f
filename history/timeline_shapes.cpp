#include "timeline_shapes.h"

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

}  // namespace zynt
