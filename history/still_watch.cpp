#include "still_watch.h"

#include "opcode.h"

namespace zynt {
namespace {

bool Busy(const Machine& m, int u) {
    return !m.atEnd(u) && !IsExchange(m.Code[u][m.PC[u]]);
}

std::uint32_t BusyUnits(const Machine& m) {
    std::uint32_t busy = 0;
    for (int u = 0; u < kUnits; ++u) busy |= Busy(m, u) ? 1u << u : 0u;
    return busy;
}

}  // namespace

void StillWatch::beforeTick(const Machine& m, const PerUnit<std::uint32_t>& instr, bool looking) {
    if (!m_fresh) m_busy = BusyUnits(m);
    m_mayStandStill = looking && m_busy == 0;
    if (m_mayStandStill && !(m_fresh && m_afterKept)) CaptureStill(m, instr, m_states[m_before]);
    m_afterKept = false;
    m_fresh = false;
}

bool StillWatch::afterTick(const Machine& m, const PerUnit<Word>& pcBefore,
                           const PerUnit<std::uint32_t>& instr, const RunRecord& record) {
    // Only a unit that moved on can have become busy or stopped being so.
    for (int u = 0; u < kUnits; ++u) {
        if (m.PC[u] != pcBefore[u]) m_busy = (m_busy & ~(1u << u)) | (Busy(m, u) ? 1u << u : 0u);
    }
    m_fresh = true;
    if (!m_mayStandStill) return false;
    const MachineState& before = m_states[m_before];
    MachineState& after = m_states[1 - m_before];
    CaptureStill(m, instr, after);
    m_before = 1 - m_before;
    m_afterKept = true;
    return m.PC == pcBefore && SameApartFromCounters(before, after, record);
}

}  // namespace zynt
