#pragma once

#include <string>

#include "machine.h"
#include "run_figures.h"

namespace zynt::web {

// The statistics window's content as the page draws it: the summary and
// the critical path in words, each shown unit's bar as shapes with its
// sentence, and the links' table, heading row and column first. chosen is
// the unit whose waits the timeline marks, -1 none.
std::string StatsJson(const RunFigures& figures, const PerUnit<bool>& rows, int chosen);

}  // namespace zynt::web
