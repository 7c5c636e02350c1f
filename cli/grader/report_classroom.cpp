// The result of a GitHub Classroom autograding step, which the grading
// reporter reads (base64-encoded, as the step's "result" output): a status
// and the points for the whole, and a test with its own per case.
#include <nlohmann/json.hpp>

#include "grade_sheet.h"
#include "score_json.h"

namespace zynt {
namespace {

// A file that cannot be read is the setup's fault, not a wrong answer.
const char* statusOf(const FileGrade& file, bool passed) {
    if (file.unreadable) return "error";
    return passed ? "pass" : "fail";
}

const char* overallStatus(const GradeSheet& sheet) {
    const char* status = "pass";
    for (const FileGrade& file : sheet.files) {
        if (file.unreadable) return "error";
        if (!file.passed()) status = "fail";
    }
    return status;
}

}  // namespace

void WriteClassroomReport(const GradeSheet& sheet, std::ostream& out) {
    using json = nlohmann::ordered_json;
    json tests = json::array();
    for (const FileGrade& file : sheet.files) {
        for (std::size_t c = 0; c < sheet.cases.size(); ++c) {
            const bool passed = file.cases[c].passed;
            std::string message = sheet.caseNote(file, c);
            if (!passed) message += '\n' + sheet.reasonOf(file, c);
            tests.push_back({
                {"name", CourseTestName(sheet, file, c)},
                {"status", statusOf(file, passed)},
                {"score", ScoreJson(passed ? CaseShare(sheet, c) : 0)},
                {"message", message},
            });
        }
    }
    const json result{
        {"version", 1},
        {"status", overallStatus(sheet)},
        {"max_score", ScoreJson(MaxPoints(sheet))},
        {"tests", tests},
    };
    out << result.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
}

}  // namespace zynt
