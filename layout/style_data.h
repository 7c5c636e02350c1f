#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zynt::layout {

// The two faces of the windows, each with the families to try in order.
enum class Face { Sans, Mono };

// "MS Sans Serif" where it exists; Liberation Sans has Arial's widths, the
// nearest to it, and the condensed DejaVu face is the next nearest. Plain
// DejaVu Sans is too wide for the fixed places.
inline constexpr std::array<std::string_view, 4> kSansFamilies{
    "MS Sans Serif", "Liberation Sans", "DejaVu Sans Condensed", "DejaVu Sans"};
// "Courier New" where it exists; Liberation Mono has its widths.
inline constexpr std::array<std::string_view, 3> kMonoFamilies{"Courier New", "Liberation Mono",
                                                               "DejaVu Sans Mono"};

// A font in pixels; a size of 0 keeps the font of the control's parent.
struct Font {
    Face face = Face::Sans;
    int pixelSize = 0;
    bool bold = false;
};

// Colours the windows use besides the machine's own, laid out $00BBGGRR.
inline constexpr std::uint32_t clMaroon = 0x000080;
inline constexpr std::uint32_t clAqua = 0xFFFF00;

}  // namespace zynt::layout
