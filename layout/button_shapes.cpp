#include "button_shapes.h"

#include <array>
#include <utility>

namespace zynt::layout {
namespace {

constexpr ShapeColour Rgb(int r, int g, int b) {
    return ShapeColour(r) | ShapeColour(g) << 8 | ShapeColour(b) << 16;
}

constexpr ShapeColour kBlack = Rgb(0, 0, 0);
constexpr ShapeColour kWhite = Rgb(255, 255, 255);
constexpr ShapeColour kGrey = Rgb(160, 160, 164);
constexpr ShapeColour kYellow = Rgb(255, 220, 0);
constexpr ShapeColour kCyan = Rgb(0, 200, 220);
constexpr ShapeColour kRed = Rgb(210, 20, 20);
constexpr ShapeColour kSkin = Rgb(240, 190, 140);
constexpr ShapeColour kSkinEdge = Rgb(150, 90, 40);
constexpr ShapeColour kDoor = Rgb(170, 110, 50);
constexpr ShapeColour kDoorEdge = Rgb(60, 40, 20);

using Shapes = std::vector<PictureShape>;

PictureShape Box(double x, double y, double w, double h, ShapeColour fill,
                 ShapeColour outline = kNoColour, bool smooth = false) {
    return {BoxShape{x, y, w, h, fill, outline, false}, smooth};
}
PictureShape Pixel(int x, int y, ShapeColour colour) {
    return Box(x, y, 1, 1, colour);
}
PictureShape Line(double x1, double y1, double x2, double y2, ShapeColour colour, double width = 1,
                  bool smooth = false) {
    return {LineShape{x1, y1, x2, y2, colour, width}, smooth};
}

// A sheet of paper in the box from (left, top), its upper right corner folded.
void Sheet(Shapes& s, int left, int top, int width, int height, int fold) {
    const int right = left + width - 1, bottom = top + height - 1;
    s.push_back({PathShape{{{double(left), double(top)},
                            {double(right - fold), double(top)},
                            {double(right), double(top + fold)},
                            {double(right), double(bottom)},
                            {double(left), double(bottom)}},
                           true,
                           kWhite,
                           kBlack}});
    s.push_back({PathShape{{{double(right - fold), double(top)},
                            {double(right - fold), double(top + fold)},
                            {double(right), double(top + fold)}},
                           false,
                           kNoColour,
                           kBlack}});
    for (int y = top + fold + 2; y < bottom - 1; y += 2)
        s.push_back(Line(left + 2, y, right - 2, y, kGrey));
}

Shapes Load() {
    Shapes s;
    Sheet(s, 1, 5, 9, 10, 3);
    // Rays fanning out from the sheet's upper right corner.
    for (const auto& [x1, y1, x2, y2] :
         {std::array{11, 3, 11, 0}, std::array{12, 3, 14, 1}, std::array{13, 4, 15, 4},
          std::array{12, 5, 15, 7}, std::array{10, 3, 8, 1}})
        s.push_back(Line(x1, y1, x2, y2, kYellow));
    return s;
}

Shapes Start() {
    const auto limb = [](std::vector<ShapePoint> points) {
        return PictureShape{
            PathShape{std::move(points), false, kNoColour, kBlack, 1.4, LineEnds::Round}, true};
    };
    return {
        Box(0, 0, kPictureSide, kPictureSide / 2, kCyan),
        Box(0, kPictureSide / 2, kPictureSide, kPictureSide / 2, kYellow),
        {EllipseShape{8.5, 2.8, 1.6, 1.6, kBlack, kBlack, 1.4, LineEnds::Round}, true},  // head
        limb({{8.2, 5.0}, {7.2, 9.5}}),                                                  // body
        limb({{8.0, 6.0}, {5.5, 7.5}, {4.5, 6.2}}),                                      // back arm
        limb({{8.0, 6.0}, {10.2, 7.6}, {12.0, 6.8}}),   // front arm
        limb({{7.2, 9.5}, {5.6, 12.0}, {3.5, 14.0}}),   // back leg
        limb({{7.2, 9.5}, {9.8, 11.6}, {10.2, 14.3}}),  // front leg
    };
}

Shapes Stop() {
    return {
        {EllipseShape{8, 8, 6.4, 6.4, kNoColour, kRed, 2.2}, true},
        Line(3.6, 3.6, 12.4, 12.4, kRed, 2.2, true),
    };
}

Shapes Continue() {
    return {
        // An open ring going round clockwise, its arrow head at the upper end.
        {EllipseShape{8, 8, 6.5, 6.5, kNoColour, kRed, 2, LineEnds::Flat, 60, 300}, true},
        {PathShape{{{9.0, 0.0}, {13.8, 2.8}, {9.2, 5.6}}, true, kRed}, true},
        Box(7.1, 4.0, 1.8, 5.0, kBlack, kNoColour, true),
        Box(7.1, 10.2, 1.8, 1.8, kBlack, kNoColour, true),
    };
}

Shapes Units() {
    constexpr ShapeColour kStand = Rgb(120, 120, 120);
    return {
        Box(0, 0, 15, 11, Rgb(170, 170, 170), kBlack),  // casing
        Box(2, 2, 12, 8, Rgb(0, 110, 190)),             // screen
        {EllipseShape{8.5, 6, 3.5, 4, kYellow}},        // face
        // The eyes, then the smile.
        Pixel(7, 4, kBlack),
        Pixel(9, 4, kBlack),
        Pixel(6, 6, kBlack),
        Pixel(7, 7, kBlack),
        Pixel(8, 7, kBlack),
        Pixel(9, 7, kBlack),
        Pixel(10, 6, kBlack),
        Box(6, 12, 4, 1, kStand, kBlack),   // neck
        Box(3, 14, 10, 1, kStand, kBlack),  // foot
    };
}

Shapes Programs() {
    Shapes s;
    Sheet(s, 5, 0, 10, 12, 3);
    // A hand from the lower left; its thumb holds the sheet's edge.
    s.push_back({RoundedBoxShape{0.5, 8.5, 7, 7, 2.5, kSkin, kSkinEdge, 0.9}, true});    // palm
    s.push_back({RoundedBoxShape{4.5, 6.5, 5, 2.6, 1.3, kSkin, kSkinEdge, 0.9}, true});  // thumb
    for (double y : {10.8, 12.8})
        s.push_back(Line(3.5, y, 7.5, y, kSkinEdge, 0.8, true));  // fingers
    return s;
}

Shapes Chart() {
    constexpr ShapeColour kGreen = Rgb(0, 128, 0), kArrow = Rgb(200, 0, 0);
    return {
        Box(0, 1, 15, 13, kWhite, kBlack),
        // Three rows of a run: working, waiting, working again.
        Box(2, 3, 6, 3, kGreen),
        Box(8, 3, 5, 3, kYellow),
        Box(2, 7, 3, 3, kYellow),
        Box(5, 7, 8, 3, kGreen),
        Box(2, 11, 9, 2, Rgb(160, 160, 160)),
        // A value passing from the first row to the second.
        Line(8, 4, 8, 9, kArrow),
        {PathShape{{{7, 8}, {8, 9}, {9, 8}}, false, kNoColour, kArrow}},
    };
}

Shapes Bars() {
    constexpr ShapeColour kGreen = Rgb(0, 128, 0), kWait = Rgb(255, 255, 200);
    constexpr ShapeColour kStripes = Rgb(200, 160, 0), kEnd = Rgb(160, 160, 160);
    return {
        Box(0, 1, 15, 13, kWhite, kBlack),
        // One bar a unit: work, then waiting striped, then the end of its program.
        Box(2, 3, 8, 2, kGreen),
        Box(10, 3, 3, 2, kYellow),
        Box(2, 7, 4, 2, kGreen),
        Box(6, 7, 5, 2, kWait),
        Pixel(7, 7, kStripes),
        Pixel(9, 8, kStripes),
        Box(11, 7, 2, 2, kEnd),
        Box(2, 11, 6, 2, kGreen),
        Box(8, 11, 5, 2, kEnd),
    };
}

Shapes Close() {
    return {
        // A dark doorway; the door has swung out toward the viewer, so its
        // free edge stands taller than its hinged one.
        Box(7, 2, 7, 12, Rgb(40, 40, 40), kDoorEdge),
        {PathShape{{{7, 2}, {2, 0}, {2, 15}, {7, 14}}, true, kDoor, kDoorEdge}},
        Pixel(4, 8, kYellow),  // the knob
    };
}

Shapes Hand() {
    return {
        Box(0, 5, 2, 9, Rgb(0, 0, 128), kBlack),  // sleeve cuff
        // A fist with the index finger stretched out to the right.
        {PathShape{{{3, 6}, {14, 6}, {15, 7}, {14, 8}, {9, 8}, {10, 9}, {10, 13}, {9, 14}, {3, 14}},
                   true,
                   Rgb(255, 240, 200),
                   kBlack}},
        // The knuckles of the curled fingers and the thumb.
        Line(6, 10, 9, 10, kBlack),
        Line(6, 12, 9, 12, kBlack),
        Line(3, 9, 6, 9, kBlack),
    };
}

// A round sign: a disc with a thin darker rim.
PictureShape Disc(ShapeColour fill, ShapeColour rim) {
    return {EllipseShape{16, 16, 14.5, 14.5, fill, rim, 1}, true};
}

PictureShape Stroke(std::vector<ShapePoint> points, ShapeColour colour, double width) {
    return {PathShape{std::move(points), false, kNoColour, colour, width, LineEnds::Round}, true};
}

PictureShape Dot(double cx, double cy, double r, ShapeColour colour) {
    return {EllipseShape{cx, cy, r, r, colour}, true};
}

Shapes ErrorIcon() {
    return {
        Disc(Rgb(200, 30, 30), Rgb(120, 0, 0)),
        Stroke({{10.5, 10.5}, {21.5, 21.5}}, kWhite, 4),
        Stroke({{21.5, 10.5}, {10.5, 21.5}}, kWhite, 4),
    };
}

Shapes WarningIcon() {
    return {
        {PathShape{{{16, 2.5}, {30, 28.5}, {2, 28.5}}, true, Rgb(255, 200, 0), Rgb(110, 80, 0), 1.5,
                   LineEnds::Round},
         true},
        Stroke({{16, 11}, {16, 19.5}}, kBlack, 3.2),
        Dot(16, 24.2, 1.9, kBlack),
    };
}

Shapes InformationIcon() {
    return {
        Disc(Rgb(30, 90, 200), Rgb(10, 40, 120)),
        Dot(16, 9.2, 2.3, kWhite),
        Stroke({{16, 14.5}, {16, 24}}, kWhite, 3.6),
    };
}

Shapes QuestionIcon() {
    return {
        Disc(Rgb(30, 90, 200), Rgb(10, 40, 120)),
        // The hook: over the top from the left, down the right into the stem.
        {EllipseShape{16, 12.5, 5, 5, kNoColour, kWhite, 3.2, LineEnds::Round, -50, 220}, true},
        Stroke({{19.2, 16.3}, {16, 19}, {16, 20.5}}, kWhite, 3.2),
        Dot(16, 25, 2, kWhite),
    };
}

}  // namespace

const std::vector<PictureShape>& BoxIconShapes(BoxIcon icon) {
    static const Shapes error = ErrorIcon(), warning = WarningIcon(),
                        information = InformationIcon(), question = QuestionIcon();
    switch (icon) {
        case BoxIcon::Error:
            return error;
        case BoxIcon::Warning:
            return warning;
        case BoxIcon::Information:
            return information;
        case BoxIcon::Question:
            return question;
    }
    return error;
}

const char* BoxIconName(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Error:
            return "error";
        case BoxIcon::Warning:
            return "warning";
        case BoxIcon::Information:
            return "information";
        case BoxIcon::Question:
            return "question";
    }
    return "";
}

