#pragma once

#include <string>

#include "machine.h"
#include "opcode.h"

namespace zynt {

// "R" or "R+" (op) of ПУ0, one of its two ticks. The first tick takes
// the next number of the input rest into InReg0, or stops the run with a
// run-time error; the second moves or adds it into Acc[0].
void DoRead(Machine& m, Word op);

// "W" of ПУ0, one of its two ticks: OutReg0 := Acc[0], then a new screen line.
void DoWrite(Machine& m);

}  // namespace zynt
