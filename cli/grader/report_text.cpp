#include <algorithm>
#include <cstdio>

#include "grade_sheet.h"
#include "text_columns.h"
#include "figures_text.h"
#include "utf8_text.h"

namespace zynt {
namespace {

using Row = std::vector<std::string>;

std::string ratio(Word ticks, Word reference) {
    if (reference <= 0) return {};
    char text[32];
    std::snprintf(text, sizeof text, " ×%.2f", static_cast<double>(ticks) / reference);
    return text;
}

// "✓ 16", with the ratio to the reference's ticks once the case passed; "✗"
// alone when the case could not run.
std::string cell(const GradeSheet& sheet, const CaseResult& result, std::size_t c) {
    std::string text = result.passed ? "✓" : "✗";
    if (!result.ticks) return text;
    text += ' ' + std::to_string(*result.ticks);
    const auto reference = sheet.referenceTicksOf(c);
    if (result.passed && reference) text += ratio(*result.ticks, *reference);
    if (sheet.stats) text += ' ' + SharedWorkText(result.speedup, result.busiest, result.idlest);
    return text;
}

// With weighted cases, a row of the weights and a last column of what each
// file passed of them.
void addWeights(const GradeSheet& sheet, std::vector<Row>& rows) {
    const std::size_t columns = sheet.cases.size() + 1;
    for (Row& row : rows) row.resize(columns + 1);
    rows.front().back() = "по весу";
    Row weights{"вес"};
    for (const Case& c : sheet.cases) weights.push_back(std::to_string(c.weight));
    weights.push_back(std::to_string(CasesWeight(sheet)));
    rows.insert(rows.begin() + 1, std::move(weights));
    const std::size_t firstFile = rows.size() - sheet.files.size();
    for (std::size_t f = 0; f < sheet.files.size(); ++f) {
        rows[firstFile + f].back() = std::to_string(PassedWeightOf(sheet, sheet.files[f])) +
                                     " из " + std::to_string(CasesWeight(sheet));
    }
}

std::vector<Row> tableOf(const GradeSheet& sheet) {
    std::vector<Row> rows;
    Row header{"Файл"};
    for (const Case& c : sheet.cases) header.push_back(ValidUtf8(c.name));
    rows.push_back(std::move(header));
    if (!sheet.referenceTicks.empty()) {
        Row reference{"эталон"};
        for (const Word ticks : sheet.referenceTicks) reference.push_back(std::to_string(ticks));
        rows.push_back(std::move(reference));
    }
    if (sheet.tickTarget) {
        rows.emplace_back(1, "цель");
        rows.back().resize(sheet.cases.size() + 1, "≤ " + std::to_string(*sheet.tickTarget));
    }
    for (const FileGrade& file : sheet.files) {
        Row row{ValidUtf8(file.file)};
        for (std::size_t c = 0; c < file.cases.size(); ++c) {
            row.push_back(cell(sheet, file.cases[c], c));
        }
        rows.push_back(std::move(row));
    }
    if (HasWeights(sheet.cases)) addWeights(sheet, rows);
    return rows;
}

// Later lines of a message indented under its first.
void writeReason(const std::string& where, const std::string& message, std::ostream& out) {
    std::string text = ValidUtf8(message);
    for (std::size_t pos = 0; (pos = text.find('\n', pos)) != std::string::npos; pos += 3) {
        text.insert(pos + 1, "  ");
    }
    out << where << ": " << text << '\n';
}

std::string caseNames(const GradeSheet& sheet, const std::vector<std::size_t>& cases) {
    std::string names = cases.size() == 1 ? "случай " : "случаи ";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (i > 0) names += ", ";
        names += "«" + ValidUtf8(sheet.cases[cases[i]].name) + "»";
    }
    return names;
}

// Cases that failed for the same reason (a deadlock, as a rule) share one entry.
void writeReasons(const GradeSheet& sheet, const FileGrade& file, std::ostream& out) {
    const std::string name = ValidUtf8(file.file);
    if (!file.error.empty()) return writeReason(name, file.error, out);
    std::vector<bool> told(file.cases.size(), false);
    std::vector<std::string> reasons(file.cases.size());
    for (std::size_t c = 0; c < file.cases.size(); ++c) reasons[c] = sheet.reasonOf(file, c);
    for (std::size_t c = 0; c < file.cases.size(); ++c) {
        if (file.cases[c].passed || told[c]) continue;
        std::vector<std::size_t> same;
        for (std::size_t d = c; d < file.cases.size(); ++d) {
            if (file.cases[d].passed || reasons[d] != reasons[c]) continue;
            same.push_back(d);
            told[d] = true;
        }
        writeReason(name + ", " + caseNames(sheet, same), reasons[c], out);
    }
}

}  // namespace

void WriteTextReport(const GradeSheet& sheet, std::ostream& out) {
    WriteColumns(tableOf(sheet), out);
    const auto passed = static_cast<std::size_t>(std::count_if(
        sheet.files.begin(), sheet.files.end(), [](const FileGrade& f) { return f.passed(); }));
    if (passed < sheet.files.size()) {
        out << '\n';
        for (const FileGrade& file : sheet.files) writeReasons(sheet, file, out);
    }
    out << '\n' << "Прошли: " << passed << ", не прошли: " << sheet.files.size() - passed << '\n';
}

}  // namespace zynt
