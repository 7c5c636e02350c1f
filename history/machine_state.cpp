#include "machine_state.h"

#include <cstring>

namespace zynt {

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
