#include "web_session.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "loader.h"
#include "run_traces.h"
#include "svg_writer.h"
#include "timeline_description.h"
#include "web_state.h"

namespace zynt::web {
namespace {

// The loader reads a file by name; the page's files live in memory, in a
// folder of their own, under the names the user gave them.
constexpr const char* kFileFolder = "/files";

}  // namespace

WebSession::WebSession() {
    std::filesystem::create_directories(kFileFolder);
    std::filesystem::current_path(kFileFolder);
    // As the unit state window's creation leaves them.
    ClearRunTraces(m_machine);
}

bool WebSession::load(const std::string& fileName, std::optional<std::string_view> bytes) {
    if (!m_control.buttons().load) return false;
    // The name is the user's; only its last part names the file.
    const std::string base = fileName.substr(fileName.find_last_of("/\\") + 1);
    const std::string name = base.empty() || base == "." || base == ".." ? "file" : base;
    if (bytes) {
        LoadProgramText(m_machine, m_control, *bytes, name);
    } else {
        // A file the browser could not read is one the loader finds missing.
        std::remove(name.c_str());
        LoadProgramPath(m_machine, m_control, name);
    }
    return true;
}

int WebSession::tick() {
    if (m_control.timer().enabled()) m_control.takeTick();
    return (m_control.timer().enabled() ? 1 : 0) | (m_ui.hasBoxes() ? 2 : 0) |
           (m_timer.period() << 2);
}

void WebSession::setStepMode(bool step) {
    m_control.setRunMode(step ? RunMode::Step : RunMode::Auto);
}

void WebSession::showCommand(int u) {
    if (u < 0 || u >= kUnits) return;
    const int column = u + 1;
    const int row = WrapAdd(m_machine.PC[u], 1);
    m_machine.ProgramTable.setSelection(column, row);
    m_ui.markCell(column, row);
}

TimelineInput WebSession::timelineInput() const {
    if (stale()) return {nullptr, nullptr, m_machine.PanelVisible, -1};
    const std::optional<Deadlock>& deadlock = m_control.deadlock();
    return {&m_control.record(), deadlock ? &*deadlock : nullptr, m_machine.PanelVisible,
            m_control.currentTick()};
}

Tick WebSession::lastTick() const {
    return stale() ? 0 : m_control.record().lastTick();
}

void WebSession::markCommand(int unit, Tick t) {
    const int u = std::clamp(unit, 0, kUnits - 1);
    const UnitRun* run = m_control.record().at(u, t);
    // Tick 0 is the moment after "Пуск": every unit stands on its first command.
    const Word address = run ? run->address : m_machine.PC[u];
    m_ui.markCell(u + 1, address + 1);
}

bool WebSession::goToTick(Tick t, int unit) {
    if (stale() || !m_control.goToTick(t)) return false;
    markCommand(unit, t);
    return true;
}

bool WebSession::stepForward(int unit) {
    if (m_control.timer().enabled()) return false;
    const Tick now = m_control.currentTick();
    if (now < lastTick()) return goToTick(now + 1, unit);
    // At the end of the record a step-mode run takes one new tick.
    return m_control.takeNextTick();
}

std::string WebSession::stateJson(bool afterLoad, std::size_t screenFrom) {
    return PageStateJson({m_machine, m_control, m_ui, m_timer, lastTick(), stale()}, afterLoad,
                     screenFrom);
}

std::string WebSession::tableJson(int first, int count) const {
    return TableJson(m_machine.ProgramTable, first, count);
}

std::string WebSession::timelineJson(const TimelineView& view) const {
    return PictureJson(LayoutTimeline(timelineInput(), view));
}

std::string WebSession::timelineHitJson(const TimelineView& view, double x, double y) const {
    const TimelineInput input = timelineInput();
    const std::optional<TimelineHit> hit = HitAt(input, view, x, y);
    JsonOut json;
    if (!hit) return json.null().take();
    json.beginObject()
        .field("tick", static_cast<std::int64_t>(hit->tick))
        .field("unit", hit->unit)
        .field("text", CellText(input, *hit))
        .endObject();
    return json.take();
}

std::string WebSession::timelineDescription() const {
    return TickDescription(timelineInput());
}

std::string WebSession::timelineSvg() const {
    std::ostringstream out;
    WriteSvg(LayoutWholeRun(timelineInput()), out);
    return out.str();
}

}  // namespace zynt::web
