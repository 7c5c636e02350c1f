#include "run_history.h"

#include <algorithm>

#include "clock_tick.h"
#include "console.h"
#include "exchange.h"

namespace zynt {
namespace {

Activity ActivityOf(Word op, bool completed) {
    if (IsExchange(op)) return completed ? Activity::ExchangeDone : Activity::Waiting;
    if (IsConsole(op)) return Activity::Console;
    return Activity::Ordinary;
}

// A tick can leave the machine unchanged only when no unit runs an ordinary
// command (it always moves on) or a console command (it always turns a phase):
// such a unit is busy.
bool Busy(const Machine& m, int u) {
    return !m.atEnd(u) && !IsExchange(m.Code[u][m.PC[u]]);
}

std::uint32_t BusyUnits(const Machine& m) {
    std::uint32_t busy = 0;
    for (int u = 0; u < kUnits; ++u) busy |= Busy(m, u) ? 1u << u : 0u;
    return busy;
}

Word Wrapped(Tick ticks) {
    return static_cast<Word>(static_cast<std::uint32_t>(ticks));
}

}  // namespace

void RunHistory::begin(const Machine& m) {
    m_record.start(m.ProgramTable, m.CodeEnd);
    m_checkpoints.clear();
    m_final.reset();
    m_still.reset();
    m_deadlock.reset();
    m_untouched = false;
    m_screen.clear();
    m_errorText.clear();
    for (int u = 0; u < kUnits; ++u) m_instr[u] = m_record.keepText(m.InstrText[u]);
    m_current = 0;
    m_replayable = true;
    m_finished = false;
    capture(m, m_checkpoints.emplace_back());
}

void RunHistory::invalidate() {
    m_untouched = false;
    m_replayable = false;
    m_record.forgetSlotTexts();
}

void RunHistory::beforeTick(const Machine& m) {
    if (m_current < m_record.lastTick()) forgetAfterCurrent(m);
    m_pcBefore = m.PC;
    // Right after a tick its own look at the next one still holds.
    if (!m_untouched) m_busy = BusyUnits(m);
    m_mayStandStill = !m_deadlock && m_busy == 0;
    if (m_mayStandStill && !(m_untouched && m_afterKept)) captureStill(m, m_states[m_beforeSlot]);
    m_afterKept = false;
    m_untouched = false;
}

// The machine was taken back and runs on: the ticks after it are run anew.
void RunHistory::forgetAfterCurrent(const Machine& m) {
    m_record.truncate(m_current);
    const auto kept = static_cast<std::size_t>(m_current / kCheckpointEvery + 1);
    if (m_checkpoints.size() > kept) m_checkpoints.resize(kept);
    m_final.reset();
    m_finished = false;
    m_errorText.clear();
    if (m_deadlock && m_deadlock->tick > m_current) {
        m_deadlock.reset();
        m_still.reset();
    }
    if (m_screen.size() > m.ScreenLines.size()) m_screen.resize(m.ScreenLines.size());
}

void RunHistory::afterTick(const Machine& m, bool finished) {
    noteUnits(m);
    m_untouched = true;
    const Tick t = m_record.lastTick();
    m_current = t;
    while (m_screen.size() < m.ScreenLines.size())
        m_screen.push_back(m.ScreenLines[m_screen.size()]);
    if (!m.ErrorText.empty()) m_errorText = m.ErrorText;
    if (finished) {
        m_finished = true;
        capture(m, m_final.emplace());
        return;
    }
    if (m_mayStandStill) checkStill(m);
    if (!m_deadlock && t % kCheckpointEvery == 0) capture(m, m_checkpoints.emplace_back());
}

void RunHistory::noteUnits(const Machine& m) {
    PerUnit<Activity> what;
    for (int u = 0; u < kUnits; ++u) {
        const Word p = m_pcBefore[u];
        const Word pc = m.PC[u];
        // Only a unit that moved on can have become busy or stopped being so.
        if (pc != p) m_busy = (m_busy & ~(1u << u)) | (Busy(m, u) ? 1u << u : 0u);
        if (p < 0 || p >= m.CodeEnd[u]) {
            what[u] = Activity::Idle;
            continue;
        }
        const Word op = m.Code[u][p];
        what[u] = ActivityOf(op, pc != p);
        if (what[u] == Activity::ExchangeDone && op >= 30) {
            const int sender = PartnerOf(u, op);
            m_record.addTransfer(sender, u, u == 0 ? m.InReg0 : m.InReg[u]);
        }
    }
    m_record.noteTick(what, m_pcBefore, m_instr);
}

// Only a tick in which no unit moved on can have changed nothing: compare
// the states around it then. The state after one tick is the state before
// the next, so each tick that may stand still costs one capture.
void RunHistory::checkStill(const Machine& m) {
    MachineState& after = m_states[1 - m_beforeSlot];
    captureStill(m, after);
    m_beforeSlot = 1 - m_beforeSlot;
    m_afterKept = true;
    if (m.PC != m_pcBefore) return;
    if (!SameApartFromCounters(m_states[1 - m_beforeSlot], after, m_record)) return;
    m_deadlock = Diagnose(m, m_record.lastTick());
    capture(m, m_still.emplace());
}

void RunHistory::endRun(const Machine& m) {
    m_untouched = false;
    if (!m_finished) return;
    capture(m, m_final.emplace());
    // The end of a run empties command texts that the last tick set.
    for (int u = 0; u < kUnits; ++u) {
        if (m.InstrText[u].empty()) m_final->instr[u] = 0;
    }
}

bool RunHistory::goTo(Machine& m, Tick t) {
    if (!canGoTo(t)) return false;
    if (endsRun(t) && m_final) {
        restore(m, *m_final);
    } else if (m_deadlock && t >= m_deadlock->tick) {
        restoreStill(m, t);
    } else {
        const auto index =
            std::min(static_cast<std::size_t>(t / kCheckpointEvery), m_checkpoints.size() - 1);
        restore(m, m_checkpoints[index]);
        const Tick from = static_cast<Tick>(index) * kCheckpointEvery;
        if (t > from) {
            replay(m, from, t);
            for (int u = 0; u < kUnits; ++u) m_instr[u] = m_record.at(u, t)->text;
        }
    }
    m_current = t;
    m_untouched = false;
    return true;
}

void RunHistory::restoreStill(Machine& m, Tick t) {
    restore(m, *m_still);
    const Word later = Wrapped(t - m_deadlock->tick);
    m.ClockCount = WrapAdd(m.ClockCount, later);
    for (int u = 0; u < kUnits; ++u) {
        if (!m.atEnd(u)) m.TickCount[u] = WrapAdd(m.TickCount[u], later);
    }
}

void RunHistory::replay(Machine& m, Tick from, Tick to) const {
    static NullUi silent;
    MachineUi* const shown = m.ui;
    m.ui = &silent;
    for (Tick t = from; t < to; ++t) {
        m.ClockCount = WrapAdd(m.ClockCount, 1);
        ClockTick(m);
    }
    m.ui = shown;
}

void RunHistory::capture(const Machine& m, MachineState& s) const {
    captureStill(m, s);
    s.ClockCount = m.ClockCount;
    s.TickCount = m.TickCount;
    s.CommandCount = m.CommandCount;
}

void RunHistory::captureStill(const Machine& m, MachineState& s) const {
    StillState& v = s.still;
    v.PC = m.PC;
    v.Acc = m.Acc;
    v.Mem = m.Mem;
    v.InReg = m.InReg;
    v.OutReg = m.OutReg;
    v.ModeColor = m.ModeColor;
    v.OutFlag0 = m.OutFlag0;
    v.InFlag0 = m.InFlag0;
    v.InReg0 = m.InReg0;
    v.OutReg0 = m.OutReg0;
    v.ReadPhase = m.ReadPhase;
    v.WritePhase = m.WritePhase;
    v.rest = m.InputRest.position();
    v.screenLines = m.ScreenLines.size();
    v.OutLight0 = m.OutLight0;
    v.InLight0 = m.InLight0;
    v.OutLight = m.OutLight;
    v.InLight = m.InLight;
    v.failed = !m.ErrorText.empty();
    s.ChanText = m.ChanText;
    s.instr = m_instr;
}

void RunHistory::restore(Machine& m, const MachineState& s) {
    const StillState& v = s.still;
    m.PC = v.PC;
    m.Acc = v.Acc;
    m.Mem = v.Mem;
    m.InReg = v.InReg;
    m.OutReg = v.OutReg;
    m.ModeColor = v.ModeColor;
    m.OutFlag0 = v.OutFlag0;
    m.InFlag0 = v.InFlag0;
    m.InReg0 = v.InReg0;
    m.OutReg0 = v.OutReg0;
    m.ReadPhase = v.ReadPhase;
    m.WritePhase = v.WritePhase;
    m.ChanText = s.ChanText;
    m.InputRest.seek(v.rest);
    if (m.ScreenLines.size() > v.screenLines) m.ScreenLines.resize(v.screenLines);
    while (m.ScreenLines.size() < v.screenLines)
        m.ScreenLines.push_back(m_screen[m.ScreenLines.size()]);
    m.OutLight0 = v.OutLight0;
    m.InLight0 = v.InLight0;
    m.OutLight = v.OutLight;
    m.InLight = v.InLight;
    m.ErrorText = v.failed ? m_errorText : std::string();
    for (int u = 0; u < kUnits; ++u) m.InstrText[u] = m_record.text(s.instr[u]);
    m_instr = s.instr;
    m.ClockCount = s.ClockCount;
    m.TickCount = s.TickCount;
    m.CommandCount = s.CommandCount;
    m.CountersShown = true;
}

std::size_t RunHistory::bytesUsed() const {
    std::size_t bytes = m_record.bytesUsed() + m_checkpoints.capacity() * sizeof(MachineState) +
                        m_screen.capacity() * sizeof(std::string) + m_errorText.capacity();
    for (const auto& line : m_screen) bytes += line.capacity();
    return bytes;
}

}  // namespace zynt
