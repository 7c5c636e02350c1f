// End-to-end grading with the built zynt-run program: cases files, a
// reference, the four reports, parallel jobs and the exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "grading_fixture.h"
#include "zynt_run_process.h"

namespace {

using namespace zynt_run_process;
using namespace grading_fixture;
using nlohmann::json;
namespace fs = std::filesystem;

const std::string kDeadlockReasons =
    "Взаимная блокировка на такте 18:\n"
    "ПУ0 ждёт ПУ3 (адрес 5, команда O3): ПУ3 тоже передаёт по этой линии (команда O), и "
    "принять некому.\n"
    "ПУ1 ждёт ПУ0 (адрес 7, команда O): ПУ0 сам ждёт ПУ3 (команда O3).\n"
    "ПУ2 ждёт ПУ0 (адрес 7, команда O): ПУ0 сам ждёт ПУ3 (команда O3).\n"
    "ПУ3 ждёт ПУ0 (адрес 6, команда O): ПУ0 тоже передаёт по этой линии (команда O3), и "
    "принять некому.";
const std::string kGradingUsage = "Использование: zynt-run --cases СЛУЧАИ [КЛЮЧ]... ФАЙЛ...";

// A folder of its own for the files a test writes.
class Grading : public FilesFolder {
protected:
    Grading() : FilesFolder("zynt_grading_") {}
};

// RFC 4180: fields separated by commas, quoted when they hold a comma, quote
// or line end, quotes inside doubled.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted && c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
            rows.back().back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == ',') {
            rows.back().emplace_back();
        } else if (!quoted && c == '\n') {
            rows.emplace_back(1);
        } else {
            rows.back().back() += c;
        }
    }
    EXPECT_FALSE(quoted) << "unterminated quoted field";
    if (rows.back() == std::vector<std::string>(1)) rows.pop_back();  // the last line end
    return rows;
}

json JsonReport(std::vector<std::string> args, int status) {
    args.insert(args.begin(), {"--report", "json"});
    const Result r = RunZynt(std::move(args));
    EXPECT_EQ(r.status, status) << r.err;
    return json::parse(r.out, nullptr, false);
}

// --- The examples: every report ---

TEST_F(Grading, TextReportOfTheExamplesIsTheOneInTheReadme) {
    const Result r = RunProgram(ZYNT_RUN,
                                {"--cases", "cases.txt", "--reference", "reference.zy",
                                 "student_right.zy", "student_wrong.zy", "student_deadlock.zy"},
                                kGrading.c_str());
    EXPECT_EQ(r.status, 5);
    EXPECT_EQ(r.err, "");
    const std::string shown = ReadFile(kGrading + "/report.txt");
    EXPECT_EQ(r.out, shown);
    EXPECT_NE(ReadFile(ZYNT_SOURCE "/README.md").find(shown), std::string::npos)
        << "README.md does not show examples/grading/report.txt";
}

TEST_F(Grading, CsvParsesBackOneRowPerFileAndCase) {
    const Result r = RunZynt({"--cases", kCases, "--report", "csv", kRight, kWrong, kDeadlock});
    EXPECT_EQ(r.status, 5);
    const auto rows = ParseCsv(r.out);
    ASSERT_EQ(rows.size(), 1u + 3 * 5);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"file", "case", "input", "passed", "expected",
                                                 "got", "ticks", "reference_ticks", "message",
                                                 "first_wrong_position", "first_wrong_tick",
                                                 "reference_right_tick", "tick_target"}));
    for (const auto& row : rows) ASSERT_EQ(row.size(), 13u);
    EXPECT_EQ(rows[4],
              (std::vector<std::string>{kRight, "hex", "$10 0x20 -1", "true", "513 1025 -31",
                                        "513 1025 -31", "30", "", "", "", "", "", ""}));
    EXPECT_EQ(rows[5], (std::vector<std::string>{kRight, "мало чисел", "1 2", "true", "ошибка",
                                                 "33 65 ошибка", "21", "", "", "", "", "", ""}));
    EXPECT_EQ(rows[6], (std::vector<std::string>{
                           kWrong, "пример", "3 4 5", "false", "97 129 161", "129 97 161", "29", "",
                           "ожидалось 97 129 161, на экране 129 97 161", "1", "21", "", ""}));
    EXPECT_EQ(rows[7][3], "true");  // "0 0 0": the order of equal answers does not matter
    // The reason a deadlocked case fails runs over several lines within its field.
    EXPECT_EQ(rows[11][0], kDeadlock);
    EXPECT_EQ(rows[11][3], "false");
    EXPECT_NE(rows[11][8].find('\n'), std::string::npos) << rows[11][8];
    EXPECT_EQ(rows[15][3], "true");
}

