#include "machine_state.h"

namespace zynt {

bool SameApartFromCounters(const MachineState& a, const MachineState& b, const RunRecord& record) {
    if (a.PC != b.PC || a.Acc != b.Acc || a.Mem != b.Mem || a.InReg != b.InReg ||
        a.OutReg != b.OutReg || a.InReg0 != b.InReg0 || a.OutReg0 != b.OutReg0 ||
        a.ModeColor != b.ModeColor || a.OutLight0 != b.OutLight0 || a.InLight0 != b.InLight0 ||
        a.OutLight != b.OutLight || a.InLight != b.InLight || a.OutFlag0 != b.OutFlag0 ||
        a.InFlag0 != b.InFlag0 || a.ChanText != b.ChanText || a.rest != b.rest ||
        a.screenLines != b.screenLines || a.ReadPhase != b.ReadPhase ||
        a.WritePhase != b.WritePhase || a.failed != b.failed) {
        return false;
    }
    for (int u = 0; u < kUnits; ++u) {
        if (a.instr[u] != b.instr[u] && record.text(a.instr[u]) != record.text(b.instr[u])) {
            return false;
        }
    }
    return true;
}

}  // namespace zynt
