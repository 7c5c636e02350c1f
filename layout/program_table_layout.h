#pragma once

#include "window_layout.h"

namespace zynt::layout {

// The program table window: the table as a grid, "Закрыть" and the file name.
const WindowLayout& ProgramTableLayout();

}  // namespace zynt::layout
