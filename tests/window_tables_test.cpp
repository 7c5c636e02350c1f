// The layout tables as data, without a window: what every face that builds
// from them relies on.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "control_panel_layout.h"
#include "machine_fields.h"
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

// Every unit shows each of its fields once, every link each of its own, on
// a control of the unit's panel or beside it: the faces bind controls by
// these rows alone.
TEST(WindowTables, EachShownFieldIsAMachineFieldOfOneUnitOrLink) {
    std::map<std::string, std::set<int>> unitsOf, linksOf;
    for (const Row& row : UnitStateLayout().rows) {
        if (row.field.empty()) continue;
        SCOPED_TRACE(row.name);
        zynt::FieldScope scope{};
        bool known = false;
        zynt::ForEachMachineField([&](const auto& f) {
            if (f.name != row.field) return;
            known = true;
            scope = f.scope;
        });
        ASSERT_TRUE(known) << row.field;
        const bool ofLink = row.link >= 0;
        EXPECT_NE(ofLink, row.unit >= 0);
        if (ofLink) {
            EXPECT_EQ(scope, zynt::FieldScope::Link);
            EXPECT_TRUE(linksOf[row.field].insert(row.link).second);
        } else {
            EXPECT_NE(scope, zynt::FieldScope::Link);
            EXPECT_TRUE(unitsOf[row.field].insert(row.unit).second);
        }
        EXPECT_EQ(row.lit.has_value(), row.kind == Kind::LinkLight);
    }
    const std::set<int> allUnits{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::set<int> allLinks{1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (const char* field :
         {"PC", "Acc", "Mem", "InReg", "OutReg", "InstrText", "ModeColor", "PanelVisible"})
        EXPECT_EQ(unitsOf[field], allUnits) << field;
    for (const char* field : {"OutLight0", "InLight0", "OutLight", "InLight", "ChanText"})
        EXPECT_EQ(linksOf[field], allLinks) << field;
    EXPECT_EQ(FindRow(UnitStateLayout(), "Ri0_1")->field, "InReg");
    EXPECT_EQ(FindRow(UnitStateLayout(), "I_05")->field, "InLight0");
    EXPECT_EQ(FindRow(UnitStateLayout(), "I_05")->link, 5);
}

}  // namespace
