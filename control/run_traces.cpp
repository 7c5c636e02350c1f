#include "run_traces.h"

namespace zynt {

void ClearRunTraces(Machine& m) {
    m.ModeColor.fill(Colour::Silver);
    for (std::string& text : m.InstrText) text.clear();
    for (int k = 1; k < kUnits; ++k) m.ChanText[k] = "";
}

}  // namespace zynt