const std::vector<PictureShape>& ButtonShapes(Picture picture) {
    static const Shapes none, hand = Hand(), load = Load(), start = Start(), stop = Stop(),
                              go_on = Continue(), units = Units(), programs = Programs(),
                              chart = Chart(), close = Close(), bars = Bars();
    switch (picture) {
        case Picture::None:
            return none;
        case Picture::Hand:
            return hand;
        case Picture::Load:
            return load;
        case Picture::Start:
            return start;
        case Picture::Stop:
            return stop;
        case Picture::Continue:
            return go_on;
        case Picture::Units:
            return units;
        case Picture::Programs:
            return programs;
        case Picture::Chart:
            return chart;
        case Picture::Close:
            return close;
        case Picture::Bars:
            return bars;
    }
    return none;
}

const char* PictureName(Picture picture) {
    switch (picture) {
        case Picture::None:
            return "";
        case Picture::Hand:
            return "hand";
        case Picture::Load:
            return "load";
        case Picture::Start:
            return "start";
        case Picture::Stop:
            return "stop";
        case Picture::Continue:
            return "continue";
        case Picture::Units:
            return "units";
        case Picture::Programs:
            return "programs";
        case Picture::Chart:
            return "chart";
        case Picture::Close:
            return "close";
        case Picture::Bars:
            return "bars";
    }
    return "";
}

}  // namespace zynt::layout
