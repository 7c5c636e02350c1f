// The statistics window's bars, table and the timeline's marks as data:
// what both faces draw, against runs worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "controlled_machine.h"
#include "machine_fixture.h"
#include "stats_layout.h"
#include "stats_view.h"
#include "timeline_layout.h"
#include "timeline_moves.h"
#include "use_look.h"

namespace zynt {
namespace {

// ПУ0 offers in tick 3 and waits until ПУ2 comes to "A" in tick 8; the run
// ends in tick 9.
struct SenderEarly : ControlledMachine {
    SenderEarly() {
        SetColumn(m, 0, {"1", "2", "O2"});
        SetColumn(m, 2, {"1", "1", "1", "1", "1", "1", "1", "A"});
        m.RunMode = RunMode::Auto;
        control.StartRun();
        for (int i = 0; i < 100 && control.timer().enabled(); ++i) control.takeTick();
    }
};

template <typename T>
std::vector<T> ShapesOf(const TimelinePicture& p) {
    std::vector<T> found;
    for (const Shape& s : p.shapes) {
        if (const auto* shape = std::get_if<T>(&s)) found.push_back(*shape);
    }
    return found;
}

std::vector<BoxShape> FilledBoxes(const TimelinePicture& p) {
    std::vector<BoxShape> boxes = ShapesOf<BoxShape>(p);
    std::erase_if(boxes, [](const BoxShape& b) { return b.fill == kNoColour; });
    return boxes;
}

std::vector<BoxShape> MarkBoxes(const TimelinePicture& p) {
    std::vector<BoxShape> boxes = ShapesOf<BoxShape>(p);
    std::erase_if(boxes, [](const BoxShape& b) { return b.outline != kWaitMarkColour; });
    return boxes;
}

// Each unit's bar: its uses in order, as long as their share of the run,
// in the timeline's colours; the words beside it.
TEST(StatsBars, PartsInOrderAndInProportionToTheRun) {
    SenderEarly run;
    const RunFigures f = run.control.figures();
    ASSERT_EQ(f.ticks, 9);
    struct Part {
        TickUse use;
        Tick ticks;
    };
    const struct {
        int unit;
        std::vector<Part> parts;
        const char* text;
    } cases[] = {
        {0,
         {{TickUse::Ordinary, 2}, {TickUse::Exchange, 2}, {TickUse::Waiting, 5}},
         "занят 4 из 9 (44 %), ждал 5: ПУ2 5"},
        {2, {{TickUse::Ordinary, 7}, {TickUse::Exchange, 2}}, "занят 9 из 9 (100 %), его ждали 5"},
        {1, {{TickUse::Finished, 9}}, "занят 0 из 9 (0 %)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        const TimelinePicture p = UnitBarPicture(f, c.unit, false);
        const std::vector<BoxShape> boxes = FilledBoxes(p);
        ASSERT_EQ(boxes.size(), c.parts.size());
        double left = kTimelineLabelWidth;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const UseLook look = LookOfUse(c.parts[i].use);
            EXPECT_DOUBLE_EQ(boxes[i].x, left);
            EXPECT_DOUBLE_EQ(boxes[i].width, kStatsBarLength * double(c.parts[i].ticks) / 9);
            EXPECT_EQ(boxes[i].fill, look.fill);
            EXPECT_EQ(boxes[i].hatched, look.hatched);
            left += boxes[i].width;
        }
        EXPECT_EQ(UnitBarText(f, c.unit), c.text);
        const std::vector<TextShape> texts = ShapesOf<TextShape>(p);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, UnitName(c.unit));
        EXPECT_EQ(texts[1].text, c.text);
        EXPECT_TRUE(MarkBoxes(p).empty());
    }
}

// Chosen, a bar frames its waiting part; a bar without waits frames nothing.
TEST(StatsBars, ChosenFramesTheWaitingPart) {
    SenderEarly run;
    const RunFigures f = run.control.figures();
    const std::vector<BoxShape> marks = MarkBoxes(UnitBarPicture(f, 0, true));
    ASSERT_FALSE(marks.empty());
    const BoxShape waiting = FilledBoxes(UnitBarPicture(f, 0, true)).back();
    for (const BoxShape& mark : marks) {
        EXPECT_LT(mark.x, waiting.x);
        EXPECT_GT(mark.x + mark.width, waiting.x + waiting.width);
    }
    EXPECT_TRUE(MarkBoxes(UnitBarPicture(f, 2, true)).empty());
    // Before the first tick a bar is its frame and name alone.
    EXPECT_TRUE(FilledBoxes(UnitBarPicture(RunFigures{}, 0, false)).empty());
}

// Senders down, receivers across, among the units the file names: a count
// and sum where a link joins them, "—" where nothing passed, empty where none.
TEST(StatsLinks, TableOfSenderAndReceiver) {
    RunFigures f;
    f.links[2].fromHub = {3, 12};
    f.links[5].toHub = {1, -4};
    PerUnit<bool> rows{};
    rows[2] = rows[5] = rows[7] = true;
    const TextTable expected{
        {"от \\ к", "ПУ0", "ПУ2", "ПУ5", "ПУ7"},
        {"ПУ0", "", "3, сумма 12", "—", "—"},
        {"ПУ2", "—", "", "", ""},
        {"ПУ5", "1, сумма -4", "", "", ""},
        {"ПУ7", "—", "", "", ""},
    };
    EXPECT_EQ(LinkTable(f, rows), expected);
}

// The critical path as a line through the middles of its units' rows, with
// a step where it changes unit; going back shortens it with the figures.
TEST(TimelineMarks, CriticalPathRunsThroughItsCells) {
    SenderEarly run;
    TimelineView view;
    view.width = 400;
    view.tickWidth = 16;
    const auto pathLines = [&] {
        const RunFigures f = run.control.figures();
        const TimelineInput input = MarkedTimeline(TimelineInputOf(run.control, run.m), run.control,
                                                   {.path = true}, f);
        std::vector<LineShape> lines = ShapesOf<LineShape>(LayoutTimeline(input, view));
        std::erase_if(lines, [](const LineShape& l) { return l.colour != kPathColour; });
        return lines;
    };
    const double x = kTimelineLabelWidth;
    std::vector<LineShape> lines = pathLines();
    // ПУ2 from tick 1 to 7, then up to ПУ0 for ticks 8 and 9.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_DOUBLE_EQ(lines[0].x1, x);
    EXPECT_DOUBLE_EQ(lines[0].x2, x + 7 * 16);
    EXPECT_DOUBLE_EQ(lines[1].x1, x + 7 * 16);
    EXPECT_DOUBLE_EQ(lines[1].x2, x + 7 * 16);
    EXPECT_DOUBLE_EQ(lines[1].y1, lines[0].y1);  // from ПУ2's row
    EXPECT_DOUBLE_EQ(lines[1].y2, lines[2].y1);  // onto ПУ0's
    EXPECT_GT(lines[0].y1, lines[2].y1);         // ПУ2's row is below ПУ0's
    EXPECT_DOUBLE_EQ(lines[2].x1, x + 7 * 16);
    EXPECT_DOUBLE_EQ(lines[2].x2, x + 9 * 16);
    ASSERT_TRUE(run.control.goToTick(5));
    lines = pathLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0].x2, x + 5 * 16);
    // Without the mark, no path.
    const RunFigures f = run.control.figures();
    const TimelineInput plain =
        MarkedTimeline(TimelineInputOf(run.control, run.m), run.control, {}, f);
    for (const LineShape& l : ShapesOf<LineShape>(LayoutTimeline(plain, view)))
        EXPECT_NE(l.colour, kPathColour);
}

