// Checking a program against a task as the faces and zynt-run share it: the
// cases file with its statement and tick target, one case's run on a fresh
// machine, and where a wrong screen first parts from the right one.
#include <gtest/gtest.h>

#include "case_verdict.h"
#include "cases_file.h"
#include "loaded_program.h"

namespace {

using namespace zynt;

TEST(CasesFile, StatementIsTheHashLinesBeforeTheFirstCase) {
    const CasesFile file = ParseCases(
        "# Задание: сложить два числа.\n#\n\n#   Отступ сохраняется.\n\n"
        "такты: 40\n"
        "пример: 3 4 -> 7\n# не условие, а заметка\nнули: 0 0 -> 0\n",
        false);
    ASSERT_EQ(file.error, "");
    EXPECT_EQ(file.statement, (std::vector<std::string>{"Задание: сложить два числа.", "", "",
                                                        "  Отступ сохраняется."}));
    EXPECT_EQ(file.tickTarget, 40);
    ASSERT_EQ(file.cases.size(), 2u);
    EXPECT_EQ(file.cases[1].name, "нули");
}

TEST(CasesFile, TickTargetMayStandAnywhereAndTicksMayNameACase) {
    const CasesFile file = ParseCases("1 -> 1\nтакты: $20\nтакты: 5 -> 5\n", false);
    ASSERT_EQ(file.error, "");
    EXPECT_EQ(file.tickTarget, 32);
    ASSERT_EQ(file.cases.size(), 2u);
    EXPECT_EQ(file.cases[1].name, "такты");
    EXPECT_TRUE(file.statement.empty());
}

TEST(CasesFile, BadTickTargets) {
    const struct {
        std::string text;
        int line;
        std::string error;
    } kBad[] = {
        {"1 -> 1\nтакты: 0\n", 2, "после «такты:» нужно число тактов больше нуля"},
        {"такты: -5\n1 -> 1\n", 1, "после «такты:» нужно число тактов больше нуля"},
        {"такты:\n1 -> 1\n", 1, "после «такты:» нужно число тактов больше нуля"},
        {"такты: 10 20\n1 -> 1\n", 1, "после «такты:» нужно число тактов больше нуля"},
        {"такты: 10\n1 -> 1\nтакты: 12\n", 3, "цель по тактам уже задана в строке 1"},
    };
    for (const auto& bad : kBad) {
        const CasesFile file = ParseCases(bad.text, false);
        EXPECT_EQ(file.errorLine, bad.line) << bad.text;
        EXPECT_EQ(file.error, bad.error) << bad.text;
    }
}

TEST(CasesFile, WeightStandsInBracketsAfterTheName) {
    const CasesFile file = ParseCases(
        "пример (вес 3): 1 -> 1\n(вес 0): 2 -> 2\nбез веса: 3 -> 3\nскобки (вес: 4 -> 4\n", false);
    ASSERT_EQ(file.error, "");
    ASSERT_EQ(file.cases.size(), 4u);
    const std::pair<std::string, Word> kWant[] = {
        {"пример", 3}, {"2", 0}, {"без веса", 1}, {"скобки (вес", 1}};
    for (std::size_t i = 0; i < file.cases.size(); ++i) {
        EXPECT_EQ(file.cases[i].name, kWant[i].first);
        EXPECT_EQ(file.cases[i].weight, kWant[i].second) << kWant[i].first;
    }
    EXPECT_TRUE(HasWeights(file.cases));
    EXPECT_FALSE(HasWeights(ParseCases("a (вес 1): 1 -> 1\n2 -> 2\n", false).cases));
}

TEST(CasesFile, BadWeights) {
    const std::string kWhat = "вес случая пишется «(вес N)», N — целое от 0 до 1000";
    const struct {
        std::string text;
        int line;
        std::string error;
    } kBad[] = {
        {"1 -> 1\na (вес -1): 1 -> 1\n", 2, kWhat},
        {"a (вес 1001): 1 -> 1\n", 1, kWhat},
        {"a (вес 99999): 1 -> 1\n", 1, kWhat},
        {"a (вес два): 1 -> 1\n", 1, kWhat},
        {"a (вес): 1 -> 1\n", 1, kWhat},
        {"a (вес 0): 1 -> 1\nb (вес 0): 2 -> 2\n", 0,
         "у всех случаев вес 0: оценке не из чего складываться"},
    };
    for (const auto& bad : kBad) {
        const CasesFile file = ParseCases(bad.text, false);
        EXPECT_EQ(file.errorLine, bad.line) << bad.text;
        EXPECT_EQ(file.error, bad.error) << bad.text;
    }
}

CaseRun Screen(std::vector<std::string> screen, std::vector<Word> ticks) {
    CaseRun run;
    run.screen = std::move(screen);
    run.writeTicks = std::move(ticks);
    return run;
}

TEST(FirstDifference, WrongMissingOrOneTooMany) {
    const std::vector<std::string> expected{"1", "2", "3"};
    EXPECT_FALSE(FindFirstDifference(expected, Screen({"1", "2", "3"}, {4, 8, 12})));

    const auto wrong = FindFirstDifference(expected, Screen({"1", "5", "3"}, {4, 8, 12}));
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->position, 1u);
    EXPECT_EQ(wrong->expected, "2");
    EXPECT_EQ(wrong->got, "5");
    EXPECT_EQ(wrong->tick, 8);
    EXPECT_EQ(DifferenceText(*wrong, 6),
              "первое неверное число — №2: 5 вместо 2, выведено на такте 8; эталон вывел 2 на "
              "такте 6");

