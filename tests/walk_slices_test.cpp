// The walk of a text of very many lines, taken a slice at a time with edits
// between the slices, ends where a whole walk of the final text does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine.h"
#include "program_analysis.h"

namespace zynt {
namespace {

constexpr std::size_t kBudget = 1000;

// Past the size that waits for a pause: headers every thousand lines, so
// that every unit's column runs past 250 commands, with comments between.
std::vector<std::string> filler(std::size_t count) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 1000 == 0) {
            lines.push_back(">P" + std::to_string(i / 1000 % 5) + std::to_string(i / 1000 % 5 + 4));
        } else {
            lines.push_back(i % 7 == 0 ? ";c" : i % 11 == 0 ? "M+" : "1");
        }
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    return text;
}

struct Edit {
    int afterSlices;  // counted from the start or from the edit before
    std::size_t first;
    std::size_t count;
    std::vector<std::string> with;
};

// Every question a face may ask mid-walk, so that a sanitizer build sees
// any read out of range.
void askEverything(const ProgramAnalysis& a) {
    for (const Problem& p : a.problems()) (void)a.message(p);
    for (const ProblemEntry& e : a.entries()) (void)a.entryText(e);
    (void)a.loadBoxes();
    for (int u = 0; u < kUnits; ++u)
        for (int address = 0; address <= kMaxCommands + 1; ++address) (void)a.lineOfCell(u, address);
    for (std::size_t line = 0; line < a.lineCount(); line += 97) {
        (void)a.placeSentence(line);
        (void)a.lineMessages(line);
        (void)PlacementText(a.line(line));
    }
}

void expectSameAsWhole(const ProgramAnalysis& a, const std::vector<std::string>& lines,
                       const std::string& name) {
    ProgramAnalysis whole;
    whole.setLines(lines);
    ASSERT_EQ(a.lineCount(), whole.lineCount()) << name;
    for (std::size_t i = 0; i < a.lineCount(); ++i) {
        const LineInfo got = a.line(i), want = whole.line(i);
        ASSERT_TRUE(got.kind == want.kind && got.range == want.range && got.address == want.address)
            << name << ": line " << i << " " << lines[i];
    }
    EXPECT_EQ(a.problems(), whole.problems()) << name;
    ASSERT_EQ(a.entries().size(), whole.entries().size()) << name;
    for (std::size_t i = 0; i < a.entries().size(); ++i) {
        EXPECT_EQ(a.entries()[i].first, whole.entries()[i].first) << name;
        EXPECT_EQ(a.entries()[i].count, whole.entries()[i].count) << name;
    }
    for (int u = 0; u < kUnits; ++u)
        for (int address = 0; address <= kMaxCommands + 1; ++address)
            EXPECT_EQ(a.lineOfCell(u, address), whole.lineOfCell(u, address)) << name << " ПУ" << u;
    EXPECT_EQ(a.loadBoxes(), whole.loadBoxes()) << name;
}

TEST(WalkSlices, EditsBetweenSlicesEndAsAWholeWalkOfTheFinalText) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::size_t, std::string>> placed;  // over the filler
        std::vector<Edit> edits;
    };
    const Case cases[] = {
        {"input directives at the edges of slices",
         {{999, ">D"}, {1000, ">P7"}, {1998, ">D"}, {1999, ">D"}, {20999, ">D"}},
         {{5, 3000, 0, {">D"}}, {30, 999, 1, {}}}},
        {"byte 26 ends the text mid-walk, then goes",
         {{15000, "1\x1A" "2"}},
         {{20, 15000, 1, {"2"}}, {3, 30, 0, {"\x1A"}}, {40, 30, 1, {}}}},
        {"bad headers, one of them mended behind the walk",
         {{500, ">P10"}, {12000, ">Px"}, {12001, "I0"}},
         {{14, 12000, 1, {">P3"}}}},
        {"more than 250 commands, until the first header goes",
         {{400, "1"}},
         {{2, 0, 1, {}}, {25, 0, 0, {">P0"}}}},
        {"headers put in behind the walk and ahead of it",
         {},
         {{8, 4000, 0, {">P5", "O"}}, {0, 15000, 0, {">P9"}}, {25, 100, 0, {">P1"}}}},
        {"look-alike letters and a cell written twice",
         {{3, "М+"}, {17000, ">Р1"}, {18000, ">P1"}, {18001, "2"}, {18002, ">P1"}, {18003, "3"}},
         {{10, 18002, 1, {}}, {22, 5, 0, {"Ш", "АДД"}}}},
        {"an edit that leaves few lines is walked at once",
         {{100, ">D"}},
         {{7, 50, 15000, {"1"}}}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = filler(21000);
        for (const auto& [at, text] : c.placed) lines[at] = text;
        ProgramAnalysis a;
        a.setTextToSettle(joined(lines));
        for (const Edit& e : c.edits) {
            for (int i = 0; i < e.afterSlices && !a.settleSome(kBudget); ++i) askEverything(a);
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(e.first),
                        lines.begin() + static_cast<std::ptrdiff_t>(e.first + e.count));
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(e.first), e.with.begin(), e.with.end());
            a.replaceLines(e.first, e.count, e.with);
            askEverything(a);
        }
        for (int slices = 0; !a.settleSome(kBudget); ++slices) {
            ASSERT_FALSE(a.settled()) << c.name;
            ASSERT_LT(slices, 1000) << c.name << ": the walk goes on for ever";
        }
        EXPECT_TRUE(a.settled()) << c.name;
        expectSameAsWhole(a, lines, c.name);
    }
}

// The lines a slice walks show at once; a slice stays within its budget
// whether the lines are short or long, and the checks after the walk come
// in slices too.
TEST(WalkSlices, ASliceDoesAboutItsBudgetOfWork) {
    struct Case {
        const char* name;
        std::string line;
        std::size_t mostPerSlice;  // lines read by one slice
    };
    const Case cases[] = {
        {"short lines", ";c", kBudget + 1},
        // 640 bytes cost 11 lines each; the first few lines are read before the slice knows.
        {"long lines", ";" + std::string(639, 'x'), kBudget / 11 + 64},
    };
    for (const Case& c : cases) {
        const std::size_t count = 25000;
        std::string text;
        for (std::size_t i = 0; i < count; ++i) text += c.line + "\n";
        ProgramAnalysis a;
        a.setTextToSettle(text);
        const auto walked = [&] {
            std::size_t n = 0;
            for (std::size_t i = 0; i < a.lineCount(); ++i) n += a.line(i).kind == LineKind::Comment;
            return n;
        };
        ASSERT_EQ(walked(), 0u) << c.name;
        std::size_t before = 0, slices = 0;
        while (!a.settled() && walked() < count) {
            a.settleSome(kBudget);
            ++slices;
            const std::size_t now = walked();
            EXPECT_GT(now, before) << c.name;
            EXPECT_LE(now - before, c.mostPerSlice) << c.name;
            before = now;
        }
        // The checks: their lines cost as much again, so they take as many slices.
        std::size_t checks = 0;
        while (!a.settleSome(kBudget)) ++checks;
        EXPECT_GE(checks + 1, slices - 1) << c.name;
        EXPECT_LE(checks, slices + 1) << c.name;
    }
}

}  // namespace
}  // namespace zynt
