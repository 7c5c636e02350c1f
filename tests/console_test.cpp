#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "machine_fixture.h"

namespace zynt {
namespace {

class ConsoleTest : public MachineTest {
protected:
    void startWith(const std::string& input) {
        m.InputLine = input;
        m.InputRest.assign(m.InputLine);
    }
};

TEST_F(ConsoleTest, ReadTakesTwoTicksAndShowsTheFirst) {
    load(0, {"R", "r"});
    translateClean();
    startWith("5 -3 $10");
    m.Acc[0] = 70;
    EXPECT_FALSE(tick());
    EXPECT_EQ(m.ReadPhase, 1);
    EXPECT_EQ(m.InReg0, 5);
    EXPECT_EQ(m.Acc[0], 70);
    EXPECT_EQ(m.PC[0], 0);
    EXPECT_EQ(m.InputRest.text(), "-3 $10 ");
    EXPECT_EQ(m.ModeColor[0], Colour::Yellow);
    EXPECT_EQ(m.InstrText[0], "R");
    EXPECT_EQ(m.CommandCount[0], 0);
    // ПУ0 is refreshed by the read and again by the tick.
    EXPECT_EQ(std::count(ui.shown.begin(), ui.shown.end(), 0), 2);

    EXPECT_FALSE(tick());
    EXPECT_EQ(m.ReadPhase, 0);
    EXPECT_EQ(m.Acc[0], 5);
    EXPECT_EQ(m.PC[0], 1);
    EXPECT_EQ(m.TickCount[0], 2);
    EXPECT_EQ(m.CommandCount[0], 1);

    EXPECT_FALSE(tick());
    EXPECT_EQ(m.InstrText[0], "r");
    EXPECT_TRUE(tick());
    EXPECT_EQ(m.Acc[0], -3);
    EXPECT_EQ(m.InputRest.text(), "$10  ");
    EXPECT_EQ(m.TickCount[0], 4);
    EXPECT_EQ(m.CommandCount[0], 2);
}

TEST_F(ConsoleTest, ReadsConsumeTheInputLine) {
    const struct {
        std::string line;
        std::vector<Word> values;
        std::vector<std::string> rests;  // InputRest after each read
    } cases[] = {
        {"5 -3 $10", {5, -3, 16}, {"-3 $10 ", "$10  ", ""}},
        {"5 6", {5, 6}, {"6 ", ""}},
        {"1   2", {1, 2}, {"2 ", ""}},
        {"7  ", {7}, {""}},
        {"$FFFFFFFF x1f 0X1F $1F -2147483648",
         {-1, 31, 31, 31, INT_MIN},
         {"x1f 0X1F $1F -2147483648 ", "0X1F $1F -2147483648  ", "$1F -2147483648   ",
          "-2147483648    ", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        RecordingUi caseUi;
        Machine fresh(caseUi);
        SetColumn(fresh, 0, std::vector<std::string>(c.values.size(), "R"));
        Translate(fresh);
        fresh.InputLine = c.line;
        fresh.InputRest.assign(fresh.InputLine);
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            ClockTick(fresh);
            EXPECT_EQ(fresh.InputRest.text(), c.rests[i]) << i;
            EXPECT_EQ(fresh.InReg0, c.values[i]) << i;
            ClockTick(fresh);
            EXPECT_EQ(fresh.Acc[0], c.values[i]) << i;
        }
        EXPECT_EQ(fresh.InputRest.empty(), true);
        EXPECT_TRUE(caseUi.boxes.empty());
        EXPECT_EQ(fresh.InputLine, c.line);
    }
}

TEST_F(ConsoleTest, ReadPlusAddsAndWraps) {
    const struct {
        Word acc;
        std::string line;
        Word sum;
    } cases[] = {
        {10, "5", 15}, {INT_MAX, "1", INT_MIN}, {-4, "-$FFFFFFFF", -3}, {INT_MIN, "-1", INT_MAX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        RecordingUi caseUi;
        Machine fresh(caseUi);
        SetColumn(fresh, 0, {"r+"});
        Translate(fresh);
        fresh.InputRest.assign(c.line);
        fresh.Acc[0] = c.acc;
        EXPECT_FALSE(ClockTick(fresh));
        EXPECT_EQ(fresh.Acc[0], c.acc);
        EXPECT_EQ(fresh.ModeColor[0], Colour::Yellow);
        EXPECT_TRUE(ClockTick(fresh));
        EXPECT_EQ(fresh.Acc[0], c.sum);
        EXPECT_EQ(fresh.TickCount[0], 2);
        EXPECT_EQ(fresh.CommandCount[0], 1);
    }
}

TEST_F(ConsoleTest, WriteAppendsALineInItsSecondTick) {
    load(0, {"W", "1", "w", "0", "W"});
    translateClean();
    m.Acc[0] = -7;
    m.ScreenLines = {"earlier"};
    EXPECT_FALSE(tick());
    EXPECT_EQ(m.OutReg0, -7);
    EXPECT_EQ(m.WritePhase, 1);
    EXPECT_EQ(m.PC[0], 0);
    EXPECT_EQ(m.ModeColor[0], Colour::Yellow);
    EXPECT_EQ(m.ScreenLines, (std::vector<std::string>{"earlier"}));
    m.Acc[0] = 99;  // the line prints what the first tick took
    EXPECT_FALSE(tick());
    EXPECT_EQ(m.WritePhase, 0);
    EXPECT_EQ(m.PC[0], 1);
    EXPECT_EQ(m.ScreenLines, (std::vector<std::string>{"earlier", "-7"}));
    m.Acc[0] = INT_MAX;
    EXPECT_EQ(runToEnd(), 8);
    EXPECT_EQ(m.ScreenLines, (std::vector<std::string>{"earlier", "-7", "-2147483648", "0"}));
    EXPECT_EQ(m.TickCount[0], 8);
    EXPECT_EQ(m.CommandCount[0], 5);
    EXPECT_EQ(m.InstrText[0], "W");
}

TEST_F(ConsoleTest, FailedReadStopsTheRun) {
    const struct {
        std::string rest;
        std::string message;
    } cases[] = {
        {"", "Нет данных в строке ввода!!!"},
        {" 5", "Неверное число в строке ввода !!!"},
        {"   ", "Неверное число в строке ввода !!!"},
        {"5a 6", "Неверное число в строке ввода 5a!!!"},
        {"1\t2 3", "Неверное число в строке ввода 1\t2!!!"},
        {"2147483648", "Неверное число в строке ввода 2147483648!!!"},
        {"--1", "Неверное число в строке ввода --1!!!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rest);
        RecordingUi caseUi;
        Machine fresh(caseUi);
        SetColumn(fresh, 0, {"1", "R", "W"});
        SetColumn(fresh, 1, {"1", "1", "1"});
        SetColumn(fresh, 9, {"1", "1", "1"});
        Translate(fresh);
        fresh.InputRest.assign(c.rest);
        fresh.Acc[0] = 10;
        fresh.InReg0 = 77;
        EXPECT_FALSE(ClockTick(fresh));

        int stops = 0;
        fresh.stopClock = [&] { ++stops; };
        std::size_t shownAtBox = 0;
        std::string errorAtBox;
        int stopsAtBox = -1, phaseAtBox = -1;
        Word pcAtBox = -1;
        caseUi.onBox = [&](const RecordingUi::Box&) {
            shownAtBox = caseUi.shown.size();
            errorAtBox = fresh.ErrorText;
            stopsAtBox = stops;
            phaseAtBox = fresh.ReadPhase;
            pcAtBox = fresh.PC[0];
        };
        caseUi.shown.clear();
        EXPECT_TRUE(ClockTick(fresh));
        EXPECT_EQ(caseUi.boxes, (std::vector<RecordingUi::Box>{{BoxKind::Error, c.message}}));
        EXPECT_EQ(stopsAtBox, 1);
        EXPECT_EQ(errorAtBox, c.message);
        EXPECT_EQ(shownAtBox, 0u);  // the box opens inside ПУ0's step
        EXPECT_EQ(phaseAtBox, 1);
        EXPECT_EQ(pcAtBox, 0);  // lowered, before StepUnit's increment
        EXPECT_EQ(caseUi.shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_EQ(stops, 1);
        EXPECT_EQ(fresh.ErrorText, c.message);
        EXPECT_EQ(fresh.InputRest.text(), c.rest);
        EXPECT_EQ(fresh.InReg0, 77);
        EXPECT_EQ(fresh.Acc[0], 11);
        EXPECT_EQ(fresh.ReadPhase, 1);
        EXPECT_EQ(fresh.PC[0], 1);
        EXPECT_EQ(fresh.TickCount[0], 2);
        EXPECT_EQ(fresh.CommandCount[0], 1);
        // The other units still took their step.
        EXPECT_EQ(fresh.Acc[1], 2);
        EXPECT_EQ(fresh.Acc[9], 2);
        EXPECT_EQ(fresh.CommandCount[9], 2);
        EXPECT_TRUE(AllFinished(fresh));
    }
}

TEST_F(ConsoleTest, ConsoleAndLinksShareTheHubRegisters) {
    load(0, {"R", "O1", "W", "A1", "W"});
    load(1, {"I", "2", "O"});
    translateClean();
    startWith("21");
    EXPECT_EQ(runToEnd(), 11);
    EXPECT_EQ(m.ScreenLines, (std::vector<std::string>{"21", "63"}));
    EXPECT_EQ(m.InReg0, 42);
    EXPECT_EQ(m.OutReg0, 63);
    EXPECT_EQ(m.InReg[1], 21);
    EXPECT_EQ(m.OutReg[1], 42);
}

}  // namespace
}  // namespace zynt
