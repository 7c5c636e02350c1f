#pragma once

#include <variant>
#include <vector>

#include "timeline_shapes.h"
#include "window_layout.h"

namespace zynt::layout {

// The buttons' pictures as plain shapes on a transparent 16 x 16 square, in
// the pixel sense the desktop paints in: a box's outline takes one pixel more
// than its size, and a whole-pixel line lies on the pixels it names.

inline constexpr int kPictureSide = 16;

// How a stroke's open ends and its corners look.
enum class LineEnds { Square, Flat, Round };

// A polygon; not closed, the line through its points.
struct PathShape {
    std::vector<ShapePoint> points;
    bool closed = true;
    ShapeColour fill = kNoColour;
    ShapeColour outline = kNoColour;
    double width = 1;
    LineEnds ends = LineEnds::Square;
};

// An ellipse about its centre; with a span under 360 only the arc of its
// outline from startAngle, counter-clockwise, in degrees from three o'clock.
struct EllipseShape {
    double cx = 0, cy = 0, rx = 0, ry = 0;
    ShapeColour fill = kNoColour;
    ShapeColour outline = kNoColour;
    double width = 1;
    LineEnds ends = LineEnds::Square;
    double startAngle = 0, spanAngle = 360;
};

struct RoundedBoxShape {
    double x = 0, y = 0, width = 0, height = 0, radius = 0;
    ShapeColour fill = kNoColour;
    ShapeColour outline = kNoColour;
    double penWidth = 1;
};

// A box of one by one is a pixel; boxes and lines are the timeline's own.
struct PictureShape {
    std::variant<BoxShape, LineShape, PathShape, EllipseShape, RoundedBoxShape> shape;
    bool smooth = false;  // antialiased; else whole pixels
};

// In drawing order; none for Picture::None.
const std::vector<PictureShape>& ButtonShapes(Picture picture);

// The picture's name, as the page asks for it; "" for none.
const char* PictureName(Picture picture);

// In the order the page has always laid them side by side: where a picture
// stands in the page's image shifts its antialiased edges by a shade.
inline constexpr Picture kAllPictures[] = {Picture::Load,     Picture::Start, Picture::Stop,
                                           Picture::Continue, Picture::Units, Picture::Programs,
                                           Picture::Chart,    Picture::Close, Picture::Hand,
                                           Picture::Bars};

// The page's message box icons, drawn on a transparent 32 x 32 square, so
// that no font has to have them; the desktop shows the system's own.
inline constexpr int kBoxIconSide = 32;

enum class BoxIcon { Error, Warning, Information, Question };

inline constexpr BoxIcon kAllBoxIcons[] = {BoxIcon::Error, BoxIcon::Warning, BoxIcon::Information,
                                           BoxIcon::Question};

const std::vector<PictureShape>& BoxIconShapes(BoxIcon icon);

// As the page names a box's kind: "error", "warning", "information"; "question".
const char* BoxIconName(BoxIcon icon);

}  // namespace zynt::layout
