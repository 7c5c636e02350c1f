// The layout tables as data, without a window: what every face that builds
// from them relies on.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "control_panel_layout.h"
#include "program_table_layout.h"
#include "unit_state_layout.h"

namespace {

using namespace zynt::layout;

struct Named {
    const char* window;
    const WindowLayout& (*table)();
};

const Named kTables[] = {
    {"control panel", ControlPanelLayout},
    {"unit state", UnitStateLayout},
    {"program table", ProgramTableLayout},
};

bool HoldsControls(Kind kind) {
    return kind == Kind::Panel || kind == Kind::RadioGroup;
}

TEST(WindowTables, NamesAreUniqueAndParentsComeFirst) {
    for (const Named& named : kTables) {
        SCOPED_TRACE(named.window);
        std::set<std::string> seen;
        for (const Row& row : named.table().rows) {
            if (!row.parent.empty()) {
                const Row* parent = FindRow(named.table(), row.parent);
                ASSERT_NE(parent, nullptr) << row.name << " in " << row.parent;
                EXPECT_TRUE(HoldsControls(parent->kind)) << row.parent;
                EXPECT_TRUE(seen.contains(row.parent)) << row.name << " before " << row.parent;
            }
            if (!row.name.empty()) EXPECT_TRUE(seen.insert(row.name).second) << row.name;
        }
    }
}

TEST(WindowTables, TabStopsCountFromZeroWithoutGaps) {
    for (const Named& named : kTables) {
        SCOPED_TRACE(named.window);
        const std::vector<const Row*> stops = TabOrder(named.table());
        for (std::size_t i = 0; i < stops.size(); ++i) {
            EXPECT_EQ(stops[i]->tabOrder, static_cast<int>(i)) << stops[i]->name;
            EXPECT_FALSE(stops[i]->name.empty());
        }
    }
    EXPECT_EQ(TabOrder(ControlPanelLayout()).size(), 10u);
    EXPECT_EQ(TabOrder(ProgramTableLayout()).front()->name, "BitBtn1");
}

// A control with a size of its own lies inside its panel or window.
TEST(WindowTables, SizedControlsFitTheirParent) {
    for (const Named& named : kTables) {
        SCOPED_TRACE(named.window);
        const WindowLayout& table = named.table();
        for (const Row& row : table.rows) {
            if (row.rect.width == 0) continue;
            const Row* parent = row.parent.empty() ? nullptr : FindRow(table, row.parent);
            const int width = parent ? parent->rect.width : table.clientWidth;
            const int height = parent ? parent->rect.height : table.clientHeight;
            EXPECT_GE(row.rect.x, 0) << row.name;
            EXPECT_GE(row.rect.y, 0) << row.name;
            EXPECT_LE(row.rect.x + row.rect.width, width) << row.name;
            EXPECT_LE(row.rect.y + row.rect.height, height) << row.name;
        }
    }
}

// Each unit's show-command button knows its unit; ПУ0's is SpeedButton3.
TEST(WindowTables, ShowCommandButtonsBelongToTheirUnits) {
    std::set<int> units;
    for (const Row& row : UnitStateLayout().rows) {
        if (row.kind != Kind::ToolButton) continue;
        EXPECT_TRUE(units.insert(row.unit).second) << row.name;
        EXPECT_EQ(row.toolTip, "показать команду (клавиша " + std::to_string(row.unit) + ")");
        EXPECT_EQ(FindRow(UnitStateLayout(), row.parent)->name,
                  row.unit == 0 ? "Panel10" : "Panel" + std::to_string(row.unit));
    }
    EXPECT_EQ(units.size(), 10u);
    EXPECT_EQ(FindRow(UnitStateLayout(), "SpeedButton3")->unit, 0);
    EXPECT_EQ(FindRow(UnitStateLayout(), "SpeedButton4")->unit, 3);
}

}  // namespace
