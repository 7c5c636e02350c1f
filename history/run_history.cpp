#include "run_history.h"

#include <algorithm>

#include "clock_tick.h"
#include "exchange.h"

namespace zynt {
namespace {

Activity ActivityOf(Word op, bool completed) {
    if (IsExchange(op)) return completed ? Activity::ExchangeDone : Activity::Waiting;
    if (op >= 7 && op <= 9) return Activity::Console;
    return Activity::Ordinary;
}

// A tick can leave the machine unchanged only when no unit runs an ordinary
// command (it always moves on) or a console command (it always turns a phase).
bool MayStandStill(const Machine& m) {
    for (int u = 0; u < kUnits; ++u) {
        if (!m.atEnd(u) && !IsExchange(m.Code[u][m.PC[u]])) return false;
    }
    return true;
}

Word Wrapped(Tick ticks) {
    return static_cast<Word>(static_cast<std::uint32_t>(ticks));
}

}  // namespace

void RunHistory::begin(const Machine& m) {
    m_record.clear();
    m_checkpoints.clear();
    m_final.reset();
    m_still.reset();
    m_deadlock.reset();
    m_before.reset();
    m_screen.clear();
    m_errorText.clear();
    for (int u = 0; u < kUnits; ++u) m_instr[u] = m_record.keepText(m.InstrText[u]);
    m_current = 0;
    m_replayable = true;
    m_finished = false;
    m_checkpoints.push_back(capture(m));
}

void RunHistory::invalidate() {
    m_replayable = false;
    m_record.forgetSlotTexts();
}

void RunHistory::beforeTick(const Machine& m) {
    if (m_current < m_record.lastTick()) forgetAfterCurrent(m);
    m_pcBefore = m.PC;
    if (!m_deadlock && MayStandStill(m)) {
        m_before = capture(m);
    } else {
        m_before.reset();
    }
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
    m_record.endTick();
    const Tick t = m_record.lastTick();
    m_current = t;
    while (m_screen.size() < m.ScreenLines.size()) m_screen.push_back(m.ScreenLines[m_screen.size()]);
    if (!m.ErrorText.empty()) m_errorText = m.ErrorText;
    if (finished) {
        m_finished = true;
        m_final = capture(m);
        return;
    }
    if (m_before) checkStill(m);
    if (!m_deadlock && t % kCheckpointEvery == 0) m_checkpoints.push_back(capture(m));
}

void RunHistory::noteUnits(const Machine& m) {
    for (int u = 0; u < kUnits; ++u) {
        const Word p = m_pcBefore[u];
        if (p < 0 || p >= m.CodeEnd[u]) {
            m_instr[u] = 0;
            m_record.note(u, Activity::Idle, p, 0);
            continue;
        }
        const Word op = m.Code[u][p];
        const Activity what = ActivityOf(op, m.PC[u] != p);
        m_instr[u] = m_record.textId(u, p, m.InstrText[u]);
        if (what == Activity::ExchangeDone && op >= 30) {
            const int sender = u == 0 ? op % 10 : 0;
            m_record.addTransfer(sender, u, u == 0 ? m.InReg0 : m.InReg[u]);
        }
        m_record.note(u, what, p, m_instr[u]);
    }
}

void RunHistory::checkStill(const Machine& m) {
    MachineState after = capture(m);
    if (!SameApartFromCounters(*m_before, after, m_record)) return;
    m_deadlock = Diagnose(m, m_record.lastTick());
    m_still = after;
}

void RunHistory::endRun(const Machine& m) {
    if (m_finished) m_final = capture(m);
}

bool RunHistory::goTo(Machine& m, Tick t) {
    if (!canGoTo(t)) return false;
    if (endsRun(t) && m_final) {
        restore(m, *m_final);
    } else if (m_deadlock && t >= m_deadlock->tick) {
        restoreStill(m, t);
    } else {
        const auto index = std::min(static_cast<std::size_t>(t / kCheckpointEvery),
                                    m_checkpoints.size() - 1);
        restore(m, m_checkpoints[index]);
        const Tick from = static_cast<Tick>(index) * kCheckpointEvery;
        if (t > from) {
            replay(m, from, t);
            for (int u = 0; u < kUnits; ++u) m_instr[u] = m_record.at(u, t)->text;
        }
    }
    m_current = t;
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

MachineState RunHistory::capture(const Machine& m) const {
    MachineState s;
    s.PC = m.PC;
    s.Acc = m.Acc;
    s.Mem = m.Mem;
    s.InReg = m.InReg;
    s.OutReg = m.OutReg;
    s.InReg0 = m.InReg0;
    s.OutReg0 = m.OutReg0;
    s.ModeColor = m.ModeColor;
    s.OutLight0 = m.OutLight0;
    s.InLight0 = m.InLight0;
    s.OutLight = m.OutLight;
    s.InLight = m.InLight;
    s.OutFlag0 = m.OutFlag0;
    s.InFlag0 = m.InFlag0;
    s.ChanText = m.ChanText;
    // The end of a run may have emptied a text since the tick set it.
    for (int u = 0; u < kUnits; ++u) s.instr[u] = m.InstrText[u].empty() ? 0 : m_instr[u];
    s.rest = m.InputRest.position();
    s.screenLines = m.ScreenLines.size();
    s.ReadPhase = m.ReadPhase;
    s.WritePhase = m.WritePhase;
    s.failed = !m.ErrorText.empty();
    s.ClockCount = m.ClockCount;
    s.TickCount = m.TickCount;
    s.CommandCount = m.CommandCount;
    return s;
}

void RunHistory::restore(Machine& m, const MachineState& s) {
    m.PC = s.PC;
    m.Acc = s.Acc;
    m.Mem = s.Mem;
    m.InReg = s.InReg;
    m.OutReg = s.OutReg;
    m.InReg0 = s.InReg0;
    m.OutReg0 = s.OutReg0;
    m.ModeColor = s.ModeColor;
    m.OutLight0 = s.OutLight0;
    m.InLight0 = s.InLight0;
    m.OutLight = s.OutLight;
    m.InLight = s.InLight;
    m.OutFlag0 = s.OutFlag0;
    m.InFlag0 = s.InFlag0;
    m.ChanText = s.ChanText;
    for (int u = 0; u < kUnits; ++u) m.InstrText[u] = m_record.text(s.instr[u]);
    m_instr = s.instr;
    m.InputRest.seek(s.rest);
    if (m.ScreenLines.size() > s.screenLines) m.ScreenLines.resize(s.screenLines);
    while (m.ScreenLines.size() < s.screenLines) m.ScreenLines.push_back(m_screen[m.ScreenLines.size()]);
    m.ReadPhase = s.ReadPhase;
    m.WritePhase = s.WritePhase;
    m.ErrorText = s.failed ? m_errorText : std::string();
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
