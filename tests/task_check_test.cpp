// "Проверить" as every face has it: the rows of a task's check, and a failed
// case run again in the windows up to the tick that went wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "built_in_tasks.h"
#include "check_table.h"
#include "fake_clock.h"
#include "recording_ui.h"
#include "task_check.h"
#include "workspace.h"

namespace zynt {
namespace {

// ПУ0 sends each of two numbers to ПУ1, which adds one and sends it back.
constexpr std::string_view kAddOne = ">P0\nR\nO1\nI1\nW\nR\nO1\nI1\nW\n>P1\nI\n1\nO\nI\n1\nO\n";
// ПУ0 waits for ПУ1, which never sends: still from the start.
constexpr std::string_view kWaits = ">P0\nI1\nW\n>P1\n1\n";

struct Desk {
    RecordingUi ui;
    FakeClock clock;
    Workspace work{ui, clock};

    explicit Desk(std::string_view program) {
        clock.onTick = [this] { work.control().takeTick(); };
        EXPECT_TRUE(work.loadBytes(LoadSource::Button, program, "prog.zy"));
    }
    TaskCheck check(std::string_view cases) { return CheckTask(work.machine(), ReadTask(cases)); }
};

TEST(TaskCheck, RowsOfEveryKindOfOutcome) {
    Desk desk(kAddOne);
    const TaskCheck check = desk.check(
        "# Прибавить единицу к двум числам.\nтакты: 5\n"
        "верно: 3 4 -> 4 5\n"
        "второе неверно: 3 4 -> 4 6\n"
        "первое неверно: 3 4 -> 9 5\n"
        "мало чисел: 3 -> 4 5\n"
        "ошибка ожидается: 3 -> ошибка\n"
        "лишнее: 3 4 -> 4\n");
    ASSERT_EQ(check.error, "");
    EXPECT_EQ(check.statement, std::vector<std::string>{"Прибавить единицу к двум числам."});
    ASSERT_EQ(check.rows.size(), 6u);
    EXPECT_EQ(check.passed, 2u);
    EXPECT_EQ(CheckSummary(check), "Пройдено случаев: 2 из 6.");
    EXPECT_EQ(CheckHeads(check)[5], "Тактов (цель 5)");

    const CheckRow& right = check.rows[0];
    EXPECT_TRUE(right.passed);
    EXPECT_EQ(right.got(), "4 5");
    EXPECT_TRUE(right.overTarget);  // passed, but slower than the target
    EXPECT_FALSE(right.pauseTick);
    EXPECT_EQ(CheckCells(check, right),
              (std::vector<std::string>{"верно", "3 4", "4 5", "4 5", "✓",
                                        std::to_string(*right.ticks) + " > цели", ""}));

    const struct {
        std::size_t row;
        std::string before, wrong, after;
        std::optional<std::size_t> position;
        std::string whyStart;
    } kFailed[] = {
        {1, "4", "5", "", 1, "ожидалось 4 6, на экране 4 5\nпервое неверное число — №2: 5 вместо 6"},
        {2, "", "4", "5", 0, "ожидалось 9 5, на экране 4 5\nпервое неверное число — №1: 4 вместо 9"},
        {3, "4 ошибка", "", "", std::nullopt, "ошибка при выполнении: Нет данных в строке ввода!!!"},
        {5, "4", "5", "", 1, "ожидалось 4, на экране 4 5\nпервое неверное число — №2: лишнее 5"},
    };
    for (const auto& want : kFailed) {
        const CheckRow& row = check.rows[want.row];
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(row.passed);
        EXPECT_EQ(row.gotBefore, want.before);
        EXPECT_EQ(row.gotWrong, want.wrong);
        EXPECT_EQ(row.gotAfter, want.after);
        EXPECT_EQ(row.wrongPosition, want.position);
        EXPECT_TRUE(row.why.starts_with(want.whyStart)) << row.why;
        EXPECT_EQ(CheckCells(check, row)[4], "✗");
        ASSERT_TRUE(row.pauseTick);
    }
    EXPECT_TRUE(check.rows[4].passed);
    // The wrong number's tick: the first "W" comes before the second, which ends the run.
    EXPECT_EQ(check.rows[1].pauseTick, check.rows[1].ticks);
    EXPECT_LT(*check.rows[2].pauseTick, *check.rows[2].ticks);
    // Too little input wrote nothing wrong: the case pauses where it ended.
    EXPECT_EQ(check.rows[3].pauseTick, check.rows[3].ticks);
    EXPECT_TRUE(RowDescription(check, check.rows[2])
                    .starts_with("первое неверно: не пройден; вход 3 4; ожидается 9 5; получено 4 "
                                 "5; первое неверное число №1, 4; тактов "))
        << RowDescription(check, check.rows[2]);
}

TEST(TaskCheck, DeadlockPausesAtTheStillTickAndSaysWhoWaits) {
    Desk desk(kWaits);
    const TaskCheck check = desk.check("стоит: -> 1\n");
    ASSERT_EQ(check.rows.size(), 1u);
    const CheckRow& row = check.rows[0];
    EXPECT_FALSE(row.passed);
    EXPECT_TRUE(row.why.starts_with("Взаимная блокировка на такте")) << row.why;
    ASSERT_TRUE(row.pauseTick);

    desk.work.control().setDeadlockBox(false);
    ASSERT_EQ(ReplayCase(desk.work.machine(), desk.work.control(), check, 0), ReplayAnswer::Started);
    EXPECT_EQ(desk.work.machine().ClockCount, *row.pauseTick);
    EXPECT_TRUE(desk.work.control().deadlock());
    EXPECT_FALSE(desk.work.control().timer().enabled());
}

TEST(TaskCheck, WhatCannotBeChecked) {
    Desk desk(kAddOne);
    EXPECT_EQ(desk.check("1 -> 1\nтакты: 0\n").error,
              "строка 2: после «такты:» нужно число тактов больше нуля");
    Desk broken(">P0\nZZ\n");
    const TaskCheck check = broken.check("1 -> 1\n");
    EXPECT_TRUE(check.rows.empty());
    EXPECT_FALSE(check.error.empty());
    EXPECT_TRUE(CheckSummary(check).starts_with("Проверка невозможна: ")) << CheckSummary(check);
}

TEST(TaskCheck, TheWindowsMachineIsUntouchedByTheCheck) {
    Desk desk(kAddOne);
    Machine& m = desk.work.machine();
    m.InputLine = "7 8";
    desk.work.control().StartRun();
    desk.clock.advance(100000);
    const std::vector<std::string> screen = m.ScreenLines;
    const Word clock = m.ClockCount;
    const Tick last = desk.work.control().record().lastTick();
    desk.check("3 4 -> 4 5\n3 -> 1\n");
    EXPECT_EQ(m.ScreenLines, screen);
    EXPECT_EQ(m.ClockCount, clock);
    EXPECT_EQ(m.InputLine, "7 8");
    EXPECT_EQ(desk.work.control().record().lastTick(), last);
}

TEST(TaskCheck, AFailedCaseRunsInTheWindowsUpToTheWrongNumber) {
    for (const RunMode mode : {RunMode::Auto, RunMode::Step}) {
        Desk desk(kAddOne);
        Machine& m = desk.work.machine();
        RunControl& control = desk.work.control();
        control.setRunMode(mode);
        const TaskCheck check = desk.check("верно: 3 4 -> 4 5\nпервое неверно: 3 4 -> 9 5\n");
        EXPECT_EQ(ReplayCase(m, control, check, 0), ReplayAnswer::Passed);

        ASSERT_EQ(ReplayCase(m, control, check, 1), ReplayAnswer::Started);
        EXPECT_EQ(m.InputLine, "3 4");
        EXPECT_EQ(m.ClockCount, *check.rows[1].pauseTick);
        EXPECT_EQ(m.ScreenLines, std::vector<std::string>{"4"});  // the wrong number, just written
        EXPECT_FALSE(control.timer().enabled());
        EXPECT_TRUE(control.buttons().next);  // paused: "Дальше" goes on
        EXPECT_EQ(control.record().lastTick(), Tick(m.ClockCount));
        EXPECT_EQ(ReplayText(ReplayAnswer::Started, check.rows[1], m.ClockCount),
                  "Случай «первое неверно» запущен и остановлен на такте " +
                      std::to_string(m.ClockCount) + ".");

        control.ContinueRun();
        desk.clock.advance(100000);
        while (control.buttons().next) control.ContinueRun(), desk.clock.advance(100000);
        EXPECT_EQ(m.ScreenLines, (std::vector<std::string>{"4", "5"}));
    }
}

TEST(TaskCheck, ReplayRefusedWhileRunningOrAfterALoad) {
    Desk desk(kAddOne);
    Machine& m = desk.work.machine();
    RunControl& control = desk.work.control();
    const TaskCheck check = desk.check("3 4 -> 9 5\n");
    m.InputLine = "1 2";
    control.StartRun();  // the clock is on: "Пуск" is disabled
    EXPECT_EQ(ReplayCase(m, control, check, 0), ReplayAnswer::Busy);
    EXPECT_EQ(m.InputLine, "1 2");
    control.StopRun();

    ASSERT_TRUE(desk.work.loadBytes(LoadSource::Button, kWaits, "other.zy"));
    EXPECT_EQ(ReplayCase(m, control, check, 0), ReplayAnswer::Stale);
    EXPECT_EQ(m.InputLine, "1 2");
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The course pack as both faces offer it: every task's statement, target and
// cases, and its reference solution passes every case within the target.
TEST(BuiltInTasks, TheCoursePackEachPassedByItsReference) {
    const auto tasks = BuiltInTasks();
    ASSERT_EQ(tasks.size(), 8u);
    EXPECT_EQ(tasks[0].name, "01_relay");
    EXPECT_EQ(TaskTitle(tasks[0]), "Эстафета");
    EXPECT_EQ(TaskTitle(tasks[4]), "Обмен без взаимной блокировки");
    for (const BuiltInTask& task : tasks) {
        SCOPED_TRACE(std::string(task.name));
        const std::filesystem::path folder = std::filesystem::path(ZYNT_EXAMPLES) / "course" /
                                             std::string(task.name);
        EXPECT_EQ(task.cases, FileText(folder / "cases.txt"));
        Desk desk(FileText(folder / "reference.zy"));
        const TaskCheck check = desk.check(task.cases);
        ASSERT_EQ(check.error, "");
        EXPECT_FALSE(check.statement.empty());
        EXPECT_TRUE(check.tickTarget);
        EXPECT_GE(check.rows.size(), 5u);
        EXPECT_EQ(check.passed, check.rows.size());
        for (const CheckRow& row : check.rows) EXPECT_FALSE(row.overTarget) << row.name;
    }
}

}  // namespace
}  // namespace zynt