// A chosen unit's waits: its own cells and its partner's in the same ticks,
// up to the tick the machine stands at.
TEST(TimelineMarks, WaitsOfAUnitAndWhomItWaitedFor) {
    SenderEarly run;
    TimelineView view;
    view.width = 400;
    view.tickWidth = 16;
    const auto marks = [&](int unit) {
        const RunFigures f = run.control.figures();
        const TimelineInput input = MarkedTimeline(TimelineInputOf(run.control, run.m), run.control,
                                                   {.waitsOf = unit}, f);
        return MarkBoxes(LayoutTimeline(input, view));
    };
    const double x = kTimelineLabelWidth;
    std::vector<BoxShape> boxes = marks(0);
    // ПУ0 waits in ticks 3 to 7: two frames on its row, one on ПУ2's.
    ASSERT_EQ(boxes.size(), 3u);
    for (const BoxShape& b : boxes) EXPECT_NEAR(b.x, x + 2 * 16, 1);
    EXPECT_DOUBLE_EQ(boxes[0].width, 5 * 16);
    EXPECT_EQ(boxes[0].y, boxes[1].y - 1);
    EXPECT_GT(boxes[2].y, boxes[0].y);
    EXPECT_TRUE(marks(2).empty());  // ПУ2 never waited
    ASSERT_TRUE(run.control.goToTick(4));
    boxes = marks(0);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_DOUBLE_EQ(boxes[0].width, 2 * 16);
    ASSERT_TRUE(run.control.goToTick(2));
    EXPECT_TRUE(marks(0).empty());
}

}  // namespace
}  // namespace zynt
