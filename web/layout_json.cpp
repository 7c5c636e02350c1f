#include "layout_json.h"

#include <algorithm>

#include "button_shapes.h"
#include "control_panel_layout.h"
#include "editor_texts.h"
#include "file_types.h"
#include "json_out.h"
#include "light_name.h"
#include "loader.h"
#include "machine_fields.h"
#include "picture_json.h"
#include "placement_rule.h"
#include "program_table_layout.h"
#include "run_keys.h"
#include "speed_table.h"
#include "state_json.h"
#include "stats_texts.h"
#include "timeline_placement.h"
#include "unit_state_layout.h"
#include "web_state.h"
#include "window_texts.h"
#include "zoom_steps.h"

namespace zynt::web {
namespace {

using layout::Kind;
using layout::Row;
using layout::WindowLayout;

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Label:
            return "label";
        case Kind::Panel:
            return "panel";
        case Kind::LinkLight:
            return "linkLight";
        case Kind::ModeLight:
            return "modeLight";
        case Kind::Edit:
            return "edit";
        case Kind::Memo:
            return "memo";
        case Kind::Screen:
            return "screen";
        case Kind::Combo:
            return "combo";
        case Kind::RadioGroup:
            return "radioGroup";
        case Kind::Radio:
            return "radio";
        case Kind::Button:
            return "button";
        case Kind::ToolButton:
            return "toolButton";
        case Kind::Grid:
            return "grid";
    }
    return "";
}

void WriteFont(JsonOut& json, const layout::Font& font) {
    json.key("font")
        .beginObject()
        .field("mono", font.face == layout::Face::Mono)
        .field("size", font.pixelSize)
        .field("bold", font.bold)
        .endObject();
}

// A light's name in each of its colours, by the rule the desktop names it by:
// the colour as the state names it, its value and the light's name.
void WriteLightNames(JsonOut& json, const Row& row) {
    json.key("names").beginArray();
    for (Colour colour : {Colour::Silver, Colour::Green, Colour::Yellow}) {
        json.beginArray()
            .value(ColourName(colour))
            .value(static_cast<std::uint32_t>(colour))
            .value(layout::LightName(row.accessibleName, row.kind, colour))
            .endArray();
    }
    json.endArray();
}

// The key under which the state gives a row's field: the machine field's
// own; a panel's visibility is given by the page's state alone.
std::string_view StateKey(std::string_view field) {
    if (field == "PanelVisible") return "visible";
    std::string_view key;
    ForEachMachineField([&](const auto& f) {
        if (f.name == field) key = f.key;
    });
    return key;
}

void WriteShownField(JsonOut& json, const Row& row) {
    json.field("key", StateKey(row.field)).field("link", row.link);
    // In the state's words for colours, as a mode light's colour comes.
    if (row.lit) json.field("lit", ColourName(*row.lit));
    if (row.dark) json.field("dark", ColourName(*row.dark));
}

void WriteRow(JsonOut& json, const Row& row) {
    json.beginObject()
        .field("name", row.name)
        .field("kind", KindName(row.kind))
        .key("rect")
        .beginArray()
        .value(row.rect.x)
        .value(row.rect.y)
        .value(row.rect.width)
        .value(row.rect.height)
        .endArray()
        .field("parent", row.parent)
        .field("text", row.text)
        .field("toolTip", row.toolTip)
        .field("tabOrder", row.tabOrder)
        .field("accessibleName", row.accessibleName);
    if (row.kind == Kind::LinkLight || row.kind == Kind::ModeLight) WriteLightNames(json, row);
    if (!row.field.empty()) WriteShownField(json, row);
    WriteFont(json, row.font);
    if (row.textColour) json.field("textColour", *row.textColour);
    if (row.baseColour) json.field("baseColour", *row.baseColour);
    json.field("picture", layout::PictureName(row.picture)).field("pictureGap", row.pictureGap);
    json.key("widest").beginArray();
    for (const std::string& text : row.widest) json.value(text);
    json.endArray()
        .field("unit", row.unit)
        .field("cellWidth", row.cellWidth)
        .field("cellHeight", row.cellHeight)
        .endObject();
}

