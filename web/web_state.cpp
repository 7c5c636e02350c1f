#include "web_state.h"

#include <algorithm>
#include <variant>

#include "machine_fields.h"
#include "timeline_moves.h"

namespace zynt::web {
namespace {

// As much as the windows show of a box's text and of the unread input.
constexpr std::size_t kBoxTextBytes = 4000;
constexpr std::size_t kRestShownBytes = 256;

const char* ButtonName(Button b) {
    switch (b) {
        case Button::Load:
            return "BitBtn3";
        case Button::Start:
            return "BitBtn1";
        case Button::Stop:
            return "BitBtn2";
        case Button::Next:
            return "BitBtn4";
    }
    return "";
}

void WriteValue(JsonOut& json, Colour colour) {
    json.value(static_cast<std::uint32_t>(colour));
}
template <typename T>
void WriteValue(JsonOut& json, const T& value) {
    json.value(value);
}

// A unit's or a link's shown fields under the keys of zynt-run's JSON, from
// the one list of the machine's fields.
template <FieldScope S>
void WriteShown(JsonOut& json, const Machine& m, int i) {
    ForEachMachineFieldIn<S>([&](const auto& field) {
        if (field.key.empty()) return;
        json.key(field.key);
        WriteValue(json, field.at(m, i));
    });
}

void WriteUnits(JsonOut& json, const Machine& m) {
    json.key("units").beginArray();
    for (int u = 0; u < kUnits; ++u) {
        json.beginObject();
        WriteShown<FieldScope::Unit>(json, m, u);
        json.field("visible", m.PanelVisible[u]).endObject();
    }
    json.endArray();
    json.key("links").beginArray();
    for (int k = 1; k < kUnits; ++k) {
        json.beginObject();
        WriteShown<FieldScope::Link>(json, m, k);
        json.endObject();
    }
    json.endArray();
}

void WriteConsole(JsonOut& json, const Machine& m, bool afterLoad, std::size_t screenFrom) {
    const std::vector<std::string>& lines = m.ScreenLines;
    // Fewer lines than shown: a new run cleared the screen.
    const std::size_t from = lines.size() < screenFrom ? 0 : screenFrom;
    json.key("screen").beginObject().field("fresh", from == 0 && screenFrom > 0);
    json.field("count", static_cast<std::int64_t>(lines.size())).key("lines").beginArray();
    for (std::size_t i = from; i < lines.size(); ++i) json.value(lines[i]);
    json.endArray().endObject();
    if (afterLoad) json.field("inputLine", m.InputLine);
    json.field("rest", ShownHead(m.InputRest.head(kRestShownBytes + 1), kRestShownBytes));
    json.field("clock", m.ClockCount).field("countersShown", m.CountersShown);
    json.key("counters").beginArray();
    for (int u = 0; u < kUnits; ++u)
        json.beginArray().value(m.TickCount[u]).value(m.CommandCount[u]).endArray();
    json.endArray();
}

void WriteRunControl(JsonOut& json, const StateSources& from) {
    const ButtonStates& b = from.control.buttons();
    json.key("buttons")
        .beginObject()
        .field("BitBtn3", b.load)
        .field("BitBtn1", b.start)
        .field("BitBtn2", b.stop)
        .field("BitBtn4", b.next)
        .endObject();
    const std::optional<Button> focus = from.control.takeFocus();
    json.key("focus");
    if (focus)
        json.value(ButtonName(*focus));
    else
        json.null();
    json.key("timer")
        .beginObject()
        .field("on", from.control.timer().enabled())
        .field("interval", from.control.timer().interval())
        .field("period", from.timer.period())
        .endObject();
    json.field("step", from.machine.RunMode == RunMode::Step);
}

void WriteTable(JsonOut& json, const StateSources& from) {
    const ProgramTable& table = from.machine.ProgramTable;
    json.key("table")
        .beginObject()
        .field("rows", table.rowCount())
        .field("version", static_cast<std::int64_t>(table.generation()))
        .key("selection")
        .beginArray()
        .value(table.selectedColumn())
        .value(table.selectedRow())
        .endArray();
    json.key("marked");
    if (const auto marked = from.ui.takeMarked())
        json.beginArray().value(marked->first).value(marked->second).endArray();
    else
        json.null();
    json.endObject();
}

void WriteTimeline(JsonOut& json, const StateSources& from) {
    const TimelineFacts facts = TimelineFactsOf(from.control, from.machine);
    json.key("timeline")
        .beginObject()
        .field("last", static_cast<std::int64_t>(facts.last))
        .field("cursor", static_cast<std::int64_t>(facts.cursor))
        .field("deadlock", facts.deadlock)
        .field("stale", facts.stale)
        .endObject();
}

void WriteBoxes(JsonOut& json, PageUi& ui) {
    json.key("boxes").beginArray();
    for (const QueuedBox& box : ui.takeBoxes()) {
        json.beginObject()
            .field("kind", BoxKindName(box.kind))
            .field("text", ShownHead(box.text, kBoxTextBytes))
            .endObject();
    }
    json.endArray();
}

struct ShapeWriter {
    JsonOut& json;
    void operator()(const BoxShape& b) const {
        json.beginArray().value("b").value(b.x).value(b.y).value(b.width).value(b.height);
        json.value(b.fill).value(b.outline).value(b.hatched).endArray();
    }
    void operator()(const LineShape& l) const {
        json.beginArray().value("l").value(l.x1).value(l.y1).value(l.x2).value(l.y2);
        json.value(l.colour).value(l.width).value(l.arrowHead).value(l.dashed);
        if (l.arrowHead) {
            for (const ShapePoint& p : ArrowHeadOf(l)) json.value(p.x).value(p.y);
        }
        json.endArray();
    }
    void operator()(const TextShape& t) const {
        json.beginArray().value("t").value(t.x).value(t.y).value(t.text).value(t.colour);
        json.value(t.pixelSize).value(static_cast<int>(t.anchor)).value(t.bold).endArray();
    }
};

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

std::string StateJson(const StateSources& from, bool afterLoad, std::size_t screenFrom) {
    JsonOut json;
    json.beginObject().field("fileName", from.machine.FileName);
    WriteRunControl(json, from);
    WriteUnits(json, from.machine);
    WriteConsole(json, from.machine, afterLoad, screenFrom);
    WriteTable(json, from);
    WriteTimeline(json, from);
    WriteBoxes(json, from.ui);
    return json.endObject().take();
}

std::string TableJson(const ProgramTable& table, int first, int count) {
    JsonOut json;
    json.beginObject().field("rows", table.rowCount()).key("header").beginArray();
    for (int c = 0; c < ProgramTable::kColumns; ++c) json.value(table.cell(c, 0));
    json.endArray().key("cells").beginArray();
    const int last = std::min(table.rowCount() - 1, first + count - 1);
    for (int r = std::max(1, first); r <= last; ++r) {
        json.beginArray();
        for (int c = 0; c < ProgramTable::kColumns; ++c) json.value(table.cell(c, r));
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
    for (const Shape& shape : picture.shapes) std::visit(ShapeWriter{json}, shape);
    return json.endArray().endObject().take();
}

std::string ShownHead(std::string_view utf8, std::size_t maxBytes) {
    if (utf8.size() <= maxBytes) return std::string(utf8);
    std::size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
    return std::string(utf8.substr(0, cut)) + "…";
}

}  // namespace zynt::web
