#pragma once

#include <ostream>

#include "exit_status.h"
#include "run_options.h"

namespace zynt {

// Loads the file as "Загрузить" does, starts an automatic run as "Пуск" does
// and ticks without delay until the run ends, the machine stands still for
// good (a deadlock, reported with its diagnosis) or the tick limit is reached.
// Screen lines (or the JSON state) go to out, boxes and notes to err.
ExitStatus RunFile(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace zynt
