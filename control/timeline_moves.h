#pragma once

#include "machine.h"
#include "run_control.h"
#include "timeline_layout.h"
#include "timeline_viewport.h"

namespace zynt {

// The run's record as the timeline sees it through run control. After a
// load the record no longer belongs to the table: only the rows are drawn,
// and no tick of it can be gone to.
bool TimelineStale(const RunControl& control);
Tick TimelineLastTick(const RunControl& control);
// What the picture is drawn from: the record, the deadlock, the rows, the cursor.
TimelineInput TimelineInputOf(const RunControl& control, const Machine& m);
// What of the run a shown picture depends on.
TimelineFacts TimelineFactsOf(const RunControl& control, const Machine& m);

// Puts the machine at the state right after tick t and marks the command
// that unit u ran in it; false, and nothing changes, for a stale record,
// during a run or outside the record.
bool TimelineGoTo(RunControl& control, Machine& m, Tick t, int u);
// One tick on along the record; at its end a step-mode run takes one new
// tick. False while the clock runs or when nothing changed.
bool TimelineStepForward(RunControl& control, Machine& m, int u);

}  // namespace zynt
