#include "timeline_moves.h"

#include <algorithm>

namespace zynt {
namespace {

void MarkCommand(const RunControl& control, Machine& m, Tick t, int u) {
    const UnitRun* run = control.record().at(u, t);
    // Tick 0 is the moment after "Пуск": every unit stands on its first command.
    const Word address = run ? run->address : m.PC[u];
    const GridCell cell = ProgramTable::cellOf(u, address);
    m.ui->markCell(cell.column, cell.row);
}

}  // namespace

bool TimelineStale(const RunControl& control) {
    return !control.recordReplayable();
}

Tick TimelineLastTick(const RunControl& control) {
    return TimelineStale(control) ? 0 : control.record().lastTick();
}

TimelineInput TimelineInputOf(const RunControl& control, const Machine& m) {
    if (TimelineStale(control)) return {nullptr, nullptr, m.PanelVisible, -1};
    const std::optional<Deadlock>& deadlock = control.deadlock();
    return {&control.record(), deadlock ? &*deadlock : nullptr, m.PanelVisible,
            control.currentTick()};
}

TimelineFacts TimelineFactsOf(const RunControl& control, const Machine& m) {
    const bool stale = TimelineStale(control);
    return {TimelineLastTick(control),
            stale ? 0 : control.currentTick(),
            !stale && control.deadlock().has_value(),
            stale,
            m.PanelVisible,
            !control.timer().enabled()};
}

bool TimelineGoTo(RunControl& control, Machine& m, Tick t, int u) {
    if (TimelineStale(control) || !control.goToTick(t)) return false;
    MarkCommand(control, m, t, std::clamp(u, 0, kUnits - 1));
    return true;
}

bool TimelineStepForward(RunControl& control, Machine& m, int u) {
    if (control.timer().enabled()) return false;
    const Tick now = control.currentTick();
    if (now < TimelineLastTick(control)) return TimelineGoTo(control, m, now + 1, u);
    return control.takeNextTick();
}

}  // namespace zynt
