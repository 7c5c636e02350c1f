#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace zynt {

// The timeline picture as plain shapes, in pixels from its top left corner.
// Colours are laid out $00BBGGRR, as the machine's own colours are.
using ShapeColour = std::uint32_t;
inline constexpr ShapeColour kNoColour = 0xFF000000;  // no fill, or no outline

struct BoxShape {
    double x = 0, y = 0, width = 0, height = 0;
    ShapeColour fill = kNoColour;
    ShapeColour outline = kNoColour;
    bool hatched = false;  // diagonal stripes of the outline colour over the fill
};

struct LineShape {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ShapeColour colour = 0;
    double width = 1;
    bool arrowHead = false;  // a filled head at (x2, y2)
    bool dashed = false;
};

enum class TextAnchor { Start, Middle, End };

// y is the baseline.
struct TextShape {
    double x = 0, y = 0;
    std::string text;  // UTF-8
    ShapeColour colour = 0;
    int pixelSize = 11;
    TextAnchor anchor = TextAnchor::Start;
    bool bold = false;
};

struct ShapePoint {
    double x = 0, y = 0;
};

// The three corners of a line's arrow head: its tip at (x2, y2).
std::array<ShapePoint, 3> ArrowHeadOf(const LineShape& line);

using Shape = std::variant<BoxShape, LineShape, TextShape>;

struct TimelinePicture {
    double width = 0;
    double height = 0;
    ShapeColour background = 0xFFFFFF;
    std::vector<Shape> shapes;  // in drawing order
};

// The lowest point any shape reaches: below it the picture is only background.
double ShapesBottom(const TimelinePicture& picture);

}  // namespace zynt
