#pragma once

#include <cstdint>
#include <functional>
#include <ostream>

#include "exit_status.h"
#include "run_control.h"
#include "run_options.h"

namespace zynt {

// Loads the file as "Загрузить" does, starts an automatic run as "Пуск" does
// and ticks without delay until the run ends or the tick limit is reached.
// Screen lines (or the JSON state) go to out, boxes and notes to err.
// Ticks a started run without delay while the clock is on, as the timer
// would, at most maxTicks times; afterTick (if any) follows each tick. True
// when the run ended before the limit. Every run of zynt-run goes through here.
bool RunTicks(RunControl& control, std::uint64_t maxTicks,
              const std::function<void()>& afterTick = {});

ExitStatus RunFile(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace zynt
