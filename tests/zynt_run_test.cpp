// End-to-end runs of the built zynt-run program: exit statuses, standard
// output, the texts on standard error and the JSON state.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "zynt_run_process.h"

namespace {

using namespace zynt_run_process;

using nlohmann::json;

// ZYNT_EXAMPLES has to be a macro for a string literal: the compiler joins it to "/" before the +
// runs, so the sum is a literal plus a std::string. A const char* variable there would not
// compile.
std::string Example(const std::string& name) {
    return ZYNT_EXAMPLES "/" + name;
}
std::string Fixture(const std::string& name) {
    return ZYNT_FIXTURES "/" + name;
}

// --- Finished runs: the screen lines on standard output ---

struct ScreenCase {
    std::vector<std::string> args;
    // Compared whole, including the newline after each screen line; an empty string means the
    // program must print nothing.
    std::string out;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as ScreenCase. Without it a failing case would be shown as raw bytes instead of its
// arguments.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << Shown(c.args);
}

class FinishedRun : public testing::TestWithParam<ScreenCase> {};

TEST_P(FinishedRun, PrintsTheScreenLinesAndExitsZero) {
    const Result r = RunZynt(GetParam().args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, GetParam().out);
    // Standard error must be empty, so a case that starts to give a warning fails here even if its
    // result is still right.
    EXPECT_EQ(r.err, "");
}

// The worked example shows how the input reaches the result: ПУ0 hands one number to ПУ1 and one
// to ПУ2, each sends back its number plus 1, and ПУ0 prints the sum. Input 10 20 gives 11 + 21 =
// 32. In the overflow case $7FFFFFFF is hexadecimal for 2147483647; adding 1 wraps round in 32
// bits to -2147483648. The program of comments alone checks that "--" is accepted before the file
// and that an empty screen prints no blank line.
INSTANTIATE_TEST_SUITE_P(
    Examples, FinishedRun,
    testing::Values(ScreenCase{{Example("worked_example.zy")}, "9\n"},
                    ScreenCase{{Example("exchange_both_ways.zy")}, "42\n"},
                    ScreenCase{{Example("fan_out.zy")}, "99\n"},
                    ScreenCase{{Example("sum_of_inputs.zy")}, "20\n"},
                    // --input wins over the file's input-data line, in either GNU form and place.
                    ScreenCase{{"--input", "10 20", Example("worked_example.zy")}, "32\n"},
                    ScreenCase{{Example("exchange_both_ways.zy"), "--input=-4"}, "-8\n"},
                    ScreenCase{{"--input", "$7FFFFFFF 1 0 0 0", Example("sum_of_inputs.zy")},
                               "-2147483648\n"},
                    ScreenCase{{"--", Fixture("comments_only.zy")}, ""}));

TEST(ZyntRun, WarningsGoToStandardErrorAndTheRunGoesOn) {
    const Result r = RunZynt({Fixture("load_and_translate_warnings.zy")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "1\n");
    // Both warnings are compared as one string, so their order counts too: the wrong unit number
    // comes before the replaced I0.
    EXPECT_EQ(r.err,
              "предупреждение:\nОшибка в номере ПУ!\nБудет загружено в ПУ0!!!\n"
              "предупреждение:\nI0 заменено на I\n");
}

// The program writes, then waits for ever for ПУ1, which has no program: the
// line still comes out, and the run stops at the tick from which nothing moves.
TEST(ZyntRun, DeadlockStopsTheRunAfterItsOutput) {
    // The limit is far beyond tick 5, so it cannot be what ends the run. It is also above
    // 2147483647, so a limit kept in a signed 32-bit number would not pass here.
    const Result r = RunZynt({"--max-ticks", "4000000000", Fixture("writes_then_waits.zy")});
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.out, "1\n");
    EXPECT_EQ(r.err,
              "Взаимная блокировка на такте 5:\n"
              "ПУ0 ждёт ПУ1 (адрес 2, команда I1): у ПУ1 нет программы.\n");
}

// --- Failures and their exit statuses ---

struct ErrorCase {
    std::vector<std::string> args;
    // 1 is a program that does not translate, 2 an error while running, 3 the tick limit, 4 a
    // deadlock and 66 a file that cannot be read. BadUsage covers 64.
    int status;
    // What was printed before the failure stays on standard output: read_past_input.zy prints 5
    // and only then runs out of input, while the input 5a fails at the first read and prints
    // nothing.
    std::string out;
    std::string err;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << Shown(c.args);
}

class FailedRun : public testing::TestWithParam<ErrorCase> {};

TEST_P(FailedRun, ReportsOnStandardError) {
    const Result r = RunZynt(GetParam().args);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_EQ(r.out, GetParam().out);
    EXPECT_EQ(r.err, GetParam().err);
}

// A missing file and a folder given as the file share status 66 and differ only in the last line
// of the message. The path in the message is expected exactly as it was passed, so both sides are
// built from the same macro.
INSTANTIATE_TEST_SUITE_P(
    Boxes, FailedRun,
    testing::Values(
        ErrorCase{{Fixture("console_command_in_worker.zy")},
                  1,
                  "",
                  "ошибка:\nОшибка в программе:\nкоманда недопустима для этого ПУ\n"
                  "ПУ3, строка 1: R\n"},
        // The file is Windows-1251; the box comes out in UTF-8.
        ErrorCase{{Fixture("cyrillic_lookalike_command.zy")},
                  1,
                  "",
                  "ошибка:\nОшибка в программе:\nнеопознана команда\nПУ0, строка 0: М0\n"},
        ErrorCase{
            {Fixture("read_past_input.zy")}, 2, "5\n", "ошибка:\nНет данных в строке ввода!!!\n"},
        ErrorCase{{"--input", "5a", Fixture("read_past_input.zy")},
                  2,
                  "",
                  "ошибка:\nНеверное число в строке ввода 5a!!!\n"},
        ErrorCase{{Fixture("both_sides_send.zy")},
                  4,
                  "",
                  "Взаимная блокировка на такте 3:\n"
                  "ПУ0 ждёт ПУ2 (адрес 0, команда O2): ПУ2 тоже передаёт по этой линии "
                  "(команда O), и принять некому.\n"
                  "ПУ2 ждёт ПУ0 (адрес 0, команда O): ПУ0 тоже передаёт по этой линии "
                  "(команда O2), и принять некому.\n"},
        // The limit comes first: the machine would stand still only after tick 3.
        ErrorCase{{"--max-ticks", "2", Fixture("both_sides_send.zy")},
                  3,
                  "",
                  "Предел тактов достигнут (2), выполнение не завершено:\n"
                  "ПУ0 ждёт на команде O2, адрес 0\nПУ2 ждёт на команде O, адрес 0\n"},
        ErrorCase{{"--max-ticks", "4", Example("worked_example.zy")},
                  3,
                  "",
                  "Предел тактов достигнут (4), выполнение не завершено:\n"
                  "ПУ0 ждёт на команде O1, адрес 1\nПУ1 ждёт на команде i, адрес 0\n"
                  "ПУ2 ждёт на команде i, адрес 0\n"},
        ErrorCase{{"--max-ticks=1", Example("sum_of_inputs.zy")},
                  3,
                  "",
                  "Предел тактов достигнут (1), выполнение не завершено:\n"
                  "ПУ0 выполняет команду R, адрес 0\n"},
        ErrorCase{{Fixture("no_such_file.zy")},
                  66,
                  "",
                  "ошибка:\nНе удаётся прочитать файл \"" + Fixture("no_such_file.zy") +
                      "\".\nФайл не найден.\n"},
        ErrorCase{{ZYNT_FIXTURES},
                  66,
                  "",
                  "ошибка:\nНе удаётся прочитать файл \"" ZYNT_FIXTURES
                  "\".\nЭто папка, а не файл.\n"}));

// The parameter is the bare argument list, which GoogleTest can print by itself, so no PrintTo is
// needed.
class BadUsage : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadUsage, ExitsWith64AndAUsageLine) {
    const Result r = RunZynt(GetParam());
    EXPECT_EQ(r.status, 64);
    EXPECT_EQ(r.out, "");
    const std::vector<std::string> lines = Lines(r.err);
    // ASSERT rather than EXPECT, because the next checks index the lines and must not run when
    // there are fewer.
    ASSERT_EQ(lines.size(), 3u) << r.err;
    // Only the prefix is checked, since the rest of the line depends on which argument was wrong.
    EXPECT_TRUE(lines[0].starts_with("zynt-run: ")) << lines[0];
    EXPECT_EQ(lines[1], "Использование: zynt-run [КЛЮЧ]... ФАЙЛ");
}

