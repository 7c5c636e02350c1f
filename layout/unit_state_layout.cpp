#include "unit_state_layout.h"

#include <array>
#include <string>

#include "exchange.h"
#include "machine.h"

namespace zynt::layout {
namespace {

// Where a unit panel's elements stand, relative to the panel.
struct PanelPlaces {
    Point title, pcCaption, pcValue, accCaption, accValue, memCaption, memValue;
    Point button, instrCaption, instrValue, modeCaption, modeLight;
    Point inCaption, inLight, inValue, outCaption, outLight, outValue;
};

// ПУ1 .. ПУ6: the register row with its lights at the bottom.
constexpr PanelPlaces kUpperPlaces{
    .title = {184, 8},
    .pcCaption = {8, 24},
    .pcValue = {64, 24},
    .accCaption = {8, 48},
    .accValue = {64, 48},
    .memCaption = {8, 64},
    .memValue = {64, 64},
    .button = {108, 20},
    .instrCaption = {108, 48},
    .instrValue = {108, 64},
    .modeCaption = {176, 40},
    .modeLight = {186, 56},
    .inCaption = {8, 96},
    .inLight = {24, 112},
    .inValue = {48, 114},
    .outCaption = {108, 96},
    .outLight = {124, 112},
    .outValue = {148, 114},
};

// ПУ7 .. ПУ9: the register row at the top, facing ПУ0.
constexpr PanelPlaces kLowerPlaces{
    .title = {184, 8},
    .pcCaption = {8, 64},
    .pcValue = {64, 64},
    .accCaption = {8, 88},
    .accValue = {64, 88},
    .memCaption = {8, 104},
    .memValue = {64, 104},
    .button = {108, 60},
    .instrCaption = {108, 88},
    .instrValue = {108, 104},
    .modeCaption = {176, 48},
    .modeLight = {186, 64},
    .inCaption = {8, 24},
    .inLight = {24, 8},
    .inValue = {48, 10},
    .outCaption = {108, 24},
    .outLight = {124, 8},
    .outValue = {148, 10},
};

// ПУ0: its registers have no lights; the link groups stand on the edges.
constexpr PanelPlaces kHubPlaces{
    .title = {416, 100},
    .pcCaption = {16, 72},
    .pcValue = {72, 72},
    .accCaption = {16, 96},
    .accValue = {72, 96},
    .memCaption = {16, 112},
    .memValue = {72, 112},
    .button = {116, 68},
    .instrCaption = {116, 96},
    .instrValue = {116, 112},
    .modeCaption = {176, 52},
    .modeLight = {186, 68},
    .inCaption = {224, 88},
    .inLight = {},
    .inValue = {312, 88},
    .outCaption = {224, 112},
    .outLight = {},
    .outValue = {312, 112},
};

constexpr std::array<Rect, kUnits> kPanelRect{{
    {32, 166, 689, 209},
    {8, 8, 230, 138},
    {256, 8, 230, 138},
    {504, 8, 230, 138},
    {752, 52, 230, 138},
    {752, 208, 230, 138},
    {752, 364, 230, 138},
    {504, 396, 230, 138},
    {256, 396, 230, 138},
    {8, 396, 230, 138},
}};

// ПУ0's lights and caption for link k, on the edge that faces ПУk.
struct LinkGroup {
    Point out, in, caption;
};
constexpr std::array<LinkGroup, kUnits> kLinkGroup{{
    {},
    {{8, 8}, {32, 8}, {8, 26}},
    {{224, 8}, {248, 8}, {224, 26}},
    {{472, 8}, {496, 8}, {472, 26}},
    {{664, 8}, {664, 32}, {576, 20}},
    {{664, 88}, {664, 112}, {576, 102}},
    {{664, 160}, {664, 184}, {576, 172}},
    {{472, 184}, {496, 184}, {472, 166}},
    {{224, 184}, {248, 184}, {224, 166}},
    {{8, 184}, {32, 184}, {8, 166}},
}};

constexpr std::array<Point, kUnits> kLinkTextPlace{{
    {},
    {32, 146},
    {280, 146},
    {528, 146},
    {776, 192},
    {776, 348},
    {776, 504},
    {528, 378},
    {280, 378},
    {32, 378},
}};

// The show-command button of each unit is SpeedButton<n>.
constexpr std::array<int, kUnits> kButtonNumber{3, 1, 2, 4, 5, 6, 7, 8, 9, 10};

constexpr int kModeLightSize = 20;
constexpr int kLinkLightSize = 16;
constexpr int kButtonSize = 24;

std::string Numbered(const char* prefix, int n) {
    return prefix + std::to_string(n);
}

Row Caption(const std::string& parent, std::string text, Point at) {
    return {.kind = Kind::Label, .rect = {at.x, at.y}, .parent = parent, .text = std::move(text)};
}

// A register of unit u, shown as a number.
Row Value(const std::string& parent, std::string name, Point at, int u, std::string field) {
    return {.name = std::move(name),
            .kind = Kind::Label,
            .rect = {at.x, at.y},
            .parent = parent,
            .text = "0",
            .widest = {"-2147483648"},
            .unit = u,
            .field = std::move(field)};
}

Row ModeLightRow(const std::string& parent, Point at, int u) {
    return {.name = Numbered("reg", u),
            .kind = Kind::ModeLight,
            .rect = {at.x, at.y, kModeLightSize, kModeLightSize},
            .parent = parent,
            .unit = u,
            .field = "ModeColor",
            .accessibleName = Numbered("режим ПУ", u)};
}

// A light of link k, green while its end of the handshake is on.
Row LinkLightRow(std::string name, const std::string& parent, Point at, int k, std::string field,
                 std::string meaning) {
    return {.name = std::move(name),
            .kind = Kind::LinkLight,
            .rect = {at.x, at.y, kLinkLightSize, kLinkLightSize},
            .parent = parent,
            .link = k,
            .field = std::move(field),
            .lit = Colour::Green,
            .dark = Colour::Silver,
            .accessibleName = std::move(meaning)};
}

// Each link's four lights: the sending end and the receiving end of either direction.
std::string LinkMeaning(const char* end, int from, int to) {
    return std::string(end) + Numbered(" ПУ", from) + Numbered(" → ПУ", to);
}

std::string PanelName(int u) {
    return Numbered("Panel", u == 0 ? 10 : u);
}

void AddUnit(std::vector<Row>& rows, int u) {
    const PanelPlaces& at = u == 0 ? kHubPlaces : u <= 6 ? kUpperPlaces : kLowerPlaces;
    const std::string panel = PanelName(u);
    const Rect& place = kPanelRect[static_cast<std::size_t>(u)];
    rows.push_back(
        {.name = panel, .kind = Kind::Panel, .rect = place, .unit = u, .field = "PanelVisible"});
    rows.push_back({.kind = Kind::Label,
                    .rect = {at.title.x, at.title.y},
                    .parent = panel,
                    .text = Numbered("ПУ", u),
                    .font = {Face::Sans, 16, true},
                    .textColour = clMaroon});
    rows.push_back(Caption(panel, "СчАК", at.pcCaption));
    rows.push_back(Value(panel, Numbered("pc", u), at.pcValue, u, "PC"));
    rows.push_back(Caption(panel, "суммат.", at.accCaption));
    rows.push_back(Value(panel, Numbered("sm", u), at.accValue, u, "Acc"));
    rows.push_back(Caption(panel, "память", at.memCaption));
    rows.push_back(Value(panel, Numbered("me", u), at.memValue, u, "Mem"));
    // ПУ0 has one input and one output register for all nine links.
    rows.push_back(Caption(panel, "рег. ввода", at.inCaption));
    rows.push_back(Value(panel, u == 0 ? "Ri0_1" : Numbered("Ri", u), at.inValue, u, "InReg"));
    rows.push_back(Caption(panel, "рег. вывода", at.outCaption));
    rows.push_back(Value(panel, u == 0 ? "Ro0_1" : Numbered("Ro", u), at.outValue, u, "OutReg"));
    if (u != 0) {
        rows.push_back(LinkLightRow(Numbered("I", u), panel, at.inLight, u, "InLight",
                                    LinkMeaning("приём", 0, u)));
        rows.push_back(LinkLightRow(Numbered("O", u), panel, at.outLight, u, "OutLight",
                                    LinkMeaning("передача", u, 0)));
    }
    rows.push_back(Caption(panel, "команда", at.instrCaption));
    // Commands are at most two characters long.
    rows.push_back({.name = Numbered(u == 1 ? "instr" : "Instr", u),
                    .kind = Kind::Label,
                    .rect = {at.instrValue.x, at.instrValue.y},
                    .parent = panel,
                    .widest = {"WW", "MW", "M+"},
                    .unit = u,
                    .field = "InstrText"});
    rows.push_back(Caption(panel, "режим", at.modeCaption));
    rows.push_back(ModeLightRow(panel, at.modeLight, u));
    rows.push_back({.name = Numbered("SpeedButton", kButtonNumber[static_cast<std::size_t>(u)]),
                    .kind = Kind::ToolButton,
                    .rect = {at.button.x, at.button.y, kButtonSize, kButtonSize},
                    .parent = panel,
                    // The button takes no focus: the unit's digit presses it.
                    .toolTip = "показать команду (клавиша " + std::to_string(u) + ")",
                    .picture = Picture::Hand,
                    .unit = u,
                    .accessibleName = Numbered("показать команду ПУ", u)});
}

void AddLinkGroups(std::vector<Row>& rows) {
    const std::string hub = PanelName(0);
    for (int k = 1; k < kUnits; ++k) {
        const LinkGroup& at = kLinkGroup[static_cast<std::size_t>(k)];
        rows.push_back(LinkLightRow(Numbered("O_0", k), hub, at.out, k, "OutLight0",
                                    LinkMeaning("передача", 0, k)));
        rows.push_back(LinkLightRow(Numbered("I_0", k), hub, at.in, k, "InLight0",
                                    LinkMeaning("приём", k, 0)));
        rows.push_back(Caption(hub, Numbered("ПУ0 <=> ПУ", k), at.caption));
    }
}

void AddLinkTexts(std::vector<Row>& rows) {
    std::vector<std::string> texts;
    for (int u = 0; u < kUnits; ++u) {
        texts.emplace_back(ReadyText(u));
        texts.emplace_back(TakenText(u));
    }
    for (int k = 1; k < kUnits; ++k) {
        const Point at = kLinkTextPlace[static_cast<std::size_t>(k)];
        rows.push_back({.name = Numbered("chan", k),
                        .kind = Kind::Label,
                        .rect = {at.x, at.y},
                        .widest = texts,
                        .link = k,
                        .field = "ChanText"});
    }
}

WindowLayout MakeUnitStateLayout() {
    WindowLayout layout{.caption = " Состояние ПУ0 - ПУ9",
                        .clientWidth = 992,
                        .clientHeight = 543,
                        .font = {Face::Sans, 13}};
    for (int u = 0; u < kUnits; ++u) AddUnit(layout.rows, u);
    AddLinkGroups(layout.rows);
    AddLinkTexts(layout.rows);
    layout.rows.push_back({.name = "Memo1",
                           .kind = Kind::Memo,
                           .rect = {4, 232, 17, 73},
                           .text = "Z\nY\nN\nT",
                           .font = {Face::Mono, 13},
                           .baseColour = clAqua,
                           .accessibleName = "ZYNT"});
    return layout;
}

}  // namespace

const WindowLayout& UnitStateLayout() {
    static const WindowLayout layout = MakeUnitStateLayout();
    return layout;
}

}  // namespace zynt::layout
