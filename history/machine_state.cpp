#include "machine_state.h"

namespace zynt {

void CaptureStill(const Machine& m, const PerUnit<std::uint32_t>& instr, MachineState& s) {
    StillState& v = s.still;
    v.perRun.take(m);
    v.kept.take(m);
    v.rest = m.InputRest.position();
    v.screenLines = m.ScreenLines.size();
    v.failed = !m.ErrorText.empty();
    s.ChanText = m.ChanText;
    s.instr = instr;
}

void Capture(const Machine& m, const PerUnit<std::uint32_t>& instr, MachineState& s) {
    CaptureStill(m, instr, s);
    s.counters.take(m);
}

bool SameApartFromCounters(const MachineState& a, const MachineState& b, const RunRecord& record) {
    if (std::memcmp(&a.still, &b.still, sizeof(StillState)) != 0) return false;
    if (a.ChanText != b.ChanText) return false;
    for (int u = 0; u < kUnits; ++u) {
        if (a.instr[u] != b.instr[u] && record.text(a.instr[u]) != record.text(b.instr[u])) {
            return false;
        }
    }
    return true;
}

}  // namespace zynt
