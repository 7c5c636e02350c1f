#include "placement_rule.h"

#include <gtest/gtest.h>

namespace zynt {
namespace {

// A frame that adds 6 pixels to a window's width and 25 to its height.
constexpr WindowSize kPanel{998, 170};
constexpr WindowSize kUnits{998, 568};
constexpr WindowSize kPrograms{413, 531};

struct Row {
    int screenWidth;
    Placement expected;
};

// The program table window stands beside the panel on a wide screen, is
// pushed left to the screen's edge on a narrower one, and right-aligns with
// the panel once the screen is no wider than the panel.
TEST(PlacementRule, WorkedExample) {
    const Row rows[] = {
        {1920, {{461, 0}, {461, 170}, {1459, 207}}}, {1280, {{141, 0}, {141, 170}, {867, 207}}},
        {1024, {{13, 0}, {13, 170}, {611, 207}}},    {998, {{0, 0}, {0, 170}, {585, 207}}},
        {800, {{0, 0}, {0, 170}, {585, 207}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.screenWidth);
        EXPECT_EQ(PlacementRule(row.screenWidth, kPanel, kUnits, kPrograms), row.expected);
    }
}

TEST(PlacementRule, OddDifferenceIsHalvedDownwards) {
    EXPECT_EQ(PlacementRule(1281, kPanel, kUnits, kPrograms).panel, (WindowPos{141, 0}));
}

// The push to the left starts exactly when the program table window would
// cross the screen's right edge.
TEST(PlacementRule, ProgramsPushedOnlyPastTheRightEdge) {
    EXPECT_EQ(PlacementRule(1824, kPanel, kUnits, kPrograms).programs, (WindowPos{1411, 207}));
    EXPECT_EQ(PlacementRule(1823, kPanel, kUnits, kPrograms).programs, (WindowPos{1410, 207}));
    EXPECT_EQ(PlacementRule(1822, kPanel, kUnits, kPrograms).programs, (WindowPos{1409, 207}));
}

}  // namespace
}  // namespace zynt
