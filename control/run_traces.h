#pragma once

#include "machine.h"

namespace zynt {

// Puts out what a run leaves lit: every mode light silver, no command text,
// no link text. Registers and counters keep their values.
void ClearRunTraces(Machine& m);

}  // namespace zynt
