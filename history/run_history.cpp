#include "run_history.h"

#include <algorithm>

#include "clock_tick.h"
#include "exchange.h"

namespace zynt {
namespace {

Activity ActivityOf(Word op, bool completed) {
    switch (KindOf(op)) {
        case Opcode::Clear:
        case Opcode::AddOne:
        case Opcode::Double:
        case Opcode::MemClear:
        case Opcode::MemStore:
        case Opcode::MemAdd:
        case Opcode::MemLoad:
            return Activity::Ordinary;
        case Opcode::ReadAdd:
        case Opcode::Read:
        case Opcode::Write:
            return Activity::Console;
        case Opcode::Send:
        case Opcode::Receive:
        case Opcode::ReceiveAdd:
            return completed ? Activity::ExchangeDone : Activity::Waiting;
        case Opcode::End:
            return Activity::Idle;
    }
    return Activity::Idle;
}

Word Wrapped(Tick ticks) {
    return static_cast<Word>(static_cast<std::uint32_t>(ticks));
}

}  // namespace

void RunHistory::begin(const Machine& m) {
    m_record.start(m.ProgramTable, m.CodeEnd);
    m_stats.start();
    m_checkpoints.clear();
    m_final.reset();
    m_still.reset();
    m_deadlock.reset();
    m_watch.touched();
    m_screen.clear();
    m_errorText.clear();
    for (int u = 0; u < kUnits; ++u) m_instr[u] = m_record.keepText(m.InstrText[u]);
    m_current = 0;
    m_replayable = true;
    m_finished = false;
    Capture(m, m_instr, m_checkpoints.emplace_back());
}

void RunHistory::invalidate() {
    m_watch.touched();
    m_replayable = false;
    m_record.forgetSlotTexts();
}

void RunHistory::beforeTick(const Machine& m) {
    if (m_current < m_record.lastTick()) forgetAfterCurrent(m);
    m_pcBefore = m.PC;
    m_watch.beforeTick(m, m_instr, !m_deadlock);
}

// The machine was taken back and runs on: the ticks after it are run anew.
void RunHistory::forgetAfterCurrent(const Machine& m) {
    m_record.truncate(m_current);
    m_stats.truncate(m_current);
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
    const bool still = m_watch.afterTick(m, m_pcBefore, m_instr, m_record);
    const Tick t = m_record.lastTick();
    m_current = t;
    while (m_screen.size() < m.ScreenLines.size())
        m_screen.push_back(m.ScreenLines[m_screen.size()]);
    if (!m.ErrorText.empty()) m_errorText = m.ErrorText;
    if (finished) {
        m_finished = true;
        Capture(m, m_instr, m_final.emplace());
        return;
    }
    if (still) {
        m_deadlock = Diagnose(m, t);
        Capture(m, m_instr, m_still.emplace());
    }
    if (!m_deadlock && t % kCheckpointEvery == 0) Capture(m, m_instr, m_checkpoints.emplace_back());
}

void RunHistory::noteUnits(const Machine& m) {
    PerUnit<Activity> what;
    PerUnit<Word> ops;
    for (int u = 0; u < kUnits; ++u) {
        const Word p = m_pcBefore[u];
        const Word pc = m.PC[u];
        if (p < 0 || p >= m.CodeEnd[u]) {
            what[u] = Activity::Idle;
            ops[u] = EndMark;
            continue;
        }
        const Word op = ops[u] = m.Code[u][p];
        what[u] = ActivityOf(op, pc != p);
        if (what[u] == Activity::ExchangeDone && KindOf(op) != Opcode::Send) {
            const int sender = PartnerOf(u, op);
            m_record.addTransfer(sender, u, u == 0 ? m.InReg0 : m.InReg[u]);
        }
    }
    m_stats.noteTick(ops, what, m_record.noteTick(what, m_pcBefore, m_instr));
}

void RunHistory::endRun(const Machine& m) {
    m_watch.touched();
    if (!m_finished) return;
    Capture(m, m_instr, m_final.emplace());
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
    m_watch.touched();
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

void RunHistory::restore(Machine& m, const MachineState& s) {
    const StillState& v = s.still;
    v.perRun.give(m);
    v.kept.give(m);
    s.counters.give(m);
    m.ChanText = s.ChanText;
    m.InputRest.seek(v.rest);
    if (m.ScreenLines.size() > v.screenLines) m.ScreenLines.resize(v.screenLines);
    while (m.ScreenLines.size() < v.screenLines)
        m.ScreenLines.push_back(m_screen[m.ScreenLines.size()]);
    m.ErrorText = v.failed ? m_errorText : std::string();
    for (int u = 0; u < kUnits; ++u) m.InstrText[u] = m_record.text(s.instr[u]);
    m_instr = s.instr;
    m.CountersShown = true;
}

std::size_t RunHistory::bytesUsed() const {
    std::size_t bytes = m_record.bytesUsed() + m_stats.bytesUsed() + m_checkpoints.capacity() * sizeof(MachineState) +
                        m_screen.capacity() * sizeof(std::string) + m_errorText.capacity();
    for (const auto& line : m_screen) bytes += line.capacity();
    return bytes;
}

}  // namespace zynt
