#pragma once

#include "machine.h"

namespace zynt {

// One clock tick: ПУ0 .. ПУ9 in turn take one step, each refreshed on its
// display afterwards. Returns true when the run is finished: every unit at its
// end mark, or a run-time error.
bool ClockTick(Machine& m);

// One step of unit u: at its end mark the unit goes idle, otherwise its
// current command is executed (or held) and PC and TickCount advance.
void StepUnit(Machine& m, int u);

// Sets the mode light and command text of unit u and carries out op.
void ExecCommand(Machine& m, int u, Word op);

bool AllFinished(const Machine& m);

}  // namespace zynt
