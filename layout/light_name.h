#pragma once

#include <string>
#include <string_view>

#include "colour.h"
#include "window_layout.h"

namespace zynt::layout {

// What assistive technology calls a light: its meaning from the table ("режим
// ПУ3") and its state in words, for whoever cannot see the colour. kind is
// LinkLight or ModeLight.
std::string LightName(std::string_view meaning, Kind kind, Colour colour);

}  // namespace zynt::layout
