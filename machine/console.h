#pragma once

#include <string>

#include "machine.h"

namespace zynt {

// Opcodes 7..9: "R+", "R" and "W", the two-tick commands of the console.
constexpr bool IsConsole(Word op) {
    return op >= 7 && op <= 9;
}

// "R" (op 8) or "R+" (op 7) of ПУ0, one of its two ticks. The first tick takes
// the next number of the input rest into InReg0, or stops the run with a
// run-time error; the second moves or adds it into Acc[0].
void DoRead(Machine& m, Word op);

// "W" of ПУ0, one of its two ticks: OutReg0 := Acc[0], then a new screen line.
void DoWrite(Machine& m);

// Stops the run: timer off, ErrorText set, then the error box.
void RunError(Machine& m, const std::string& message);

}  // namespace zynt
