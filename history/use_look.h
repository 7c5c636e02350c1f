#pragma once

#include "tick_use.h"
#include "timeline_shapes.h"

namespace zynt {

// How a tick of each use is drawn, in the timeline and in the statistics'
// bars alike: the colours of the mode lights, waiting hatched.
struct UseLook {
    ShapeColour fill;
    ShapeColour outline;
    bool hatched;
};

UseLook LookOfUse(TickUse use);

// The timeline's marks for the statistics window: the critical path's line
// and a chosen unit's waits, with whom it waited for.
inline constexpr ShapeColour kPathColour = 0xC000C0;
inline constexpr ShapeColour kWaitMarkColour = 0x0080FF;

}  // namespace zynt