std::string XPath(const std::string& file, const std::string& expression) {
    const Result r = RunProgram(XMLLINT, {"--xpath", "string(" + expression + ")", file});
    EXPECT_EQ(r.status, 0) << expression << ": " << r.err;
    return r.out.substr(0, r.out.find_last_not_of('\n') + 1);
}

TEST_F(Grading, JunitIsWellFormedXmlWithTheRightCounts) {
    const std::string report = (dir / "report.xml").string();
    const Result r = RunZynt(
        {"--cases", kCases, "--report", "junit", "--out", report, kRight, kWrong, kDeadlock});
    EXPECT_EQ(r.status, 5);
    EXPECT_EQ(r.out, "");
    const Result lint = RunProgram(XMLLINT, {"--noout", report});
    ASSERT_EQ(lint.status, 0) << lint.err;
    EXPECT_EQ(XPath(report, "/testsuites/@tests"), "15");
    EXPECT_EQ(XPath(report, "/testsuites/@failures"), "7");
    EXPECT_EQ(XPath(report, "/testsuites/@errors"), "0");
    EXPECT_EQ(XPath(report, "count(//testsuite)"), "3");
    EXPECT_EQ(XPath(report, "count(//testcase)"), "15");
    EXPECT_EQ(XPath(report, "count(//failure)"), "7");
    const std::string wrong = "//testsuite[@name='" + kWrong + "']";
    EXPECT_EQ(XPath(report, wrong + "/@failures"), "3");
    EXPECT_EQ(XPath(report, wrong + "/testcase[@name='минусы']/failure/@message"),
              "ожидалось -31 -63 -95, на экране -63 -31 -95");
    EXPECT_EQ(XPath(report, wrong + "/testcase[@name='нули']/failure/@message"), "");
    EXPECT_EQ(XPath(report, "//testsuite[@name='" + kRight + "']/@failures"), "0");
}

TEST_F(Grading, JsonHasOneObjectPerFileAndCase) {
    const json report = JsonReport({"--cases", kCases, kWrong, kRight}, 5);
    ASSERT_TRUE(report.is_array());
    ASSERT_EQ(report.size(), 10u);
    EXPECT_EQ(report[0], json::parse(R"({"file":")" + kWrong + R"(","case":"пример",
        "input":"3 4 5","passed":false,"expected":"97 129 161","got":"129 97 161","ticks":29,
        "reference_ticks":null,"message":"ожидалось 97 129 161, на экране 129 97 161",
        "first_wrong_position":1,"first_wrong_tick":21,"reference_right_tick":null,
        "tick_target":null})"));
    for (int i = 5; i < 10; ++i) {
        EXPECT_EQ(report[i]["file"], kRight);
        EXPECT_EQ(report[i]["passed"], true) << report[i];
        EXPECT_EQ(report[i]["message"], "");
    }
}

// --- One case, one file: how a run is judged ---

struct Verdict {
    std::string file;
    std::string caseLine;
    bool passed;
    std::string got;
    std::string message;
    std::string maxTicks = "50";
};

void PrintTo(const Verdict& v, std::ostream* os) {
    *os << fs::path(v.file).filename().string() << " on " << v.caseLine;
}

class CaseVerdict : public testing::WithParamInterface<Verdict>, public Grading {};

