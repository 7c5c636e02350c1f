#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "controlled_machine.h"
#include "loader.h"

namespace zynt {
namespace {

namespace fs = std::filesystem;

struct RunFixture : ::testing::Test, ControlledMachine {
    void setMode(RunMode mode) { m.RunMode = mode; }
};

struct Expect {
    bool timerOn;
    ButtonStates buttons;
    std::optional<Button> focus;
};

void check(RunControl& control, const Expect& e, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(control.timer().enabled(), e.timerOn);
    EXPECT_EQ(control.buttons(), e.buttons);
    EXPECT_EQ(control.takeFocus(), e.focus);
}

constexpr ButtonStates kIdle{.load = true, .start = true, .stop = false, .next = false};
constexpr ButtonStates kRunning{.load = false, .start = false, .stop = true, .next = false};
constexpr ButtonStates kPaused{.load = true, .start = true, .stop = false, .next = true};

// Every row of the event table: which buttons, timer and focus each event leaves.
TEST_F(RunFixture, EventTable) {
    SetColumn(m, 1, {"1", "1", "1"});
    check(control, {false, kIdle, std::nullopt}, "start-up");
    EXPECT_EQ(control.timer().interval(), 200);

    control.StartRun();
    check(control, {true, kRunning, Button::Stop}, "StartRun auto");
    control.takeTick();
    check(control, {true, kRunning, std::nullopt}, "EndOfTick auto, not finished");
    control.StopRun();
    check(control, {false, kPaused, Button::Next}, "StopRun");
    control.ContinueRun();
    check(control, {true, kRunning, Button::Stop}, "ContinueRun auto");
    control.takeTick();
    control.takeTick();  // ПУ1 completes its third command: finished
    check(control, {false, kIdle, Button::Start}, "EndOfTick auto, finished");

    setMode(RunMode::Step);
    control.StartRun();
    check(control, {true, kPaused, std::nullopt}, "StartRun step");
    control.takeTick();
    check(control, {false, kPaused, Button::Next}, "EndOfTick step, not finished");
    control.ContinueRun();
    check(control, {true, kPaused, std::nullopt}, "ContinueRun step");
    control.StopRun();
    check(control, {false, kPaused, Button::Next}, "StopRun in step mode");
    control.ContinueRun();
    control.takeTick();
    control.ContinueRun();
    control.takeTick();
    check(control, {false, kIdle, Button::Start}, "EndOfTick step, finished");
    EXPECT_EQ(ui.boxes.back(),
              (RecordingUi::Box{BoxKind::Information, "Выполнение программы завершено."}));

    control.StartRun();
    control.takeFocus();
    SetColumn(m, 2, {"bad"});
    control.StartRun();
    check(control, {true, kPaused, std::nullopt}, "StartRun, translation fails");

    const fs::path file = fs::temp_directory_path() / ("zynt_events_" + std::to_string(getpid()));
    std::ofstream(file) << "R\n";
    ASSERT_EQ(LoadProgramPath(m, control, file.string()), LoadResult::Loaded);
    fs::remove(file);
    constexpr ButtonStates kLoaded{.load = true, .start = true, .stop = false, .next = false};
    check(control, {true, kLoaded, Button::Start}, "LoadProgram, file loaded");

    // The pending tick reads from an empty input line.
    ui.onBox = [this](const RecordingUi::Box& box) {
        if (box.kind == BoxKind::Error) check(control, {false, kLoaded, std::nullopt}, "RunError");
    };
    clock.advance(200);
    EXPECT_EQ(m.ErrorText, "Нет данных в строке ввода!!!");
}

TEST_F(RunFixture, StartRunResetsRunStateButKeepsRegisters) {
    SetColumn(m, 1, {"1"});
    m.InputLine = "5 6";
    control.StartRun();
    clock.advance(200);
    EXPECT_EQ(m.Acc[1], 1);

    m.Acc[3] = 7;
    m.Mem[4] = 8;
    m.OutLight0[2] = m.InLight[5] = true;
    m.InFlag0[6] = m.OutFlag0[7] = 1;
    m.ChanText[8] = "x";
    m.ScreenLines = {"1"};
    m.ReadPhase = m.WritePhase = 1;
    m.PC[9] = 3;
    control.StartRun();
    EXPECT_EQ(m.Acc[3], 7);
    EXPECT_EQ(m.Mem[4], 8);
    EXPECT_FALSE(m.OutLight0[2] || m.InLight[5]);
    EXPECT_EQ(m.InFlag0[6] + m.OutFlag0[7], 0);
    EXPECT_EQ(m.ChanText[8], "");
    EXPECT_TRUE(m.ScreenLines.empty());
    EXPECT_EQ(m.ReadPhase + m.WritePhase + m.PC[9] + m.ClockCount, 0);
    EXPECT_EQ(m.InputRest.text(), "5 6");
    EXPECT_TRUE(m.CountersShown);
    clock.advance(200);
    EXPECT_EQ(m.Acc[1], 2) << "a second run starts from what the first left";
}

TEST_F(RunFixture, EmptyTableFinishesInOneTick) {
    control.StartRun();
    clock.advance(10'000);
    EXPECT_EQ(m.ClockCount, 1);
    EXPECT_EQ(clock.events, 1);
    EXPECT_FALSE(control.timer().enabled());
}

TEST_F(RunFixture, AutoRunEndsWithAllLightsSilverAndOnlyHubTextCleared) {
    SetColumn(m, 0, {"1", "1"});
    SetColumn(m, 3, {"m0"});
    control.StartRun();
    clock.advance(2 * 200);
    EXPECT_FALSE(control.timer().enabled());
    for (Colour c : m.ModeColor) EXPECT_EQ(c, Colour::Silver);
    EXPECT_EQ(m.InstrText[0], "");
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(RunFixture, StepRunEndsWithBoxThenHubGoesIdle) {
    SetColumn(m, 0, {"1"});
    SetColumn(m, 3, {"m0"});
    setMode(RunMode::Step);
    ui.onBox = [this](const RecordingUi::Box&) {
        // While the box is open the hub still shows its last command.
        EXPECT_EQ(m.ModeColor[0], Colour::Green);
        EXPECT_EQ(m.InstrText[0], "1");
        EXPECT_FALSE(control.timer().enabled());
    };
    control.StartRun();
    clock.advance(200);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(m.ModeColor[0], Colour::Silver);
    EXPECT_EQ(m.InstrText[0], "");
    EXPECT_EQ(m.ModeColor[3], Colour::Green) << "other units keep their light in step mode";
    EXPECT_EQ(m.InstrText[3], "m0");
}

TEST_F(RunFixture, RunErrorInStepModeShowsErrorThenCompletion) {
    SetColumn(m, 0, {"R"});
    setMode(RunMode::Step);
    control.StartRun();
    clock.advance(200);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0], (RecordingUi::Box{BoxKind::Error, "Нет данных в строке ввода!!!"}));
    EXPECT_EQ(ui.boxes[1].kind, BoxKind::Information);
    EXPECT_FALSE(control.buttons().next);
    EXPECT_FALSE(control.buttons().stop);
    EXPECT_FALSE(control.timer().enabled());
}

TEST_F(RunFixture, TicksComeEvery200msUntilASpeedIsChosen) {
    SetColumn(m, 0, std::vector<std::string>(100, "1"));
    control.StartRun();
    clock.advance(199);
    EXPECT_EQ(m.ClockCount, 0);
    clock.advance(1);
    EXPECT_EQ(m.ClockCount, 1);
    clock.advance(1000);
    EXPECT_EQ(m.ClockCount, 6);
}

TEST_F(RunFixture, SpeedChangeDuringRunStartsAFreshPeriod) {
    SetColumn(m, 0, std::vector<std::string>(100, "1"));
    control.StartRun();
    clock.advance(150);
    control.chooseSpeed(4);  // "очень медленно"
    clock.advance(2999);
    EXPECT_EQ(m.ClockCount, 0);
    clock.advance(1);
    EXPECT_EQ(m.ClockCount, 1);

    const int starts = clock.starts;
    control.chooseSpeed(4);
    control.chooseSpeed(-1);
    control.chooseSpeed(5);
    EXPECT_EQ(clock.starts, starts) << "the same interval or no entry changes nothing";
    control.chooseSpeed(0);
    EXPECT_EQ(control.timer().interval(), 10);
}

TEST_F(RunFixture, SecondNextPressDoesNotAddOrDelayTheTick) {
    SetColumn(m, 0, std::vector<std::string>(10, "1"));
    setMode(RunMode::Step);
    control.StartRun();
    clock.advance(200);
    EXPECT_EQ(m.ClockCount, 1);
    control.ContinueRun();
    clock.advance(150);
    control.ContinueRun();
    clock.advance(50);
    EXPECT_EQ(m.ClockCount, 2);
    clock.advance(1000);
    EXPECT_EQ(m.ClockCount, 2);
}

TEST_F(RunFixture, SwitchingToStepDuringAutoRunPausesAfterNextTick) {
    SetColumn(m, 0, std::vector<std::string>(10, "1"));
    control.StartRun();
    control.takeFocus();
    setMode(RunMode::Step);
    clock.advance(200);
    check(control, {false, kPaused, Button::Next}, "paused");
}

TEST_F(RunFixture, SwitchingToAutoWhileStepPendingKeepsRunning) {
    SetColumn(m, 0, std::vector<std::string>(10, "1"));
    setMode(RunMode::Step);
    control.StartRun();
    setMode(RunMode::Auto);
    clock.advance(600);
    EXPECT_EQ(m.ClockCount, 3);
    check(control, {true, kPaused, std::nullopt}, "buttons stay as in step mode");
    control.ContinueRun();
    check(control, {true, kRunning, Button::Stop}, "Дальше applies the auto settings");
}

// A tick asked for from outside the clock, as the timeline window's "▶"
// does: only with the clock off at the last recorded tick of a step-mode run
// that can go on.
TEST_F(RunFixture, NextTickOnlyAtTheEndOfAPausedStepRun) {
    SetColumn(m, 0, {"1", "1", "1"});
    setMode(RunMode::Step);
    EXPECT_FALSE(control.takeNextTick()) << "no run";
    EXPECT_FALSE(control.runInProgress());
    control.StartRun();
    EXPECT_TRUE(control.runInProgress());
    EXPECT_FALSE(control.takeNextTick()) << "the clock is on";
    clock.advance(200);
    EXPECT_TRUE(control.runInProgress()) << "paused";
    ASSERT_TRUE(control.takeNextTick());
    EXPECT_EQ(m.ClockCount, 2);
    EXPECT_EQ(control.record().lastTick(), 2);
    EXPECT_FALSE(control.timer().enabled());

    ASSERT_TRUE(control.goToTick(1));
    EXPECT_FALSE(control.takeNextTick()) << "behind the last recorded tick";
    ASSERT_TRUE(control.goToTick(2));
    setMode(RunMode::Auto);
    EXPECT_FALSE(control.takeNextTick()) << "auto mode";
    EXPECT_EQ(m.ClockCount, 2);

    setMode(RunMode::Step);
    ASSERT_TRUE(control.takeNextTick());
    EXPECT_EQ(ui.boxes.back().text, "Выполнение программы завершено.");
    EXPECT_FALSE(control.takeNextTick()) << "the run is over";
    EXPECT_FALSE(control.runInProgress());
    EXPECT_EQ(m.ClockCount, 3);
}

// Runs, pressing "Дальше" when a step-mode tick has paused, until the clock
// stays off; ticks over 50 would be a run that never pauses.
void RunUntilPaused(ControlledMachine& c) {
    for (int i = 0; i < 50; ++i) {
        if (!c.control.timer().enabled()) {
            if (c.m.RunMode == RunMode::Auto || c.control.deadlock()) return;
            c.control.ContinueRun();
        }
        c.clock.advance(200);
    }
}

// ПУ0 waits for ПУ1, which has finished: the tick after which nothing can
// change pauses the run and explains it, in either mode.
TEST(StillTick, PausesTheRunAndExplainsItOncePerRun) {
    for (const RunMode mode : {RunMode::Auto, RunMode::Step}) {
        SCOPED_TRACE(mode == RunMode::Auto ? "auto" : "step");
        ControlledMachine c;
        SetColumn(c.m, 0, {"I1"});
        SetColumn(c.m, 1, {"1"});
        c.m.RunMode = mode;
        c.ui.onBox = [&c](const RecordingUi::Box&) {
            EXPECT_FALSE(c.control.timer().enabled()) << "the box opens on a paused run";
            EXPECT_EQ(c.control.buttons(), kPaused);
        };
        c.control.StartRun();
        RunUntilPaused(c);
        ASSERT_TRUE(c.control.deadlock());
        check(c.control, {false, kPaused, Button::Next}, "at the still tick");
        EXPECT_EQ(c.m.ClockCount, 3);
        ASSERT_EQ(c.ui.boxes.size(), 1u);
        EXPECT_EQ(
            c.ui.boxes[0],
            (RecordingUi::Box{BoxKind::Warning,
                              "Взаимная блокировка на такте 3:\n"
                              "ПУ0 ждёт ПУ1 (адрес 0, команда I1): ПУ1 уже закончил программу."}));
        c.clock.advance(10'000);
        EXPECT_EQ(c.m.ClockCount, 3) << "the clock stays off";

        c.control.ContinueRun();
        c.clock.advance(200);
        EXPECT_EQ(c.m.ClockCount, 4) << "\"Дальше\" ticks on";
        EXPECT_EQ(c.control.timer().enabled(), mode == RunMode::Auto);

        // Taken back before the still tick, the run pauses there again, silently.
        c.control.StopRun();
        ASSERT_TRUE(c.control.goToTick(1));
        c.control.ContinueRun();
        RunUntilPaused(c);
        EXPECT_EQ(c.m.ClockCount, 3);
        EXPECT_EQ(c.ui.boxes.size(), 1u);

        c.control.StartRun();
        RunUntilPaused(c);
        EXPECT_EQ(c.ui.boxes.size(), 2u) << "a new run explains it again";
    }
}

TEST_F(RunFixture, InputLineEditedDuringRunWaitsForNextStart) {
    SetColumn(m, 0, {"R", "R"});
    m.InputLine = "1 2";
    control.StartRun();
    m.InputLine = "9";
    clock.advance(4 * 200);
    EXPECT_EQ(m.Acc[0], 2);
}

}  // namespace
}  // namespace zynt
