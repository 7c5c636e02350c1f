#include "web_state.h"

#include <algorithm>
#include <variant>

#include "shape_json.h"
#include "state_json.h"
#include "text_limits.h"
#include "timeline_moves.h"

namespace zynt::web {
namespace {

void AddRunControl(StateObject& state, const StateSources& from) {
    const ButtonStates& b = from.control.buttons();
    // In the order of Button.
    state["buttons"] = {{"load", b.load}, {"start", b.start}, {"stop", b.stop}, {"next", b.next}};
    const std::optional<Button> focus = from.control.takeFocus();
    state["focus"] = focus ? StateObject(ButtonName(*focus)) : StateObject(nullptr);
    state["timer"] = {{"on", from.control.timer().enabled()},
                      {"interval", from.control.timer().interval()},
                      {"period", from.timer.period()}};
    state["step"] = from.machine.RunMode == RunMode::Step;
}

void AddTable(StateObject& state, const StateSources& from) {
    const ProgramTable& table = from.machine.ProgramTable;
    const auto marked = from.ui.takeMarked();
    state["table"] = {
        {"rows", table.rowCount()},
        {"version", table.generation()},
        {"selection", {table.selectedColumn(), table.selectedRow()}},
        {"marked", marked ? StateObject{marked->first, marked->second} : StateObject(nullptr)},
    };
}

void AddTimeline(StateObject& state, const StateSources& from) {
    const TimelineFacts facts = TimelineFactsOf(from.control, from.machine);
    state["timeline"] = {
        {"last", facts.last},
        {"cursor", facts.cursor},
        {"deadlock", facts.deadlock},
        {"stale", facts.stale},
    };
}

void AddBoxes(StateObject& state, PageUi& ui) {
    StateObject boxes = StateObject::array();
    for (const QueuedBox& box : ui.takeBoxes()) {
        boxes.push_back({{"kind", BoxKindName(box.kind)},
                         {"text", layout::ShownHead(box.text, layout::kBoxTextBytes)}});
    }
    state["boxes"] = std::move(boxes);
}


}  // namespace

const char* BoxKindName(BoxKind kind) {
    switch (kind) {
        case BoxKind::Error:
            return "error";
        case BoxKind::Warning:
            return "warning";
        case BoxKind::Information:
            return "information";
    }
    return "";
}

const char* ButtonName(Button button) {
    switch (button) {
        case Button::Load:
            return "load";
        case Button::Start:
            return "start";
        case Button::Stop:
            return "stop";
        case Button::Next:
            return "next";
    }
    return "";
}

std::string PageStateJson(const StateSources& from, bool afterLoad, std::size_t screenFrom) {
    const Machine& m = from.machine;
    StateObject state = StateOf(m, !from.control.runInProgress(), from.control.deadlock(),
                                {screenFrom, layout::kRestShownBytes});
    StateObject& units = state["units"];
    for (int u = 0; u < kUnits; ++u)
        units[static_cast<std::size_t>(u)]["visible"] = m.PanelVisible[u];
    state["file_name"] = m.FileName;
    // Only after a load: the user's typing is not to be overwritten.
    if (afterLoad) state["input_line"] = m.InputLine;
    state["counters_shown"] = m.CountersShown;
    AddRunControl(state, from);
    AddTable(state, from);
    AddTimeline(state, from);
    AddBoxes(state, from.ui);
    return StateText(state);
}

std::string TableJson(const ProgramTable& table, int first, int count) {
    JsonOut json;
    json.beginObject().field("rows", table.rowCount()).key("header").beginArray();
    for (int c = 0; c < ProgramTable::kColumns; ++c) json.value(table.cell(c, 0));
    json.endArray().key("cells").beginArray();
    const int last = std::min(table.rowCount() - 1, first + count - 1);
    for (int r = std::max(1, first); r <= last; ++r) {
        json.beginArray();
        for (int c = 0; c < ProgramTable::kColumns; ++c)
            json.value(layout::ShownHead(table.cell(c, r), layout::kCellTextBytes));
        json.endArray();
    }
    return json.endArray().endObject().take();
}

std::string PictureJson(const TimelinePicture& picture) {
    JsonOut json;
    json.beginObject()
        .field("width", picture.width)
        .field("height", picture.height)
        .field("background", picture.background)
        .key("shapes")
        .beginArray();
    for (const Shape& shape : picture.shapes) std::visit(ShapeJson{json}, shape);
    return json.endArray().endObject().take();
}

}  // namespace zynt::web