TEST_P(CaseVerdict, ComparesTheScreenOrTheError) {
    const Verdict& v = GetParam();
    const std::string cases = write("cases.txt", v.caseLine + "\n");
    const json report =
        JsonReport({"--cases", cases, "--max-ticks", v.maxTicks, v.file}, v.passed ? 0 : 5);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0]["passed"], v.passed);
    EXPECT_EQ(report[0]["got"], v.got);
    EXPECT_EQ(report[0]["message"], v.message);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CaseVerdict,
    testing::Values(Verdict{kRight, "3 4 5 -> 97 129 161", true, "97 129 161", ""},
                    // Numbers in either part in any syntax the machine reads.
                    Verdict{kRight, "$3 0x4 +5 -> $61 0X81 0xA1", true, "97 129 161", ""},
                    Verdict{kRight, "-1 0 $FFFFFFFF -> -31 1 $FFFFFFE1", true, "-31 1 -31", ""},
                    Verdict{kRight, "3 4 5 -> 97 129", false, "97 129 161",
                            "ожидалось 97 129, на экране 97 129 161"},
                    Verdict{kRight, "3 4 5 -> ошибка", false, "97 129 161",
                            "ожидалась ошибка, а выполнение завершено, на экране 97 129 161"},
                    Verdict{kRight, "1 2 -> ошибка", true, "33 65 ошибка", ""},
                    Verdict{kRight, "1 2 -> 33 65 97", false, "33 65 ошибка",
                            "ошибка при выполнении: Нет данных в строке ввода!!!"},
                    Verdict{kRight, "1 2 x -> 33 65 97", false, "33 65 ошибка",
                            "ошибка при выполнении: Неверное число в строке ввода x!!!"},
                    Verdict{
                        ZYNT_FIXTURES "/console_command_in_worker.zy", "1 -> 1", false, "",
                        "Ошибка в программе:\nкоманда недопустима для этого ПУ\nПУ3, строка 1: R"},
                    Verdict{kDeadlock, "3 4 5 -> 97 129 161", false, "", kDeadlockReasons},
                    // A run still going at the tick limit; a run cannot go on for ever otherwise.
                    Verdict{kRight, "3 4 5 -> 97 129 161", false, "97",
                            "Предел тактов достигнут (10), выполнение не завершено:\n"
                            "ПУ0 выполняет команду R, адрес 8",
                            "10"}));

TEST_F(Grading, EveryCaseRunsOnAFreshMachineWithItsOwnInput) {
    // Adds one to the memory cell and writes it: 1 on a fresh machine, more
    // on one that an earlier case left behind. The file's own input is 5.
    const std::string student = write("counter.zy", ">D\n5\n>P0\nMR\n1\nMW\nW\nR\nW\n");
    const std::string cases = write("cases.txt", "7 -> 1 7\n8 -> 1 8\n9 -> 1 9\n");
    for (const char* jobs : {"1", "2"}) {
        const json report = JsonReport({"--cases", cases, "--jobs", jobs, student, student}, 0);
        ASSERT_EQ(report.size(), 6u);
        for (const json& row : report) EXPECT_EQ(row["passed"], true) << row;
    }
}

TEST_F(Grading, CasesFileWithByteOrderMarkCrLfAndIndentedLines) {
    const std::string cases =
        write("cases.txt",
              "\xEF\xBB\xBFпервый: 3 4 5 -> 97 129 161\r\n  # отступ\r\n\t0 0 0 -> 1 1 1\r\n");
    const json report = JsonReport({"--cases", cases, kRight}, 0);
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0]["case"], "первый");
    EXPECT_EQ(report[1]["case"], "2");
    EXPECT_EQ(report[1]["input"], "0 0 0");
}

TEST_F(Grading, CasesFileInWindows1251IsReadAsSuch) {
    // "первый: …" and "второй: 1 2 -> ошибка" as the program editor saves them.
    const std::string cases = write("cases.txt",
                                    "\xEF\xE5\xF0\xE2\xFB\xE9: 3 4 5 -> 97 129 161\r\n"
                                    "\xE2\xF2\xEE\xF0\xEE\xE9: 1 2 -> \xEE\xF8\xE8\xE1\xEA\xE0\r\n");
    const json report = JsonReport({"--cases", cases, kRight}, 0);
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report[0]["case"], "первый");
    EXPECT_EQ(report[0]["passed"], true);
    EXPECT_EQ(report[1]["case"], "второй");
    EXPECT_EQ(report[1]["expected"], "ошибка");
    EXPECT_EQ(report[1]["passed"], true);
}

