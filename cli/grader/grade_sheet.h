#pragma once

#include <optional>
#include <ostream>
#include <vector>

#include "cases_file.h"
#include "file_grade.h"
#include "run_options.h"

namespace zynt {

// Everything a report shows: the cases, what each expects, the reference's
// ticks per case (when there is a reference) and one grade per file, in the
// order of the command line.
struct GradeSheet {
    std::optional<Word> tickTarget;
    std::vector<Case> cases;
    std::vector<Expectation> expected;
    std::vector<Word> referenceTicks;                    // empty without a reference
    std::vector<std::vector<Word>> referenceWriteTicks;  // per case, as CaseRun::writeTicks
    std::vector<FileGrade> files;
    std::uint64_t points = 100;  // for the course systems' reports
    bool stats = false;  // the reports show each case's speed-up, busiest and idlest unit

    std::optional<Word> referenceTicksOf(std::size_t c) const {
        if (c < referenceTicks.size()) return referenceTicks[c];
        return std::nullopt;
    }
    // The tick at which the reference wrote the right number where a file's
    // first difference stands.
    std::optional<Word> referenceTickOf(std::size_t c, const FirstDifference& difference) const;
    // The failure's message, and on a line of its own the first difference.
    std::string reasonOf(const FileGrade& file, std::size_t c) const;
    // What a course system shows for one case: input, expected, got, ticks
    // (with the reference's and the target) and why it failed, a line each.
    std::string caseNote(const FileGrade& file, std::size_t c) const;
};

// The first difference as the tabular reports give it: the position from 1.
struct FirstWrong {
    std::optional<std::size_t> position;
    std::optional<Word> tick;
    std::optional<Word> referenceTick;
};
FirstWrong FirstWrongOf(const GradeSheet& sheet, const CaseResult& result, std::size_t c);

// What the course systems' reports share. Each grades one submission as a
// rule; given several files, they list every file's cases in one, each test
// named after its file too.
std::string CourseTestName(const GradeSheet& sheet, const FileGrade& file, std::size_t c);
// Case c's share of the points (by its weight), and what the passed cases
// make together, to hundredths, as a course system shows marks.
double CaseShare(const GradeSheet& sheet, std::size_t c);
double PassedPoints(const GradeSheet& sheet);
double MaxPoints(const GradeSheet& sheet);
std::size_t PassedCases(const GradeSheet& sheet);
std::size_t AllCases(const GradeSheet& sheet);
// The weight of the passed cases and of all of them, over every file.
std::uint64_t PassedWeight(const GradeSheet& sheet);
std::uint64_t AllWeight(const GradeSheet& sheet);
// The same for one file.
std::uint64_t PassedWeightOf(const GradeSheet& sheet, const FileGrade& file);
std::uint64_t CasesWeight(const GradeSheet& sheet);
// "Пройдено случаев: 3 из 5.", with ", по весу 7 из 10" where cases weigh.
std::string PassedSummary(const GradeSheet& sheet);

// A readable table: one row per file, one column per case, then the reasons
// of the failed cases and a closing count of the files that passed.
void WriteTextReport(const GradeSheet& sheet, std::ostream& out);
// One row, or one object, per file and case.
void WriteCsvReport(const GradeSheet& sheet, std::ostream& out);
void WriteJsonReport(const GradeSheet& sheet, std::ostream& out);
// One test suite per file and one test case per case, for a CI server.
void WriteJunitReport(const GradeSheet& sheet, std::ostream& out);
// Course systems: one test per case, each worth its weight's share of the points.
void WriteGradescopeReport(const GradeSheet& sheet, std::ostream& out);
void WriteVplReport(const GradeSheet& sheet, std::ostream& out);
void WriteCodeRunnerReport(const GradeSheet& sheet, std::ostream& out);
void WriteClassroomReport(const GradeSheet& sheet, std::ostream& out);

void WriteReport(const GradeSheet& sheet, ReportFormat format, std::ostream& out);

}  // namespace zynt
