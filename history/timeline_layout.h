#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "deadlock.h"
#include "machine.h"
#include "run_record.h"
#include "run_statistics.h"
#include "timeline_shapes.h"

namespace zynt {

// What the timeline picture shows.
struct TimelineInput {
    const RunRecord* record = nullptr;  // nothing yet: the rows without ticks
    const Deadlock* deadlock = nullptr;
    PerUnit<bool> rows{};  // the units that the loaded file names; ПУ0 always
    Tick cursor = -1;      // the tick whose state the machine holds; -1 none
    // Drawn as a line through its cells where given.
    const std::vector<PathPiece>* criticalPath = nullptr;
    // Unit waitsOf's waiting ticks up to the cursor marked, and the same
    // ticks of the unit it waited for; -1 none.
    const RunStatistics* statistics = nullptr;
    int waitsOf = -1;
};

// Which part of it, and how large.
struct TimelineView {
    Tick firstTick = 1;     // the leftmost column
    double tickWidth = 16;  // pixels per tick
    double width = 0;       // the window's size; height 0 is as high as the rows need
    double height = 0;
    double top = 0;  // the picture's row at the window's top, where the rows need more than it
};

// Rows are never lower than this in a window: below it the command letters
// and the transfer values between the rows no longer show, so the picture
// grows taller than the window and scrolls.
inline constexpr double kTimelineReadableRowHeight = 24;

inline constexpr double kTimelineLabelWidth = 44;  // the unit names left of the rows

// The left edge of tick t's column; the state after tick t is at its right edge.
double ColumnLeft(const TimelineView& view, Tick t);

// The widest a text of the picture can be: every character as wide as the
// widest capital of a sans-serif font (the ink of a digit is lower: 0.75 of
// the size above the baseline, none below).
inline constexpr double kLetterWidth = 0.95;
double TimelineTextWidth(std::string_view text, double pixelSize);

// Texts that change with the newest tick stay this close to its column, so
// that a picture growing by one tick changes only there.
inline constexpr double kTimelineTextReach = 90;

// How many tick columns a picture of this width shows, the last maybe in part.
Tick ColumnsFor(const TimelineView& view, double width);

// The height of the whole picture in a window of the view's height: the
// window's own, or more where the rows need it.
double TimelinePictureHeight(const TimelineInput& input, const TimelineView& view);

// The shapes of the ticks the view shows, and only those: one row per unit,
// the tick axis, runs coloured as the mode lights, waiting hatched, an arrow
// with its value for each transfer, the cursor, and the deadlock from its
// tick on, explained in a red band above the rows.
TimelinePicture LayoutTimeline(const TimelineInput& input, const TimelineView& view);

// Every recorded tick in one picture, no wider than a few screens.
TimelinePicture LayoutWholeRun(const TimelineInput& input);

// The cell under a point of the window (the view's top added): the tick of its column, and the
// unit of its row, or -1 above or below the rows.
struct TimelineHit {
    Tick tick = 0;
    int unit = -1;
    bool operator==(const TimelineHit&) const = default;
};
std::optional<TimelineHit> HitAt(const TimelineInput& input, const TimelineView& view, double x,
                                 double y);

// The tool tip of a cell: tick, unit, address, command text and what the unit
// did, and each value the unit sent or received in that tick. Empty outside
// the record.
std::string CellText(const TimelineInput& input, const TimelineHit& hit);

}  // namespace zynt