// The limits refused are zero, a number with a letter after it, a negative one, and one of twenty
// digits, which is above the largest unsigned 64-bit value, 18446744073709551615. The last case
// ends with --input, so no value is left for it to take.
INSTANTIATE_TEST_SUITE_P(
    Arguments, BadUsage,
    testing::Values(std::vector<std::string>{}, std::vector<std::string>{"a.zy", "b.zy"},
                    std::vector<std::string>{"--bogus", "a.zy"},
                    std::vector<std::string>{"-j", "a.zy"},
                    std::vector<std::string>{"--max-ticks", "0", "a.zy"},
                    std::vector<std::string>{"--max-ticks", "12x", "a.zy"},
                    std::vector<std::string>{"--max-ticks=-5", "a.zy"},
                    std::vector<std::string>{"--max-ticks", "99999999999999999999", "a.zy"},
                    std::vector<std::string>{"--json=yes", "a.zy"},
                    std::vector<std::string>{"a.zy", "--input"}));

TEST(ZyntRun, HelpAndVersionGoToStandardOutput) {
    const Result help = RunZynt({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Использование: zynt-run [КЛЮЧ]... ФАЙЛ\n"));
    // The option is streamed into the message because the loop would otherwise not tell which one
    // the help lacks.
    for (const char* option : {"--input", "--max-ticks", "--json", "--trace", "--version"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    // The file name after --version is not opened or complained about: the status is 0 and
    // standard error stays empty.
    const Result version = RunZynt({"--version", "ignored.zy"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "zynt-run (ZYNT) " ZYNT_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

// --- The JSON state ---

json JsonOf(const Result& r) {
    const std::vector<std::string> lines = Lines(r.out);
    // ASSERT cannot be used in a function that returns a value, so a wrong line count is recorded
    // here and the function goes on.
    EXPECT_EQ(lines.size(), 1u) << r.out;
    // Calling back() on an empty vector is undefined, hence the null value for no output. Text
    // that is not JSON makes parse throw, which fails the test.
    return lines.empty() ? json() : json::parse(lines.back());
}

TEST(ZyntRunJson, StateAfterAFinishedRunIncludesTheEndOfRunRule) {
    const Result r = RunZynt({"--json", Example("worked_example.zy")});
    EXPECT_EQ(r.status, 0);
    const json s = JsonOf(r);
    EXPECT_EQ(s["finished"], true);
    EXPECT_EQ(s["error"], "");
    EXPECT_EQ(s["clock"], 16);
    EXPECT_EQ(s["deadlock"], nullptr);
    EXPECT_EQ(s["screen"], json::array({"9"}));
    EXPECT_EQ(s["input_rest"], "");
    // The sizes are asserted before the indexing below. Links are counted from ПУ1, so links[0]
    // joins ПУ0 with ПУ1 and links[1] joins it with ПУ2.
    ASSERT_EQ(s["units"].size(), 10u);
    ASSERT_EQ(s["links"].size(), 9u);
    // The whole object is compared, so a new or missing field fails, while the order of the keys
    // does not matter. ПУ0 is busy for the full 16 ticks of the clock; ПУ1 below stops counting at
    // 12.
    EXPECT_EQ(s["units"][0], json::parse(R"({"pc":7,"acc":9,"mem":0,"in":5,"out":9,"ticks":16,
        "commands":7,"light":"silver","command":""})"));
    EXPECT_EQ(s["units"][1], json::parse(R"({"pc":3,"acc":4,"mem":0,"in":3,"out":4,"ticks":12,
        "commands":3,"light":"silver","command":""})"));
    // ПУ2 received 4 and made 5 of it; with the 4 from ПУ1 this gives the 9 on the screen.
    EXPECT_EQ(s["units"][2]["acc"], 5);
    EXPECT_EQ(s["units"][2]["in"], 4);
    // After the run no link may keep a raised signal or a text from its last exchange.
    for (const json& link : s["links"]) {
        EXPECT_EQ(link, json::parse(R"({"out0":false,"in0":false,"out":false,"in":false,
            "out_flag0":0,"in_flag0":0,"text":""})"));
    }
}

// Cut off in the middle of the exchange on link 1: ПУ0's "O1" starts in tick 3.
struct MidExchangeCase {
    // Used twice: as the --max-ticks value and as the clock expected in the state.
    int ticks;
    json link1;
};

void PrintTo(const MidExchangeCase& c, std::ostream* os) {
    *os << c.ticks << " ticks";
}

class ZyntRunMidExchange : public testing::TestWithParam<MidExchangeCase> {};

TEST_P(ZyntRunMidExchange, ShowsTheLinkAsTheTickLeftIt) {
    const Result r = RunZynt(
        {"--json", "--max-ticks", std::to_string(GetParam().ticks), Example("worked_example.zy")});
    // Reaching the limit is still status 3 with --json, and the state is printed all the same.
    EXPECT_EQ(r.status, 3);
    const json s = JsonOf(r);
    EXPECT_EQ(s["finished"], false);
    EXPECT_EQ(s["clock"], GetParam().ticks);
    // ПУ0 has read the 3 together with the space after it, so only the second number is left.
    EXPECT_EQ(s["input_rest"], "4 ");
    EXPECT_EQ(s["units"][0]["light"], "yellow");
    EXPECT_EQ(s["units"][0]["command"], "O1");
    EXPECT_EQ(s["units"][0]["out"], 3);
    EXPECT_EQ(s["units"][1]["command"], "i");
    EXPECT_EQ(s["units"][3]["light"], "silver");
    EXPECT_EQ(s["links"][0], GetParam().link1);
    // The exchange with ПУ2 has not begun, so its link must be untouched by the one on link 1.
    EXPECT_EQ(s["links"][1]["out0"], false);
}

// In tick 3 ПУ0 raises out0 and out_flag0 is 1. In tick 4 ПУ1 answers: in goes up and in_flag0
// becomes 1, while out_flag0 falls back to 0 and out0 stays raised.
INSTANTIATE_TEST_SUITE_P(
    WorkedExample, ZyntRunMidExchange,
    testing::Values(MidExchangeCase{3, json::parse(R"({"out0":true,"in0":false,"out":false,
                        "in":false,"out_flag0":1,"in_flag0":0,"text":"ПУ0: данные готовы"})")},
                    MidExchangeCase{4, json::parse(R"({"out0":true,"in0":false,"out":false,
                        "in":true,"out_flag0":0,"in_flag0":1,"text":"ПУ1: данные приняты"})")}));

TEST(ZyntRunJson, RunTimeErrorLeavesTheReadPending) {
    const Result r = RunZynt({"--json", Fixture("read_past_input.zy")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "ошибка:\nНет данных в строке ввода!!!\n");
    const json s = JsonOf(r);
    // finished is true after a run-time error as well, so a reader must look at error to tell a
    // failed run from a good one.
    EXPECT_EQ(s["finished"], true);
    EXPECT_EQ(s["error"], "Нет данных в строке ввода!!!");
    EXPECT_EQ(s["screen"], json::array({"5"}));
    EXPECT_EQ(s["units"][0]["pc"], 2);
    EXPECT_EQ(s["units"][0]["acc"], 5);
    EXPECT_EQ(s["units"][0]["light"], "silver");
    EXPECT_EQ(s["units"][0]["command"], "");
}

TEST(ZyntRunJson, TranslationErrorGivesTheStateWithoutARun) {
    const Result r = RunZynt({"--json", Fixture("cyrillic_lookalike_command.zy")});
    EXPECT_EQ(r.status, 1);
    const json s = JsonOf(r);
    EXPECT_EQ(s["finished"], false);
    // Only the message itself is given here, without the heading and the place that standard error
    // shows around it.
    EXPECT_EQ(s["error"], "неопознана команда");
    EXPECT_EQ(s["clock"], 0);
}

// JSON text must be valid UTF-8, and the bytes FF and FE never occur in it. Each becomes one
// U+FFFD, so two are expected both in the error and in the rest of the input.
TEST(ZyntRunJson, InvalidUtf8InTheInputLineBecomesReplacementCharacters) {
    const Result r = RunZynt({"--json", "--input", "\xff\xfe", Fixture("read_past_input.zy")});
    EXPECT_EQ(r.status, 2);
    const json s = JsonOf(r);
    EXPECT_EQ(s["error"], "Неверное число в строке ввода \uFFFD\uFFFD!!!");
    // The number that could not be read is not consumed: it stays in the input line.
    EXPECT_EQ(s["input_rest"], "\uFFFD\uFFFD");
}

TEST(ZyntRunJson, TraceGivesOneStatePerTickThenTheFinalOne) {
    const Result r = RunZynt({"--trace", Example("worked_example.zy")});
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> lines = Lines(r.out);
    // 16 ticks give 16 lines, and the final state adds one more.
    ASSERT_EQ(lines.size(), 17u);
    // Writing i + 1 < size() leaves out the final line and cannot wrap below zero, as size() - 1
    // would for an empty vector.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const json s = json::parse(lines[i]);
        EXPECT_EQ(s["clock"], i + 1);
        EXPECT_EQ(s["finished"], i + 1 == 16);
        // The 9 is printed only in the last tick, so the screen is empty in the 15 states before
        // it.
        EXPECT_EQ(s["screen"].size(), i + 1 == 16 ? 1u : 0u);
    }
    // The final state repeats that of tick 16, which is at index 15.
    EXPECT_EQ(lines.back(), lines[15]);
}

TEST(ZyntRunJson, TraceStopsAtTheTickLimit) {
    const Result r = RunZynt({"--trace", "--max-ticks", "2", Fixture("both_sides_send.zy")});
    EXPECT_EQ(r.status, 3);
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u);
    const json last = json::parse(lines.back());
    EXPECT_EQ(last["clock"], 2);
    // out0 is the signal of ПУ0 and out that of the other unit. Both are raised, which is the
    // clash that leads to the deadlock in tick 3.
    EXPECT_EQ(last["links"][1]["out0"], true);
    EXPECT_EQ(last["links"][1]["out"], true);
    EXPECT_EQ(last["links"][1]["text"], "ПУ2: данные готовы");
    EXPECT_EQ(last["deadlock"], nullptr);
}

TEST(ZyntRunJson, TraceStopsAtTheDeadlock) {
    const Result r = RunZynt({"--trace", Fixture("both_sides_send.zy")});
    EXPECT_EQ(r.status, 4);
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 4u);
    // The deadlock appears only in the state of the tick that finds it: the line for tick 2 still
    // has null, the one for tick 3 has the report.
    EXPECT_EQ(json::parse(lines[1])["deadlock"], nullptr);
    EXPECT_EQ(json::parse(lines[2])["deadlock"]["tick"], 3);
    EXPECT_EQ(lines[3], lines[2]);
}

TEST(ZyntRunJson, DeadlockNamesEveryWaitingUnit) {
    const Result r = RunZynt({"--json", Fixture("both_sides_send.zy")});
    EXPECT_EQ(r.status, 4);
    const json s = JsonOf(r);
    EXPECT_EQ(s["finished"], false);
    EXPECT_EQ(s["clock"], 3);
    // The units come in order of number, each naming the other as partner, and each reason is the
    // same sentence that standard error prints without --json.
    EXPECT_EQ(s["deadlock"], json::parse(R"({"tick": 3, "waits": [
        {"unit": 0, "address": 0, "command": "O2", "partner": 2, "reason":
         "ПУ0 ждёт ПУ2 (адрес 0, команда O2): ПУ2 тоже передаёт по этой линии (команда O), и принять некому."},
        {"unit": 2, "address": 0, "command": "O", "partner": 0, "reason":
         "ПУ2 ждёт ПУ0 (адрес 0, команда O): ПУ0 тоже передаёт по этой линии (команда O2), и принять некому."}
        ]})"));
}

}  // namespace