void WriteWindow(JsonOut& json, std::string_view id, const WindowLayout& window) {
    json.key(id)
        .beginObject()
        .field("name", window.name)
        .field("caption", window.caption)
        .field("clientWidth", window.clientWidth)
        .field("clientHeight", window.clientHeight);
    WriteFont(json, window.font);
    json.key("rows").beginArray();
    for (const Row& row : window.rows) WriteRow(json, row);
    json.endArray().endObject();
}

WindowSize Outer(const WindowLayout& window, const PageFrame& frame) {
    return {window.clientWidth + frame.frameWidth, window.clientHeight + frame.frameHeight};
}

void WritePos(JsonOut& json, std::string_view id, WindowPos pos) {
    json.key(id).beginArray().value(pos.left).value(pos.top).endArray();
}

WindowSize Needed(const PageFrame& frame) {
    return WindowsNeeded(Outer(layout::ControlPanelLayout(), frame),
                         Outer(layout::UnitStateLayout(), frame),
                         Outer(layout::ProgramTableLayout(), frame),
                         kTimelineMinClientHeight + frame.frameHeight);
}

// The room at the page's scale. Where even the least scale leaves it smaller
// than the windows need, they are placed as on a screen that has that room,
// and the page scrolls: no window then stands over another's controls.
WindowSize PlacementRoom(const PageFrame& frame) {
    const int zoom = PageZoom(frame);
    const WindowSize needed = Needed(frame);
    return {std::max(frame.pageWidth * 100 / zoom, needed.width),
            std::max(frame.pageHeight * 100 / zoom, needed.height)};
}

void WritePlacement(JsonOut& json, const PageFrame& frame) {
    const WindowLayout& panel = layout::ControlPanelLayout();
    const WindowLayout& units = layout::UnitStateLayout();
    const WindowLayout& programs = layout::ProgramTableLayout();
    const WindowSize room = PlacementRoom(frame);
    const Placement p = PlacementBeside(room.width, Outer(panel, frame), Outer(units, frame),
                                        Outer(programs, frame));
    const WindowSize unitsOuter = Outer(units, frame);
    const TimelinePlace timeline =
        TimelinePlacement({p.units.left, p.units.top, unitsOuter.width, unitsOuter.height},
                          {frame.frameWidth, frame.frameHeight}, {0, 0, room.width, room.height},
                          kTimelineMinClientHeight);
    json.field("zoom", PageZoom(frame)).field("timelineMinHeight", kTimelineMinClientHeight);
    json.key("placement").beginObject();
    WritePos(json, "panel", p.panel);
    WritePos(json, "units", p.units);
    WritePos(json, "programs", p.programs);
    WritePos(json, "timeline", timeline.pos);
    json.key("timelineClient")
        .beginArray()
        .value(timeline.client.width)
        .value(timeline.client.height)
        .endArray()
        .endObject();
}

void WriteEditorTexts(JsonOut& json) {
    json.key("editor")
        .beginObject()
        .field("caption", layout::kEditorCaption)
        .field("unnamed", layout::kEditorUnnamed)
        .field("newFile", layout::kEditorNewFile)
        .field("save", layout::kEditorSave)
        .field("saveAs", layout::kEditorSaveAs)
        .field("load", layout::kEditorLoad)
        .field("find", layout::kEditorFind)
        .field("findNext", layout::kEditorFindNext)
        .field("findBack", layout::kEditorFindBack)
        .field("findHide", layout::kEditorFindHide)
        .field("findHideName", layout::kEditorFindHideName)
        .field("close", layout::kEditorClose)
        .field("button", layout::kEditorButton)
        .field("open", layout::kEditorOpen)
        .field("textName", layout::kEditorTextName)
        .field("marginName", layout::kEditorMarginName)
        .field("problemsName", layout::kEditorProblemsName)
        .field("statusName", layout::kEditorStatusName)
        .field("findName", layout::kEditorFindName)
        .key("levels")
        .beginObject()
        .field("error", layout::kEditorErrorLevel)
        .field("warning", layout::kEditorWarningLevel)
        .field("note", layout::kEditorNoteLevel)
        .endObject()
        .field("unencodableTip", layout::kEditorUnencodableTip)
        .field("notFound", layout::kEditorNotFound)
        .field("encoding", layout::kEditorEncoding)
        .field("utf8Name", layout::kEditorUtf8Name)
        .field("utf8Found", layout::kEditorUtf8Found)
        .field("utf8Convert", layout::kEditorUtf8Convert)
        .field("utf8Converted", layout::kEditorUtf8Converted)
        .field("cannotWrite", layout::kEditorCannotWrite)
        .field("running", layout::kEditorRunning)
        .field("askSave", layout::kEditorAskSave)
        .field("discard", layout::kEditorDiscard)
        .field("cancel", layout::kEditorCancel)
        .endObject();
}

