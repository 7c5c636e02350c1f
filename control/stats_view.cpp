#include "stats_view.h"

#include "timeline_moves.h"

namespace zynt {

bool FiguresWatch::refresh(const RunControl& control, const Machine& m) {
    TimelineFacts facts = TimelineFactsOf(control, m);
    facts.clockOff = false;  // the figures do not depend on it
    if (m_facts == facts) return false;
    m_facts = facts;
    m_figures = facts.stale ? RunFigures{} : control.figures();
    return true;
}

TimelineInput MarkedTimeline(TimelineInput input, const RunControl& control,
                             const TimelineMarks& marks, const RunFigures& figures) {
    if (!input.record) return input;
    if (marks.path) input.criticalPath = &figures.criticalPath;
    if (marks.waitsOf >= 0) {
        input.statistics = &control.statistics();
        input.waitsOf = marks.waitsOf;
    }
    return input;
}

}  // namespace zynt
