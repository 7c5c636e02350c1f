#include "figures_text.h"
#include "grade_sheet.h"

namespace zynt {
namespace {

// Quoted when it holds a separator, a quote or a line end; quotes doubled.
std::string field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

template <typename Number>
std::string number(std::optional<Number> value) {
    return value ? std::to_string(*value) : std::string();
}

std::string unit(int u) {
    return u < 0 ? std::string() : std::to_string(u);
}

}  // namespace

void WriteCsvReport(const GradeSheet& sheet, std::ostream& out) {
    const bool weighted = HasWeights(sheet.cases);
    out << "file,case,input,passed,expected,got,ticks,reference_ticks,message,"
           "first_wrong_position,first_wrong_tick,reference_right_tick,tick_target"
        << (sheet.stats ? ",speedup,busiest,idlest" : "") << (weighted ? ",weight\n" : "\n");
    for (const FileGrade& file : sheet.files) {
        for (std::size_t c = 0; c < sheet.cases.size(); ++c) {
            const CaseResult& result = file.cases[c];
            out << field(file.file) << ',' << field(sheet.cases[c].name) << ','
                << field(sheet.cases[c].input) << ',' << (result.passed ? "true" : "false") << ','
                << field(ExpectationText(sheet.expected[c])) << ',' << field(result.got) << ','
                << number(result.ticks) << ',' << number(sheet.referenceTicksOf(c)) << ','
                << field(result.message) << ',';
            const FirstWrong wrong = FirstWrongOf(sheet, result, c);
            out << number(wrong.position) << ',' << number(wrong.tick) << ','
                << number(wrong.referenceTick) << ',' << number(sheet.tickTarget);
            if (sheet.stats && result.ticks) {
                out << ',' << SpeedupNumber(result.speedup) << ',' << unit(result.busiest) << ','
                    << unit(result.idlest);
            } else if (sheet.stats) {
                out << ",,,";
            }
            if (weighted) out << ',' << sheet.cases[c].weight;
            out << '\n';
        }
    }
}

}  // namespace zynt