void WriteStatsTexts(JsonOut& json) {
    json.key("stats")
        .beginObject()
        .field("caption", layout::kStatsCaption)
        .field("barsName", layout::kBarsName)
        .field("barTip", layout::kBarTip)
        .field("linkTableName", layout::kLinkTableName)
        .field("linkTableCaption", layout::kLinkTableCaption)
        .field("pathToggle", layout::kPathToggleText)
        .field("pathToggleTip", layout::kPathToggleTip)
        .endObject();
}

// Each type of a file filter as [name, pattern].
void WriteFileTypes(JsonOut& json, std::string_view key, std::string_view filter) {
    json.key(key).beginArray();
    for (const layout::FileType& type : layout::FileTypes(filter))
        json.beginArray().value(type.name).value(type.pattern).endArray();
    json.endArray();
}

void WriteTexts(JsonOut& json) {
    json.key("texts")
        .beginObject()
        .field("timelineCaption", layout::kTimelineCaption)
        .field("back", layout::kBackText)
        .field("backTip", layout::kBackTip)
        .field("forward", layout::kForwardText)
        .field("forwardTip", layout::kForwardTip)
        .field("save", layout::kSaveText)
        .field("tick", layout::kTickText)
        .field("pictureSaveTitle", layout::kPictureSaveTitle)
        .field("pictureName", layout::kPictureName);
    WriteFileTypes(json, "pictureTypes", layout::kPictureTypes);
    json.key("counterRows").beginArray();
    for (std::string_view row : layout::kCounterRows) json.value(row);
    json.endArray().key("boxTitles").beginObject();
    for (BoxKind kind : {BoxKind::Error, BoxKind::Warning, BoxKind::Information})
        json.field(BoxKindName(kind), layout::BoxTitle(kind));
    json.endObject();
    WriteEditorTexts(json);
    WriteStatsTexts(json);
    json.endObject();
}

}  // namespace

int PageZoom(const PageFrame& frame) {
    return FirstZoom({frame.pageWidth, frame.pageHeight}, Needed(frame));
}

std::string LayoutJson(const PageFrame& frame) {
    JsonOut json;
    json.beginObject();
    WriteWindow(json, "panel", layout::ControlPanelLayout());
    WriteWindow(json, "units", layout::UnitStateLayout());
    WriteWindow(json, "programs", layout::ProgramTableLayout());
    json.key("speeds").beginArray();
    for (const Speed& speed : SpeedTable) json.value(speed.name);
    json.endArray().field("startSpeed", kStartSpeedIndex);
    WriteFileTypes(json, "fileTypes", kProgramFileFilter);
    json.key("runKeys").beginObject();
    for (Button button : {Button::Load, Button::Start, Button::Stop, Button::Next})
        json.field(ButtonName(button), layout::RunKey(button));
    json.endObject();
    WriteTexts(json);
    WriteButtonPictures(json);
    WriteBoxIcons(json);
    WritePlacement(json, frame);
    return json.endObject().take();
}

}  // namespace zynt::web
