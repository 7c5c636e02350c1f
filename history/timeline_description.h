#pragma once

#include <string>

#include "timeline_layout.h"

namespace zynt {

// The timeline picture in words at its cursor, for whoever cannot see it:
// the tick, what each shown unit does in it (command and address, whom it
// waits for, or that it has finished), the values passed in it, and the
// deadlock explained once there is one. One statement a line.
std::string TickDescription(const TimelineInput& input);

}  // namespace zynt
