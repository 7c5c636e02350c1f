#pragma once

#include <optional>
#include <string>

#include "deadlock.h"
#include "machine.h"

namespace zynt {

// The machine as one line of JSON: what the windows would show, with
// "finished" true once the run has ended, and "deadlock" the diagnosis once
// the machine stands still for good (else null). Invalid UTF-8 (an input line
// typed in another encoding) comes out as U+FFFD instead of failing.
std::string StateJson(const Machine& m, bool finished,
                      const std::optional<Deadlock>& deadlock = std::nullopt);

}  // namespace zynt