// --- The reference ---

TEST_F(Grading, ReferenceSuppliesTheExpectationsAndTheTicksToCompare) {
    const std::string cases = write("cases.txt", "3 4 5 ->\nнули: 0 0 0 -> 1 1 1\nмало: 1 2 ->\n");
    const json report = JsonReport({"--cases", cases, "--reference", kReference, kRight}, 0);
    ASSERT_EQ(report.size(), 3u);
    EXPECT_EQ(report[0]["expected"], "97 129 161");
    EXPECT_EQ(report[0]["reference_ticks"], 27);
    EXPECT_EQ(report[0]["ticks"], 30);
    EXPECT_EQ(report[2]["expected"], "ошибка");
    EXPECT_EQ(report[2]["reference_ticks"], 11);

    const Result text =
        RunProgram(ZYNT_RUN, {"--cases", cases, "--reference", "reference.zy", "student_right.zy"},
                   kGrading.c_str());
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out,
              "Файл              1           нули        мало\n"
              "эталон            27          27          11\n"
              "student_right.zy  ✓ 30 ×1.11  ✓ 30 ×1.11  ✓ 21 ×1.91\n"
              "\n"
              "Прошли: 1, не прошли: 0\n");
}

struct SetupError {
    std::string name;
    std::string cases;
    std::string reference;
    int status;
    std::string err;  // standard error, with CASES for the cases file's path
};

void PrintTo(const SetupError& e, std::ostream* os) {
    *os << e.name;
}

class BadSetup : public testing::WithParamInterface<SetupError>, public Grading {};

// Nothing is graded: a student file that does not exist does not show.
TEST_P(BadSetup, StopsBeforeGradingWithTheLineAtFault) {
    const SetupError& e = GetParam();
    const std::string cases = write("cases.txt", e.cases);
    std::vector<std::string> args{"--cases", cases};
    if (!e.reference.empty()) args.insert(args.end(), {"--reference", e.reference});
    args.insert(args.end(), {"--max-ticks", "100", kRight, (dir / "missing.zy").string()});
    const Result r = RunZynt(args);
    EXPECT_EQ(r.status, e.status);
    EXPECT_EQ(r.out, "");
    std::string err = e.err;
    if (const auto at = err.find("CASES"); at != std::string::npos) err.replace(at, 5, cases);
    EXPECT_EQ(r.err, err);
}

INSTANTIATE_TEST_SUITE_P(
    CasesAndReference, BadSetup,
    testing::Values(
        SetupError{"NoArrow", "3 4 5 -> 97 129 161\n3 4 5 97\n", "", 64,
                   "zynt-run: CASES, строка 2: нет «->» между входом и ожидаемым выводом\n"},
        SetupError{"NotANumber", "# x\n\n1 2 3 -> 33 9a\n", "", 64,
                   "zynt-run: CASES, строка 3: не число: 9a\n"},
        SetupError{"NumberTooBig", "1 -> $100000000\n", "", 64,
                   "zynt-run: CASES, строка 1: не число: $100000000\n"},
        SetupError{"ErrorWithNumbers", "1 -> 1\n1 -> ошибка 5\n", "", 64,
                   "zynt-run: CASES, строка 2: «ошибка» пишется после «->» одна, без чисел\n"},
        SetupError{"NothingExpectedWithoutReference", "a: 1 ->\n", "", 64,
                   "zynt-run: CASES, строка 1: после «->» нет ожидаемого вывода, а эталон "
                   "(--reference) не указан\n"},
        SetupError{"BadWeight", "a: 1 -> 1\nb (вес 1.5): 1 -> 1\n", "", 64,
                   "zynt-run: CASES, строка 2: вес случая пишется «(вес N)», N — целое от 0 "
                   "до 1000\n"},
        SetupError{"NoCases", "# только комментарий\n\n", "", 64,
                   "zynt-run: CASES: в файле нет ни одного случая\n"},
        SetupError{"ReferenceDisagrees", "# x\nпример: 3 4 5 -> 97 129 160\n", kReference, 64,
                   "zynt-run: случай «пример» (CASES, строка 2): ожидается «97 129 160», а "
                   "эталон даёт «97 129 161»\n"},
        SetupError{"ReferenceDoesNotFinish", "3 4 5 ->\n", kDeadlock, 64,
                   "zynt-run: эталон не завершил случай «1» (CASES, строка 1):\n" +
                       kDeadlockReasons + "\n"},
        SetupError{"ReferenceDoesNotTranslate", "1 ->\n",
                   ZYNT_FIXTURES "/console_command_in_worker.zy", 64,
                   "zynt-run: эталон не проходит проверку:\nОшибка в программе:\n"
                   "команда недопустима для этого ПУ\nПУ3, строка 1: R\n"},
        SetupError{"ReferenceUnreadable", "1 ->\n", ZYNT_FIXTURES "/no_such_file.zy", 66,
                   "ошибка:\nНе удаётся прочитать файл \"" ZYNT_FIXTURES
                   "/no_such_file.zy\".\nФайл не найден.\n"}),
    [](const auto& info) { return info.param.name; });

