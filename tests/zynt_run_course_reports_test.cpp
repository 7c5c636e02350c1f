// The reports that course systems read, checked field by field against what
// each system's description asks for, and the first difference and the tick
// target in the other reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <vector>

#include "grading_fixture.h"
#include "zynt_run_process.h"

namespace {

using namespace zynt_run_process;
using namespace grading_fixture;
using nlohmann::json;
namespace fs = std::filesystem;

const std::string kWrongDifference =
    "первое неверное число — №1: 129 вместо 97, выведено на такте 21; эталон вывел 97 на такте "
    "19";

class CourseReports : public FilesFolder {
protected:
    CourseReports() : FilesFolder("zynt_course_") {}
};

Result Report(const std::string& format, std::vector<std::string> files,
              std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--cases", kCases, "--reference", kReference, "--report", format};
    args.insert(args.end(), more.begin(), more.end());
    args.insert(args.end(), files.begin(), files.end());
    return RunZynt(args);
}

json JsonOf(const Result& r) {
    json parsed = json::parse(r.out, nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << r.out;
    return parsed;
}

double SumOf(const json& tests, const char* key) {
    return std::accumulate(tests.begin(), tests.end(), 0.0,
                           [&](double sum, const json& t) { return sum + t[key].get<double>(); });
}

// results.json: "score", and "tests" of "name", "score", "max_score",
// "status" (passed or failed), "output" and "visibility".
TEST_F(CourseReports, GradescopeResultsJson) {
    const Result r = Report("gradescope", {kWrong});
    EXPECT_EQ(r.status, 5);
    const json results = JsonOf(r);
    ASSERT_TRUE(results.is_object());
    EXPECT_EQ(results["score"], 40);
    EXPECT_EQ(results["output"], "Пройдено случаев: 2 из 5.");
    const json& tests = results["tests"];
    ASSERT_EQ(tests.size(), 5u);
    const std::vector<std::string> names{"пример", "нули", "минусы", "hex", "мало чисел"};
    const std::vector<bool> passed{false, true, false, false, true};
    for (std::size_t i = 0; i < tests.size(); ++i) {
        const json& t = tests[i];
        EXPECT_EQ(t.size(), 6u) << t;
        EXPECT_EQ(t["name"], names[i]);
        EXPECT_EQ(t["max_score"], 20);
        EXPECT_EQ(t["score"], passed[i] ? 20 : 0);
        EXPECT_EQ(t["status"], passed[i] ? "passed" : "failed");
        EXPECT_EQ(t["visibility"], "visible");
        EXPECT_TRUE(t["output"].get<std::string>().starts_with("вход: ")) << t;
    }
    EXPECT_EQ(SumOf(tests, "score"), results["score"].get<double>());
    EXPECT_EQ(tests[0]["output"],
              "вход: 3 4 5\nожидается: 97 129 161\nполучено: 129 97 161\nтактов: 29\n"
              "тактов у эталона: 27\nожидалось 97 129 161, на экране 129 97 161\n" +
                  kWrongDifference);
}

// VPL: every line a "Comment :=>>" line ("-" starts a title), the last one
// "Grade :=>>" with the proposed grade.
TEST_F(CourseReports, VplCommentsAndTheGradeLast) {
    const Result r = Report("vpl", {kDeadlock});
    EXPECT_EQ(r.status, 5);
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1) {
        lines.push_back(r.out.substr(at, end - at));
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Grade :=>>20");
    EXPECT_EQ(lines.front(), "Comment :=>>Пройдено случаев: 1 из 5.");
    std::vector<std::string> titles;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        ASSERT_TRUE(lines[i].starts_with("Comment :=>>")) << lines[i];
        if (lines[i].starts_with("Comment :=>>-")) titles.push_back(lines[i].substr(13));
    }
    EXPECT_EQ(titles, (std::vector<std::string>{
                          "пример: не пройден, тактов: 18", "нули: не пройден, тактов: 18",
                          "минусы: не пройден, тактов: 18", "hex: не пройден, тактов: 18",
                          "мало чисел: пройден, тактов: 11"}));
    // The deadlock's explanation follows its case, a comment a line.
    EXPECT_NE(r.out.find("Comment :=>>Взаимная блокировка на такте 18:\n"
                         "Comment :=>>ПУ0 ждёт ПУ3 (адрес 5, команда O3)"),
              std::string::npos)
        << r.out;
}

// A combinator template grader's JSON: "fraction", "prologuehtml" and
// "testresults", a header row first, "iscorrect" giving a tick (1) or a cross (0).
TEST_F(CourseReports, CodeRunnerCombinatorOutcome) {
    const Result r = Report("coderunner", {kWrong});
    EXPECT_EQ(r.status, 5);
    const json outcome = JsonOf(r);
    EXPECT_DOUBLE_EQ(outcome["fraction"].get<double>(), 0.4);
    EXPECT_EQ(outcome["prologuehtml"], "<p>Пройдено случаев: 2 из 5.</p>");
    const json& rows = outcome["testresults"];
    ASSERT_EQ(rows.size(), 6u);
    const json header = rows[0];
    EXPECT_EQ(header[0], "iscorrect");
    for (const json& row : rows) EXPECT_EQ(row.size(), header.size()) << row;
    EXPECT_EQ(rows[1], json::parse(R"([0, "пример", "3 4 5", "97 129 161", "129 97 161", 29,
        "ожидалось 97 129 161, на экране 129 97 161\n)" +
                                   kWrongDifference + R"("])"));
    EXPECT_EQ(rows[2], json::parse(R"([1, "нули", "0 0 0", "1 1 1", "1 1 1", 29, ""])"));
}

// A Classroom autograding step's result: "version", "status", "max_score" and
// "tests" of "name", "status", "score" and "message".
TEST_F(CourseReports, ClassroomResult) {
    const Result r = Report("classroom", {kWrong});
    const json result = JsonOf(r);
    EXPECT_EQ(result["version"], 1);
    EXPECT_EQ(result["status"], "fail");
    EXPECT_EQ(result["max_score"], 100);
    const json& tests = result["tests"];
    ASSERT_EQ(tests.size(), 5u);
    for (const json& t : tests) {
        EXPECT_EQ(t.size(), 4u) << t;
        EXPECT_TRUE(t["status"] == "pass" || t["status"] == "fail") << t;
        EXPECT_EQ(t["score"], t["status"] == "pass" ? 20 : 0);
    }
    EXPECT_EQ(tests[0]["name"], "пример");
    EXPECT_TRUE(tests[0]["message"].get<std::string>().ends_with(kWrongDifference));
    EXPECT_EQ(SumOf(tests, "score"), 40);

    EXPECT_EQ(JsonOf(Report("classroom", {kRight}))["status"], "pass");
    const json missing = JsonOf(Report("classroom", {kRight, (dir / "none.zy").string()}));
    EXPECT_EQ(missing["status"], "error");
    EXPECT_EQ(missing["max_score"], 200);
    EXPECT_EQ(missing["tests"][5]["status"], "error");
    EXPECT_EQ(missing["tests"][5]["name"], (dir / "none.zy").string() + ": пример");
}

// Three cases share 10 points: 3.33 each, and all three make the whole 10.
TEST_F(CourseReports, PointsAreSharedAndAllCasesMakeTheWhole) {
    const std::string cases = write("cases.txt", "a: 1 1 1 -> 33 33 33\nb: 0 0 0 ->\nc: 1 ->\n");
    const std::vector<std::string> args{"--cases",  cases,      "--reference",
                                        kReference, "--points", "10"};
    auto run = [&](const std::string& format) {
        std::vector<std::string> all = args;
        all.insert(all.end(), {"--report", format, kRight});
        return RunZynt(all);
    };
    const json gradescope = JsonOf(run("gradescope"));
    EXPECT_EQ(gradescope["score"], 10);
    EXPECT_DOUBLE_EQ(gradescope["tests"][0]["max_score"].get<double>(), 3.33);
    const json classroom = JsonOf(run("classroom"));
    EXPECT_EQ(classroom["max_score"], 10);
    EXPECT_TRUE(run("vpl").out.ends_with("\nGrade :=>>10\n"));
    EXPECT_DOUBLE_EQ(JsonOf(run("coderunner"))["fraction"].get<double>(), 1.0);
}

// student_wrong.zy passes "нули" (weight 1) and "мало" (weight 3) of the
// weights 2 + 1 + 3 + 0 = 6 below: 4 of 6 is two thirds of the points.
TEST_F(CourseReports, WeightedCasesGivePartialMarksInEveryReport) {
    const std::string cases = write("cases.txt",
                                    "пример (вес 2): 3 4 5 ->\nнули: 0 0 0 ->\n"
                                    "мало (вес 3): 1 2 ->\nминусы (вес 0): -1 -2 -3 ->\n");
    auto run = [&](const std::string& format, const std::string& file) {
        return RunZynt({"--cases", cases, "--reference", kReference, "--points", "30", "--report",
                        format, file});
    };
    const json gradescope = JsonOf(run("gradescope", kWrong));
    EXPECT_EQ(gradescope["score"], 20);
    EXPECT_EQ(gradescope["output"], "Пройдено случаев: 2 из 4, по весу 4 из 6.");
    const double kMax[] = {10, 5, 15, 0};
    const double kScore[] = {0, 5, 15, 0};
    for (std::size_t c = 0; c < 4; ++c) {
        EXPECT_EQ(gradescope["tests"][c]["max_score"].get<double>(), kMax[c]) << c;
        EXPECT_EQ(gradescope["tests"][c]["score"].get<double>(), kScore[c]) << c;
    }
    EXPECT_TRUE(gradescope["tests"][0]["output"].get<std::string>().find("\nвес: 2 из 6") !=
                std::string::npos);
    EXPECT_EQ(JsonOf(run("gradescope", kRight))["score"], 30);

    const json classroom = JsonOf(run("classroom", kWrong));
    EXPECT_EQ(classroom["max_score"], 30);
    EXPECT_EQ(SumOf(classroom["tests"], "score"), 20);
    EXPECT_EQ(classroom["tests"][3]["status"], "fail");  // weight 0 still tells
    EXPECT_TRUE(run("vpl", kWrong).out.ends_with("\nGrade :=>>20\n"));
    const json coderunner = JsonOf(run("coderunner", kWrong));
    EXPECT_DOUBLE_EQ(coderunner["fraction"].get<double>(), 4.0 / 6);
    EXPECT_EQ(JsonOf(run("coderunner", kRight))["fraction"], 1.0);

    const std::string text = run("text", kWrong).out;
    const std::size_t weights = text.find("\nвес  ");
    ASSERT_NE(weights, std::string::npos) << text;
    std::istringstream weightRow(text.substr(weights, text.find('\n', weights + 1) - weights));
    const std::vector<std::string> kWeightRow{"вес", "2", "1", "3", "0", "6"};
    EXPECT_EQ(std::vector<std::string>(std::istream_iterator<std::string>(weightRow), {}),
              kWeightRow);
    EXPECT_NE(text.find("  ✗ 29    ✓ 29 ×1.07  ✓ 11 ×1.00  ✗ 29    4 из 6\n"), std::string::npos)
        << text;
    const json rows = JsonOf(run("json", kWrong));
    EXPECT_EQ(rows[2]["weight"], 3);
    EXPECT_EQ(rows[3]["weight"], 0);
    const std::string csv = run("csv", kWrong).out;
    EXPECT_TRUE(csv.starts_with("file,case,input,passed,expected,got,ticks,reference_ticks,"
                                "message,first_wrong_position,first_wrong_tick,"
                                "reference_right_tick,tick_target,weight\n"))
        << csv;
    EXPECT_NE(csv.find("\n" + kWrong + ",мало,1 2,true,ошибка,ошибка,11,11,,,,,,3\n"),
              std::string::npos)
        << csv;
}

// The first difference and the target in the reports every class gets.
TEST_F(CourseReports, FirstDifferenceAndTickTargetInTheOtherReports) {
    const std::string cases =
        write("cases.txt", "# Задание\nтакты: 28\nпример: 3 4 5 ->\nнули: 0 0 0 ->\n");
    auto run = [&](const std::string& format) {
        return RunProgram(ZYNT_RUN,
                          {"--cases", cases, "--reference", "reference.zy", "--report", format,
                           "student_wrong.zy"},
                          kGrading.c_str());
    };
    const Result text = run("text");
    EXPECT_EQ(text.out,
              "Файл              пример  нули\n"
              "эталон            27      27\n"
              "цель              ≤ 28    ≤ 28\n"
              "student_wrong.zy  ✗ 29    ✓ 29 ×1.07\n"
              "\n"
              "student_wrong.zy, случай «пример»: ожидалось 97 129 161, на экране 129 97 161\n"
              "  " +
                  kWrongDifference +
                  "\n"
                  "\n"
                  "Прошли: 0, не прошли: 1\n");
    const json rows = JsonOf(run("json"));
    EXPECT_EQ(rows[0]["first_wrong_position"], 1);
    EXPECT_EQ(rows[0]["first_wrong_tick"], 21);
    EXPECT_EQ(rows[0]["reference_right_tick"], 19);
    EXPECT_EQ(rows[0]["tick_target"], 28);
    EXPECT_EQ(rows[1]["first_wrong_position"], nullptr);

    const Result junit = run("junit");
    EXPECT_NE(junit.out.find("\nцель: не больше 28 тактов</system-out>"), std::string::npos)
        << junit.out;
    EXPECT_NE(junit.out.find("на экране 129 97 161\n" + kWrongDifference + "</failure>"),
              std::string::npos)
        << junit.out;
}

}  // namespace

