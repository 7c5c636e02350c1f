#include "run_control.h"

#include "clock_tick.h"
#include "machine_fields.h"
#include "speed_table.h"
#include "translate.h"

namespace zynt {

RunControl::RunControl(Machine& machine, TimerBackend& backend)
    : m_machine(machine), m_timer(backend) {
    m_machine.stopClock = [this] { m_timer.setEnabled(false); };
}

RunControl::~RunControl() {
    m_machine.stopClock = nullptr;
}

void RunControl::StartRun() {
    Translate(m_machine);
    if (!m_machine.ErrorText.empty()) return;
    resetRunState();
    m_deadlockShown = false;
    m_history.begin(m_machine);
    setRunButtons();
    m_timer.setEnabled(true);
}

void RunControl::resetRunState() {
    Machine& m = m_machine;
    const auto reset = [&m](const auto& field) { field.of(m) = {}; };
    ForEachMachineField<FieldKind::PerRun>(reset);
    ForEachMachineField<FieldKind::Counter>(reset);
    // Accumulators, memory cells and registers keep what the last run left;
    // of the texts, the command texts do too.
    for (int k = 1; k < kUnits; ++k) m.ChanText[k] = "";
    m.ScreenLines.clear();
    m.ErrorText.clear();
    m.InputRest.assign(m.InputLine);
    m.CountersShown = true;
}

void RunControl::setRunButtons() {
    const bool step = m_machine.RunMode == RunMode::Step;
    m_buttons = {.load = step, .start = step, .stop = !step, .next = step};
    if (m_buttons.stop) m_focus = Button::Stop;
}

void RunControl::StopRun() {
    m_timer.setEnabled(false);
    m_buttons = {.load = true, .start = true, .stop = false, .next = true};
    m_focus = Button::Next;
}

void RunControl::ContinueRun() {
    m_timer.setEnabled(true);
    setRunButtons();
}

void RunControl::takeTick() {
    m_inTick = true;
    m_history.beforeTick(m_machine);
    m_machine.ClockCount = WrapAdd(m_machine.ClockCount, 1);
    const bool finished = ClockTick(m_machine);
    m_history.afterTick(m_machine, finished);
    EndOfTick(finished);
    if (finished) m_history.endRun(m_machine);
    const std::optional<Deadlock>& still = deadlock();
    if (still && still->tick == record().lastTick()) pauseAtStillTick();
    m_inTick = false;
}

// Nothing can change any more, so the clock would only count on. "Дальше"
// still lets it, for whoever wants to watch.
void RunControl::pauseAtStillTick() {
    StopRun();
    if (!m_deadlockBox || std::exchange(m_deadlockShown, true)) return;
    m_machine.ui->showBox(BoxKind::Warning, DeadlockText(*deadlock()));
}

bool RunControl::takeNextTick() {
    const bool atEnd = currentTick() >= record().lastTick();
    if (m_timer.enabled() || !recordReplayable() || !atEnd) return false;
    if (m_machine.RunMode != RunMode::Step || !m_buttons.next) return false;
    takeTick();
    return true;
}

bool RunControl::canGoToTick(Tick t) const {
    // A box opened inside a tick (a run-time error, the end of a step-mode run)
    // runs the event loop while the tick is not yet done.
    return !m_timer.enabled() && !m_inTick && m_history.canGoTo(t);
}

bool RunControl::goToTick(Tick t) {
    if (!canGoToTick(t)) return false;
    m_history.goTo(m_machine, t);
    // A run that ended in tick t, finished or failed, cannot go on from it.
    const bool ended = m_history.endsRun(t);
    m_buttons = {.load = true, .start = true, .stop = false, .next = !ended};
    for (int u = 0; u < kUnits; ++u) m_machine.ui->ShowUnit(u);
    return true;
}

void RunControl::EndOfTick(bool finished) {
    Machine& m = m_machine;
    const bool step = m.RunMode == RunMode::Step;
    if (!finished && !step) return;
    m_timer.setEnabled(false);
    m_buttons.start = true;
    m_buttons.stop = false;
    m_buttons.load = true;
    if (!step) {
        m.ModeColor.fill(Colour::Silver);
        for (int u = 0; u < kUnits; ++u) m.ui->ShowUnit(u);
        m.InstrText[0].clear();
    }
    m_buttons.next = !finished && step;
    m_focus = m_buttons.next ? Button::Next : Button::Start;
    if (finished && step) {
        m.ui->showBox(BoxKind::Information, "Выполнение программы завершено.");
        m.ModeColor[0] = Colour::Silver;
        m.ui->ShowUnit(0);
        m.InstrText[0].clear();
    }
}

void RunControl::programLoaded() {
    m_history.invalidate();
    if (m_machine.ErrorText.empty()) m_focus = Button::Start;
    m_buttons.next = false;
}

void RunControl::chooseSpeed(int index) {
    if (index < 0 || index >= static_cast<int>(SpeedTable.size())) return;
    m_timer.setInterval(SpeedTable[index].intervalMs);
}

}  // namespace zynt
