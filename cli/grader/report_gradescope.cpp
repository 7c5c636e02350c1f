// Gradescope's autograder results.json: a score for the submission and one
// test per case, each with its share of the points and what to show.
#include <nlohmann/json.hpp>

#include "grade_sheet.h"
#include "score_json.h"

namespace zynt {

void WriteGradescopeReport(const GradeSheet& sheet, std::ostream& out) {
    using json = nlohmann::ordered_json;
    json tests = json::array();
    for (const FileGrade& file : sheet.files) {
        for (std::size_t c = 0; c < sheet.cases.size(); ++c) {
            const bool passed = file.cases[c].passed;
            std::string output = sheet.caseNote(file, c);
            if (!passed) output += '\n' + sheet.reasonOf(file, c);
            tests.push_back({
                {"name", CourseTestName(sheet, file, c)},
                {"score", ScoreJson(passed ? CaseShare(sheet, c) : 0)},
                {"max_score", ScoreJson(CaseShare(sheet, c))},
                {"status", passed ? "passed" : "failed"},
                {"output", output},
                {"visibility", "visible"},
            });
        }
    }
    const json results{
        {"score", ScoreJson(PassedPoints(sheet))},
        {"output", PassedSummary(sheet)},
        {"tests", tests},
    };
    out << results.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
}

}  // namespace zynt