    const auto missing = FindFirstDifference(expected, Screen({"1", "2"}, {4, 8}));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->position, 2u);
    EXPECT_EQ(missing->expected, "3");
    EXPECT_FALSE(missing->got);
    EXPECT_FALSE(missing->tick);
    EXPECT_EQ(DifferenceText(*missing, 6), "");  // the message tells why it is missing

    const auto extra = FindFirstDifference(expected, Screen({"1", "2", "3", "9"}, {4, 8, 12, 16}));
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->position, 3u);
    EXPECT_FALSE(extra->expected);
    EXPECT_EQ(extra->tick, 16);
    EXPECT_EQ(DifferenceText(*extra, 6),
              "первое неверное число — №4: лишнее 9, выведено на такте 16");
}

// ПУ0 sends each number to ПУ1, which adds one and sends it back: the
// screen's lines come at known ticks.
constexpr std::string_view kAddOne = ">P0\nR\nO1\nI1\nW\nR\nO1\nI1\nW\n>P1\nI\n1\nO\nI\n1\nO\n";

TEST(LoadedProgram, FromBytesRunsEachCaseOnAFreshMachineAndTimesEachLine) {
    const LoadedProgram program(kAddOne, "add_one.zy");
    ASSERT_EQ(program.error(), "");
    const CaseRun first = program.run("3 4", 1000);
    EXPECT_EQ(first.end, CaseEnd::Finished);
    EXPECT_EQ(first.screen, (std::vector<std::string>{"4", "5"}));
    ASSERT_EQ(first.writeTicks.size(), 2u);
    EXPECT_LT(first.writeTicks[0], first.writeTicks[1]);
    EXPECT_EQ(first.writeTicks[1], first.ticks);  // "W" is the last command

    const CaseRun again = program.run("3 4", 1000);
    EXPECT_EQ(again.screen, first.screen);
    EXPECT_EQ(again.writeTicks, first.writeTicks);
}

TEST(LoadedProgram, VerdictsAndTheTickAFaceShows) {
    const LoadedProgram program(kAddOne, "add_one.zy");
    const std::vector<Case> cases{{.line = 1, .name = "a", .input = "3 4", .expected = {}},
                                  {.line = 2, .name = "b", .input = "3", .expected = {}}};
    const std::vector<Expectation> expected{{.error = false, .screen = {"4", "6"}},
                                            {.error = false, .screen = {"4", "5"}}};
    const std::vector<CaseResult> results = CheckCases(program, cases, expected, 1000);
    ASSERT_EQ(results.size(), 2u);

    const CaseResult& wrong = results[0];
    EXPECT_FALSE(wrong.passed);
    ASSERT_TRUE(wrong.difference);
    EXPECT_EQ(wrong.difference->position, 1u);
    EXPECT_EQ(TickToShow(wrong), wrong.ticks);  // the second "W" ends the run

    // Reading past the input: nothing wrong was written, and the machine did
    // not stand still, so there is no tick to go to.
    const CaseResult& error = results[1];
    EXPECT_FALSE(error.passed);
    EXPECT_EQ(error.message, "ошибка при выполнении: Нет данных в строке ввода!!!");
    ASSERT_TRUE(error.difference);
    EXPECT_FALSE(error.difference->got);
    EXPECT_FALSE(TickToShow(error));
}

TEST(LoadedProgram, DeadlockGivesTheStillTick) {
    const LoadedProgram program(">P0\nI1\nW\n>P1\n1\n", "waits.zy");
    const std::vector<CaseResult> results =
        CheckCases(program, {{.line = 1, .name = "a", .input = "", .expected = {}}},
                   {{.error = false, .screen = {"1"}}}, 1000);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].stillTick);
    EXPECT_EQ(TickToShow(results[0]), results[0].stillTick);
    EXPECT_TRUE(results[0].message.starts_with("Взаимная блокировка на такте " +
                                               std::to_string(*results[0].stillTick) + ":"))
        << results[0].message;
}

TEST(LoadedProgram, AProgramThatDoesNotTranslateFailsEveryCaseWithTheCheckersMessage) {
    const LoadedProgram program(">P3\nR\n", "bad.zy");
    EXPECT_FALSE(program.unreadable());
    const std::vector<CaseResult> results =
        CheckCases(program, {{.line = 1, .name = "a", .input = "1", .expected = {}}},
                   {{.error = false, .screen = {"1"}}}, 1000);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].passed);
    EXPECT_FALSE(results[0].ticks);
    EXPECT_EQ(results[0].message,
              "Ошибка в программе:\nкоманда недопустима для этого ПУ\nПУ3, строка 0: R");
}

}  // namespace
