#pragma once

#include "window_layout.h"

namespace zynt::layout {

// The unit state window: a raised panel per unit with its registers, mode
// light, command and show-command button; ПУ0's link lights on its edges,
// the link texts between the panels and the vertical logo.
const WindowLayout& UnitStateLayout();

}  // namespace zynt::layout
