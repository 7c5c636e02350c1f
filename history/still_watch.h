#pragma once

#include <array>
#include <cstdint>

#include "machine.h"
#include "machine_state.h"
#include "run_record.h"

namespace zynt {

// Finds a tick that leaves the machine as it found it, counters aside. Only a
// tick in which no unit is busy can: an ordinary command always moves on, a
// console command always turns a phase. So the watch keeps the set of busy
// units up to date tick by tick, and compares the states around a tick only
// when that set is empty; the state after one tick serves as the state before
// the next, so each such tick costs one capture.
//
// Invariant: while fresh, nothing but watched ticks has changed the machine
// since the last of them, so m_busy is the busy set of the machine as it is,
// and, when m_afterKept, m_states[m_before] holds its state as it is.
class StillWatch {
public:
    // Something other than a watched tick may have changed the machine.
    void touched() { m_fresh = false; }

    // Before a tick; looking is false once there is nothing more to find.
    void beforeTick(const Machine& m, const PerUnit<std::uint32_t>& instr, bool looking);
    // After it, with each unit's PC before it; true when it stood still.
    bool afterTick(const Machine& m, const PerUnit<Word>& pcBefore,
                   const PerUnit<std::uint32_t>& instr, const RunRecord& record);

private:
    std::array<MachineState, 2> m_states{};
    int m_before = 0;          // which of m_states holds the state before the tick
    std::uint32_t m_busy = 0;  // a bit for each unit on an ordinary or console command
    bool m_mayStandStill = false;
    bool m_afterKept = false;
    bool m_fresh = false;
};

}  // namespace zynt