TEST_F(Grading, UnreadableCasesFileIsBadUsage) {
    const std::string cases = (dir / "none.txt").string();
    const Result r = RunZynt({"--cases", cases, kRight});
    EXPECT_EQ(r.status, 64);
    EXPECT_EQ(r.err, "zynt-run: Не удаётся прочитать файл \"" + cases + "\".\nФайл не найден.\n");
}

// --- Many files ---

TEST_F(Grading, OneOrFourJobsGiveTheSameReportInArgumentOrder) {
    std::vector<std::string> files;
    for (int i = 0; i < 12; ++i) {
        files.insert(files.end(), {kWrong, kRight, kDeadlock});
        if (i % 4 == 0) files.push_back((dir / ("missing" + std::to_string(i) + ".zy")).string());
    }
    for (const char* format : {"text", "csv", "json", "junit"}) {
        std::vector<std::string> args{"--cases", kCases, "--max-ticks", "3000", "--report", format};
        args.insert(args.end(), files.begin(), files.end());
        std::vector<std::string> one = args, four = args;
        one.insert(one.begin(), {"--jobs", "1"});
        four.insert(four.begin(), {"--jobs=4"});
        const Result a = RunZynt(one);
        const Result b = RunZynt(four);
        EXPECT_EQ(a.status, 66) << format;
        EXPECT_EQ(b.status, 66) << format;
        EXPECT_EQ(a.out, b.out) << format;
        EXPECT_EQ(a.err, b.err) << format;
    }
    const json report =
        JsonReport({"--cases", kCases, "--jobs", "4", "--max-ticks", "3000", kWrong, kRight}, 5);
    ASSERT_EQ(report.size(), 10u);
    EXPECT_EQ(report[4]["file"], kWrong);
    EXPECT_EQ(report[5]["file"], kRight);
}

TEST_F(Grading, MissingStudentFileAmongGoodOnes) {
    const Result r = RunProgram(
        ZYNT_RUN, {"--cases", kCases, "student_right.zy", "missing.zy", "student_right.zy"},
        kGrading.c_str());
    EXPECT_EQ(r.status, 66);
    EXPECT_EQ(r.err, "ошибка:\nНе удаётся прочитать файл \"missing.zy\".\nФайл не найден.\n");
    EXPECT_EQ(r.out,
              "Файл              пример  нули  минусы  hex   мало чисел\n"
              "student_right.zy  ✓ 30    ✓ 30  ✓ 30    ✓ 30  ✓ 21\n"
              "missing.zy        ✗       ✗     ✗       ✗     ✗\n"
              "student_right.zy  ✓ 30    ✓ 30  ✓ 30    ✓ 30  ✓ 21\n"
              "\n"
              "missing.zy: Не удаётся прочитать файл \"missing.zy\".\n"
              "  Файл не найден.\n"
              "\n"
              "Прошли: 2, не прошли: 1\n");

    const std::string missing = (dir / "missing.zy").string();
    const std::string report = (dir / "report.xml").string();
    RunZynt({"--cases", kCases, "--report", "junit", "--out", report, kRight, missing});
    EXPECT_EQ(XPath(report, "/testsuites/@errors"), "5");
    EXPECT_EQ(XPath(report, "/testsuites/@failures"), "0");
}

