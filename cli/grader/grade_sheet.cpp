#include "grade_sheet.h"

#include <cmath>

namespace zynt {
namespace {

double hundredths(double value) {
    return std::round(value * 100) / 100;
}

}  // namespace

std::optional<Word> GradeSheet::referenceTickOf(std::size_t c,
                                                const FirstDifference& difference) const {
    if (c >= referenceWriteTicks.size()) return std::nullopt;
    const std::vector<Word>& ticks = referenceWriteTicks[c];
    if (difference.position < ticks.size()) return ticks[difference.position];
    return std::nullopt;
}

std::string GradeSheet::reasonOf(const FileGrade& file, std::size_t c) const {
    const CaseResult& result = file.cases[c];
    std::string reason = result.message;
    if (!result.difference) return reason;
    const std::string difference =
        DifferenceText(*result.difference, referenceTickOf(c, *result.difference));
    if (!difference.empty()) reason += '\n' + difference;
    return reason;
}

std::string GradeSheet::caseNote(const FileGrade& file, std::size_t c) const {
    std::string note = "вход: " + cases[c].input + "\nожидается: " + ExpectationText(expected[c]) +
                       "\nполучено: " + file.cases[c].got;
    if (file.cases[c].ticks) note += "\nтактов: " + std::to_string(*file.cases[c].ticks);
    if (const auto reference = referenceTicksOf(c)) {
        note += "\nтактов у эталона: " + std::to_string(*reference);
    }
    if (tickTarget) note += "\nцель: не больше " + std::to_string(*tickTarget) + " тактов";
    if (HasWeights(cases)) {
        note += "\nвес: " + std::to_string(cases[c].weight) + " из " +
                std::to_string(CasesWeight(*this));
    }
    return note;
}

FirstWrong FirstWrongOf(const GradeSheet& sheet, const CaseResult& result, std::size_t c) {
    if (!result.difference) return {};
    return {.position = result.difference->position + 1,
            .tick = result.difference->tick,
            .referenceTick = sheet.referenceTickOf(c, *result.difference)};
}

std::string CourseTestName(const GradeSheet& sheet, const FileGrade& file, std::size_t c) {
    if (sheet.files.size() == 1) return sheet.cases[c].name;
    return file.file + ": " + sheet.cases[c].name;
}

std::size_t AllCases(const GradeSheet& sheet) {
    return sheet.cases.size() * sheet.files.size();
}

std::size_t PassedCases(const GradeSheet& sheet) {
    std::size_t passed = 0;
    for (const FileGrade& file : sheet.files) {
        for (const CaseResult& result : file.cases) passed += result.passed ? 1 : 0;
    }
    return passed;
}

std::uint64_t CasesWeight(const GradeSheet& sheet) {
    std::uint64_t weight = 0;
    for (const Case& c : sheet.cases) weight += static_cast<std::uint64_t>(c.weight);
    return weight;
}

std::uint64_t PassedWeightOf(const GradeSheet& sheet, const FileGrade& file) {
    std::uint64_t weight = 0;
    for (std::size_t c = 0; c < file.cases.size(); ++c) {
        if (file.cases[c].passed) weight += static_cast<std::uint64_t>(sheet.cases[c].weight);
    }
    return weight;
}

std::uint64_t AllWeight(const GradeSheet& sheet) {
    return CasesWeight(sheet) * sheet.files.size();
}

std::uint64_t PassedWeight(const GradeSheet& sheet) {
    std::uint64_t weight = 0;
    for (const FileGrade& file : sheet.files) weight += PassedWeightOf(sheet, file);
    return weight;
}

double CaseShare(const GradeSheet& sheet, std::size_t c) {
    return hundredths(static_cast<double>(sheet.points) *
                      static_cast<double>(sheet.cases[c].weight) /
                      static_cast<double>(CasesWeight(sheet)));
}

double MaxPoints(const GradeSheet& sheet) {
    return static_cast<double>(sheet.points * sheet.files.size());
}

// From the weights, not a sum of rounded shares, so that every case passed
// makes the whole points.
double PassedPoints(const GradeSheet& sheet) {
    const std::uint64_t all = AllWeight(sheet);
    if (all == 0) return 0;
    return hundredths(MaxPoints(sheet) * static_cast<double>(PassedWeight(sheet)) /
                      static_cast<double>(all));
}

std::string PassedSummary(const GradeSheet& sheet) {
    std::string summary = "Пройдено случаев: " + std::to_string(PassedCases(sheet)) + " из " +
                          std::to_string(AllCases(sheet));
    if (HasWeights(sheet.cases)) {
        summary += ", по весу " + std::to_string(PassedWeight(sheet)) + " из " +
                   std::to_string(AllWeight(sheet));
    }
    return summary + ".";
}

}  // namespace zynt
