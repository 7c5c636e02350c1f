// A Moodle CodeRunner combinator template grader prints one JSON object: the
// mark as a fraction, the result table (a header row, then one row a case;
// the "iscorrect" column shows a tick or a cross) and HTML before it.
#include <nlohmann/json.hpp>

#include "grade_sheet.h"

namespace zynt {
namespace {

std::string html(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

}  // namespace

void WriteCodeRunnerReport(const GradeSheet& sheet, std::ostream& out) {
    using json = nlohmann::ordered_json;
    json rows = json::array();
    rows.push_back({"iscorrect", "Случай", "Вход", "Ожидается", "Получено", "Тактов", "Почему"});
    for (const FileGrade& file : sheet.files) {
        for (std::size_t c = 0; c < sheet.cases.size(); ++c) {
            const CaseResult& result = file.cases[c];
            rows.push_back({result.passed ? 1 : 0, CourseTestName(sheet, file, c),
                            sheet.cases[c].input, ExpectationText(sheet.expected[c]), result.got,
                            result.ticks ? json(*result.ticks) : json(""),
                            result.passed ? std::string() : sheet.reasonOf(file, c)});
        }
    }
    const std::uint64_t all = AllWeight(sheet);
    const double fraction =
        all == 0 ? 0.0 : static_cast<double>(PassedWeight(sheet)) / static_cast<double>(all);
    const json outcome{
        {"fraction", fraction},
        {"prologuehtml", "<p>" + html(PassedSummary(sheet)) + "</p>"},
        {"testresults", rows},
    };
    out << outcome.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
}

}  // namespace zynt