TEST_F(Grading, AllPassedExitsZeroAndAnUnwritableReportStopsFirst) {
    const Result passed = RunZynt({"--cases", kCases, "--out", (dir / "r.txt").string(), kRight});
    EXPECT_EQ(passed.status, 0);
    EXPECT_EQ(passed.out, "");
    EXPECT_TRUE(ReadFile(dir / "r.txt").ends_with("\nПрошли: 1, не прошли: 0\n"));

    const std::string unwritable = (dir / "no" / "r.txt").string();
    const Result r = RunZynt({"--cases", kCases, "--out", unwritable, kRight});
    EXPECT_EQ(r.status, 73);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "zynt-run: не удаётся записать отчёт в файл \"" + unwritable + "\"\n");
}

// --- The command line ---

struct UsageCase {
    std::vector<std::string> args;
    std::string error;
    std::string usage;
};

void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << Shown(c.args);
}

class GradingUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(GradingUsage, ExitsWith64AndTheRightUsageLine) {
    const Result r = RunZynt(GetParam().args);
    EXPECT_EQ(r.status, 64);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "zynt-run: " + GetParam().error + "\n" + GetParam().usage +
                         "\nПодробнее: zynt-run --help\n");
}

const std::string kSingleUsage = "Использование: zynt-run [КЛЮЧ]... ФАЙЛ";

INSTANTIATE_TEST_SUITE_P(
    Arguments, GradingUsage,
    testing::Values(UsageCase{{"--cases", "c.txt"}, "не указан файл программы", kGradingUsage},
                    UsageCase{{"a.zy", "--cases"}, "ключу --cases нужно значение", kGradingUsage},
                    UsageCase{
                        {"--cases=", "a.zy"}, "--cases ждёт имя файла случаев", kGradingUsage},
                    UsageCase{{"--cases", "c.txt", "--input", "1", "a.zy"},
                              "ключ --input не сочетается с --cases",
                              kGradingUsage},
                    UsageCase{{"--json", "a.zy", "b.zy", "--cases=c.txt"},
                              "ключ --json не сочетается с --cases",
                              kGradingUsage},
                    UsageCase{{"--cases", "c.txt", "--report", "xml", "a.zy"},
                              "--report ждёт text, csv, json, junit, gradescope, vpl, "
                              "coderunner или classroom, а не \"xml\"",
                              kGradingUsage},
                    UsageCase{{"--cases", "c.txt", "--jobs", "0", "a.zy"},
                              "--jobs ждёт число потоков от 1 до 1024, а не \"0\"",
                              kGradingUsage},
                    UsageCase{{"--report", "csv", "a.zy"},
                              "ключ --report действует только вместе с --cases",
                              kSingleUsage},
                    UsageCase{{"--reference", "r.zy", "a.zy"},
                              "ключ --reference действует только вместе с --cases",
                              kSingleUsage},
                    UsageCase{{"--cases", "c.txt", "--points", "0", "a.zy"},
                              "--points ждёт число баллов от 1 до 1000000, а не \"0\"",
                              kGradingUsage},
                    UsageCase{{"--points", "10", "a.zy"},
                              "ключ --points действует только вместе с --cases",
                              kSingleUsage}));

TEST(GradingHelp, NamesTheOptionsAndTheFreshMachine) {
    const Result help = RunZynt({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* text : {"--cases", "--reference", "--jobs", "--report", "--out",
                             "регистры равны нулю", "-> ошибка", "5 какой-то случай", "(вес 3)"}) {
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
    }
}

}  // namespace
