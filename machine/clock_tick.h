#pragma once

#include "machine.h"

namespace zynt {

// One clock tick: ПУ0 .. ПУ9 in turn take one step, each refreshed on its
// display afterwards. Returns true when the run is finished: every unit at its
// end mark, or a run-time error.
bool ClockTick(Machine& m);

// True when the run is over: every unit at its end mark, or a run-time error.
bool AllFinished(const Machine& m);

}  // namespace zynt