namespace {

// --- The course pack ---

std::vector<fs::path> CourseTasks() {
    std::vector<fs::path> tasks;
    for (const auto& entry : fs::directory_iterator(ZYNT_EXAMPLES "/course")) {
        if (entry.is_directory()) tasks.push_back(entry.path());
    }
    std::sort(tasks.begin(), tasks.end());
    return tasks;
}

// Every reference passes every case of its task within the task's tick
// target, and the cases reach the edges a student's program meets.
TEST(CoursePack, EveryReferencePassesItsCasesWithinTheTarget) {
    const std::vector<fs::path> tasks = CourseTasks();
    EXPECT_GE(tasks.size(), 8u);
    for (const fs::path& task : tasks) {
        SCOPED_TRACE(task.filename().string());
        const std::string cases = ReadFile(task / "cases.txt");
        EXPECT_TRUE(cases.starts_with("# ")) << "no statement";
        const Result r = RunZynt({"--cases", (task / "cases.txt").string(), "--report", "json",
                                  (task / "reference.zy").string()});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        const json rows = json::parse(r.out);
        bool zero = false, negative = false, largest = false, tooLittle = false;
        for (const json& row : rows) {
            EXPECT_EQ(row["passed"], true) << row;
            ASSERT_TRUE(row["tick_target"].is_number()) << row;
            EXPECT_LE(row["ticks"].get<int>(), row["tick_target"].get<int>()) << row;
            const std::string input = " " + row["input"].get<std::string>() + " ";
            zero |= input.find(" 0 ") != std::string::npos;
            negative |= input.find(" -") != std::string::npos;
            largest |= input.find("2147483647") != std::string::npos;
            tooLittle |= row["expected"] == "ошибка";
        }
        EXPECT_TRUE(zero && negative && largest && tooLittle)
            << "zero " << zero << ", negative " << negative << ", largest " << largest
            << ", too little input " << tooLittle;
    }
}

}  // namespace
