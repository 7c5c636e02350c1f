#include "timeline_placement.h"

#include <algorithm>

namespace zynt {

TimelinePlace TimelinePlacement(const WindowRect& units, WindowSize frame, const WindowRect& screen,
                                int minHeight) {
    const int clientWidth = units.width - frame.width;
    const int below = units.top + units.height;
    const int screenBottom = screen.top + screen.height;
    const int clientHeight = std::max(minHeight, screenBottom - below - frame.height);
    const int top =
        std::max(screen.top, std::min(below, screenBottom - clientHeight - frame.height));
    return {{units.left, top}, {clientWidth, clientHeight}};
}

}  // namespace zynt
