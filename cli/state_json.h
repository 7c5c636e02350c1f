#pragma once

#include <string>

#include "machine.h"

namespace zynt {

// The machine as one line of JSON: what the windows would show, with
// "finished" true once the run has ended. Invalid UTF-8 (an input line
// typed in another encoding) comes out as U+FFFD instead of failing.
std::string StateJson(const Machine& m, bool finished);

}  // namespace zynt
