#include <cmath>
#include <nlohmann/json.hpp>

#include "grade_sheet.h"

namespace zynt {
namespace {

using json = nlohmann::ordered_json;

template <typename Number>
json number(std::optional<Number> value) {
    return value ? json(*value) : json(nullptr);
}

}  // namespace

void WriteJsonReport(const GradeSheet& sheet, std::ostream& out) {
    json rows = json::array();
    for (const FileGrade& file : sheet.files) {
        for (std::size_t c = 0; c < sheet.cases.size(); ++c) {
            const CaseResult& result = file.cases[c];
            json row = {
                {"file", file.file},
                {"case", sheet.cases[c].name},
                {"input", sheet.cases[c].input},
                {"passed", result.passed},
                {"expected", ExpectationText(sheet.expected[c])},
                {"got", result.got},
                {"ticks", number(result.ticks)},
                {"reference_ticks", number(sheet.referenceTicksOf(c))},
                {"message", result.message},
            };
            const FirstWrong wrong = FirstWrongOf(sheet, result, c);
            row["first_wrong_position"] = number(wrong.position);
            row["first_wrong_tick"] = number(wrong.tick);
            row["reference_right_tick"] = number(wrong.referenceTick);
            row["tick_target"] = number(sheet.tickTarget);
            if (sheet.stats) {
                const auto unit = [](int u) { return u < 0 ? json(nullptr) : json(u); };
                row["speedup"] = result.ticks ? json(std::round(result.speedup * 100) / 100) : json();
                row["busiest"] = unit(result.busiest);
                row["idlest"] = unit(result.idlest);
            }
            if (HasWeights(sheet.cases)) row["weight"] = sheet.cases[c].weight;
            rows.push_back(std::move(row));
        }
    }
    out << rows.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
}

}  // namespace zynt
