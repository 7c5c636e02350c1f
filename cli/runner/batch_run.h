#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "exit_status.h"
#include "run_control.h"
#include "run_options.h"

namespace zynt {

// The title line and one line per waiting unit, each ending in a line feed.
std::string DeadlockReport(const Deadlock& deadlock);

enum class RunEnd { Finished, Deadlock, TickLimit };

// Ticks a started run without delay while the clock is on, as the timer
// would, at most maxTicks times; afterTick (if any) follows each tick. A
// machine that stands still stops the run at once, since no later tick can
// change anything. Every run of zynt-run goes through here.
RunEnd RunTicks(RunControl& control, std::uint64_t maxTicks,
                const std::function<void()>& afterTick = {});

// Loads the file as "Загрузить" does, starts an automatic run as "Пуск" does
// and ticks without delay until the run ends, the machine stands still for
// good (a deadlock, reported with its diagnosis) or the tick limit is reached.
// Screen lines (or the JSON state) go to out, boxes and notes to err.
ExitStatus RunFile(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace zynt
