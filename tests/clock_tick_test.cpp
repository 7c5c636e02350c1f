#include <gtest/gtest.h>

#include <climits>

#include "machine_fixture.h"

namespace zynt {
namespace {

class ClockTickTest : public MachineTest {};

TEST_F(ClockTickTest, EmptyTableFinishesInTheFirstTick) {
    translateClean();
    m.ModeColor.fill(Colour::Green);
    m.InstrText.fill("MR");
    EXPECT_TRUE(tick());
    for (int u = 0; u < kUnits; ++u) {
        EXPECT_EQ(m.ModeColor[u], Colour::Silver) << u;
        EXPECT_EQ(m.InstrText[u], "") << u;
        EXPECT_EQ(m.PC[u], 0) << u;
        EXPECT_EQ(m.TickCount[u], 0) << u;
        EXPECT_EQ(m.CommandCount[u], 0) << u;
    }
    EXPECT_EQ(ui.shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(ClockTickTest, ShortProgramCountsAndEnds) {
    load(1, {"1", "1", "2"});
    load(2, {"1"});
    translateClean();
    EXPECT_FALSE(tick());
    EXPECT_FALSE(tick());
    EXPECT_TRUE(tick());
    // The finishing tick still shows the last command.
    EXPECT_EQ(m.Acc[1], 4);
    EXPECT_EQ(m.ModeColor[1], Colour::Green);
    EXPECT_EQ(m.InstrText[1], "2");
    EXPECT_EQ(m.PC[1], 3);
    EXPECT_EQ(m.TickCount[1], 3);
    EXPECT_EQ(m.CommandCount[1], 3);
    EXPECT_EQ(m.TickCount[2], 1);
    EXPECT_EQ(m.ModeColor[2], Colour::Silver);  // ended in tick 1
    EXPECT_TRUE(tick());
    EXPECT_EQ(m.ModeColor[1], Colour::Silver);
    EXPECT_EQ(m.InstrText[1], "");
    EXPECT_EQ(m.PC[1], 3);
    EXPECT_EQ(m.TickCount[1], 3);
    EXPECT_EQ(m.CommandCount[1], 3);
    EXPECT_EQ(m.Acc[1], 4);
}

TEST_F(ClockTickTest, OrdinaryCommandsWrapSilently) {
    const struct {
        std::string command;
        Word acc, mem;
        Word accAfter, memAfter;
    } cases[] = {
        {"0", 17, 5, 0, 5},
        {"1", 41, 5, 42, 5},
        {"1", INT_MAX, 5, INT_MIN, 5},
        {"1", -1, 5, 0, 5},
        {"2", -21, 5, -42, 5},
        {"2", 1073741824, 5, INT_MIN, 5},
        {"2", INT_MIN, 5, 0, 5},
        {"2", -1073741825, 5, 2147483646, 5},
        {"M0", 3, 9, 3, 0},
        {"MW", -3, 9, -3, -3},
        {"M+", 3, 9, 3, 12},
        {"m+", 1, INT_MAX, 1, INT_MIN},
        {"M+", INT_MIN, INT_MIN, INT_MIN, 0},
        {"mr", 3, -9, -9, -9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command + " with Acc " + std::to_string(c.acc));
        RecordingUi caseUi;
        Machine fresh(caseUi);
        SetColumn(fresh, 8, {c.command});
        Translate(fresh);
        fresh.Acc[8] = c.acc;
        fresh.Mem[8] = c.mem;
        EXPECT_TRUE(ClockTick(fresh));
        EXPECT_EQ(fresh.Acc[8], c.accAfter);
        EXPECT_EQ(fresh.Mem[8], c.memAfter);
        EXPECT_EQ(fresh.ModeColor[8], Colour::Green);
        EXPECT_EQ(fresh.InstrText[8], c.command);  // as typed, small letters too
        EXPECT_EQ(fresh.PC[8], 1);
        EXPECT_EQ(fresh.TickCount[8], 1);
        EXPECT_EQ(fresh.CommandCount[8], 1);
    }
}

TEST_F(ClockTickTest, OpcodesOfNoCommandOnlyLightAndAdvance) {
    load(4, {"1", "1", "1"});
    translateClean();
    m.Code[4][0] = 5;
    m.Code[4][1] = 17;
    m.Code[4][2] = 60;
    m.Acc[4] = 7;
    const Colour lights[] = {Colour::Green, Colour::Green, Colour::Yellow};
    for (int t = 0; t < 3; ++t) {
        tick();
        EXPECT_EQ(m.ModeColor[4], lights[t]) << t;
        EXPECT_EQ(m.PC[4], t + 1);
        EXPECT_EQ(m.CommandCount[4], t + 1);
    }
    EXPECT_EQ(m.Acc[4], 7);
    EXPECT_EQ(m.Mem[4], 0);
}

TEST_F(ClockTickTest, LaterUnitsStepAfterEarlierOnes) {
    load(0, {"1", "1"});
    load(9, {"1", "1", "1"});
    translateClean();
    EXPECT_EQ(runToEnd(), 3);
    EXPECT_EQ(ui.shown.size(), 30u);
    EXPECT_EQ(ui.shown[10], 0);
    EXPECT_EQ(ui.shown[29], 9);
    EXPECT_EQ(m.ModeColor[0], Colour::Silver);
    EXPECT_EQ(m.Acc[0], 2);
    EXPECT_EQ(m.Acc[9], 3);
}

// A new translation while a run is paused can leave PC anywhere.
TEST_F(ClockTickTest, PcPastTheEndMarkStandsAtTheEnd) {
    load(1, {"1", "1", "1", "1"});
    load(2, std::vector<std::string>(kMaxCommands, "1"));
    translateClean();
    tick();
    tick();
    tick();
    ASSERT_EQ(m.PC[1], 3);
    // Shorter now: slots 2 and 3 still hold the old "1" behind the new end mark.
    load(1, {"2", ""});
    translateClean();
    ASSERT_EQ(m.Code[1][2], 1);

    const Word pcs[] = {3, 250, 251, 1000, -1, INT_MIN, INT_MAX};
    for (Word pc : pcs) {
        SCOPED_TRACE(pc);
        m.PC[1] = pc;
        m.PC[2] = pc >= 0 && pc < kMaxCommands ? kMaxCommands : pc;  // ПУ2's row is full
        m.ModeColor[1] = m.ModeColor[2] = Colour::Yellow;
        const PerUnit<Word> pcBefore = m.PC, ticksBefore = m.TickCount,
                            commandsBefore = m.CommandCount, accBefore = m.Acc;
        EXPECT_TRUE(tick());
        for (int u : {1, 2}) {
            EXPECT_EQ(m.PC[u], pcBefore[u]);
            EXPECT_EQ(m.ModeColor[u], Colour::Silver);
            EXPECT_EQ(m.InstrText[u], "");
            EXPECT_EQ(m.TickCount[u], ticksBefore[u]);
            EXPECT_EQ(m.CommandCount[u], commandsBefore[u]);
            EXPECT_EQ(m.Acc[u], accBefore[u]);
        }
        EXPECT_TRUE(AllFinished(m));
    }
}

// In step mode a pending tick may come while a box of a new translation is
// open: it sees ПУ1's row as far as it is rewritten, end mark included.
TEST_F(ClockTickTest, TickDuringTranslationBoxSeesTheRowAsWritten) {
    const struct {
        const char* name;
        std::vector<std::string> before, after;
        Word pcAtBox;
        bool runs;  // whether ПУ1 executes a command in the tick inside the box
    } cases[] = {
        {"shorter: stands on the new end mark", {"1", "1", "1"}, {"2", ""}, 1, false},
        {"longer: goes on behind the old end mark", {"1"}, {"1", "2"}, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingUi caseUi;
        Machine fresh(caseUi);
        SetColumn(fresh, 1, c.before);
        Translate(fresh);
        ClockTick(fresh);
        ASSERT_EQ(fresh.PC[1], c.pcAtBox);
        SetColumn(fresh, 1, c.after);
        SetColumn(fresh, 2, {"I0"});  // its warning comes after ПУ1's row is written
        const Word accBefore = fresh.Acc[1];
        caseUi.onBox = [&](const RecordingUi::Box&) { ClockTick(fresh); };
        Translate(fresh);
        ASSERT_EQ(caseUi.boxes.size(), 1u);
        EXPECT_EQ(fresh.PC[1], c.runs ? c.pcAtBox + 1 : c.pcAtBox);
        EXPECT_EQ(fresh.TickCount[1], c.runs ? 2 : 1);
        EXPECT_EQ(fresh.Acc[1], c.runs ? accBefore * 2 : accBefore);
        EXPECT_EQ(fresh.ModeColor[1], c.runs ? Colour::Green : Colour::Silver);
    }
}

TEST_F(ClockTickTest, FullRowRunsIntoItsEndMark) {
    load(2, std::vector<std::string>(kMaxCommands, "1"));
    translateClean();
    m.PC[2] = kMaxCommands - 1;
    EXPECT_TRUE(tick());
    EXPECT_EQ(m.PC[2], kMaxCommands);
    EXPECT_EQ(m.Acc[2], 1);
    EXPECT_TRUE(tick());
    EXPECT_EQ(m.PC[2], kMaxCommands);
    EXPECT_EQ(m.ModeColor[2], Colour::Silver);
}

// Before any translation no row has an end mark, and the table has 17 rows.
TEST_F(ClockTickTest, RowWithoutEndMarkEndsBehindItsLastSlot) {
    m.Code[5].fill(1);
    m.PC[5] = kMaxCommands - 1;
    tick();
    tick();
    EXPECT_EQ(m.Acc[5], 2);
    EXPECT_EQ(m.InstrText[5], "");  // row 251 of the table does not exist
    EXPECT_EQ(m.ModeColor[5], Colour::Green);
    tick();
    EXPECT_EQ(m.PC[5], kSlots);
    EXPECT_EQ(m.Acc[5], 2);
    EXPECT_EQ(m.TickCount[5], 2);
    EXPECT_EQ(m.ModeColor[5], Colour::Silver);
}

TEST_F(ClockTickTest, CommandTextOfMissingCellsIsEmpty) {
    load(3, {"1"});
    const int rows = m.ProgramTable.rowCount();
    EXPECT_EQ(m.ProgramTable.command(4, 1), "1");
    const std::pair<int, int> missing[] = {{4, rows}, {4, rows + 1000}, {4, -1}, {4, 0},
                                           {0, 1},    {11, 1},          {-3, 2}, {4, INT_MAX}};
    for (const auto& [column, row] : missing) {
        EXPECT_EQ(m.ProgramTable.command(column, row), "") << column << "," << row;
    }
    EXPECT_EQ(m.ProgramTable.cell(4, rows + 5), "");
    EXPECT_EQ(m.ProgramTable.cell(0, rows), "");
}

}  // namespace
}  // namespace zynt
