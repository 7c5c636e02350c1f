#pragma once

#include <optional>

#include "machine.h"
#include "run_control.h"
#include "run_figures.h"
#include "timeline_layout.h"
#include "timeline_viewport.h"

namespace zynt {

// What the statistics window adds to the timeline: the critical path, and
// the waits of the unit chosen there.
struct TimelineMarks {
    bool path = false;
    int waitsOf = -1;
    bool any() const { return path || waitsOf >= 0; }
    bool operator==(const TimelineMarks&) const = default;
};

// The figures of the run up to the machine's tick, kept until the run or
// its tick changes: a window asks at every refresh, and most refreshes
// change neither. None for a record a load made stale.
class FiguresWatch {
public:
    // True when the run, its tick or the units shown changed since the last call.
    bool refresh(const RunControl& control, const Machine& m);
    const RunFigures& figures() const { return m_figures; }

private:
    std::optional<TimelineFacts> m_facts;
    RunFigures m_figures;
};

// The timeline's input with the marks, drawn from figures, which must
// outlive it.
TimelineInput MarkedTimeline(TimelineInput input, const RunControl& control,
                             const TimelineMarks& marks, const RunFigures& figures);

}  // namespace zynt
