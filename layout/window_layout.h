#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colour.h"
#include "style_data.h"

namespace zynt::layout {

enum class Kind {
    Label,
    Panel,      // a raised frame that holds other controls
    LinkLight,  // a circle
    ModeLight,  // a rounded square
    Edit,
    Memo,
    Screen,  // the output screen: a memo of numbers, one a line
    Combo,
    RadioGroup,
    Radio,
    Button,      // a caption with a picture
    ToolButton,  // a picture only
    Grid,
};

// The pictures of the buttons; each face draws its own.
enum class Picture { None, Hand, Load, Start, Stop, Continue, Units, Programs, Chart, Close, Bars };

// A place in the parent; a size of 0 x 0 leaves the size to the control's content.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Point {
    int x = 0;
    int y = 0;
};

// One control of a window.
struct Row {
    std::string name{};  // the control's name; empty for a caption that nothing refers to
    Kind kind = Kind::Label;
    Rect rect{};
    std::string parent{};  // the panel or group that holds it; empty for the window
    std::string text{};    // caption, content or, for a grid, the corner
    std::string toolTip{};
    int tabOrder = -1;  // its place among the tab stops; -1 outside that list
    Font font{};
    std::optional<std::uint32_t> textColour{};  // $00BBGGRR
    std::optional<std::uint32_t> baseColour{};  // the background of an edit or memo
    Picture picture = Picture::None;
    int pictureGap = 0;  // pixels between picture and caption; 0 for the style's own
    // A label sized once for the widest of these texts, so that a new text never moves it.
    std::vector<std::string> widest{};
    int unit = -1;  // the unit whose field it shows, or whose show-command button it is
    int link = -1;  // the link whose field it shows
    // The machine's field it shows (its name in machine_fields.h), of unit
    // or link; empty for a control that shows none.
    std::string field{};
    // A link light: its colours lit and dark.
    std::optional<Colour> lit{};
    std::optional<Colour> dark{};
    int cellWidth = 0;
    int cellHeight = 0;
    // What assistive technology calls it where its text does not say: for a
    // light, its meaning, to which the face adds the state.
    std::string accessibleName{};
};

// A window of a fixed client size and its controls in creation order: later
// rows lie above earlier ones.
struct WindowLayout {
    std::string name{};  // empty where the window has none
    std::string caption{};
    int clientWidth = 0;
    int clientHeight = 0;
    Font font{};
    std::optional<Point> position{};  // before the placement moves it
    std::vector<Row> rows{};
};

// The row of the named control, or nullptr.
const Row* FindRow(const WindowLayout& layout, std::string_view name);
// The named rows that take the focus by Tab, in their order.
std::vector<const Row*> TabOrder(const WindowLayout& layout);

}  // namespace zynt::layout
