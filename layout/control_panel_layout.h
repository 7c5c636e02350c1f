#pragma once

#include "window_layout.h"

namespace zynt::layout {

// The control panel, the main window: the run buttons, mode and speed, the
// window buttons, the console of ПУ0, the clock count and the per-unit counters.
const WindowLayout& ControlPanelLayout();

}  // namespace zynt::layout
