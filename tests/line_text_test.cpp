#include "line_text.h"

#include <gtest/gtest.h>

#include <random>

#include "line_edits.h"
#include "program_analysis.h"

namespace zynt {
namespace {

std::vector<std::string> linesOf(const LineText& text) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < text.lineCount(); ++i) lines.emplace_back(text.line(i));
    return lines;
}

std::string joined(const std::vector<std::string>& lines, std::size_t from, std::size_t count) {
    std::string text;
    for (std::size_t i = from; i < from + count; ++i) text += (i > from ? "\n" : "") + lines[i];
    return text;
}

// Random edits, each recorded for undo, against a plain vector of lines;
// undoing them all gives the first text back and redoing them the last.
TEST(LineText, EditsUndoAndRedoMatchAVectorOfLines) {
    std::mt19937 rng(7);
    const char* const pieces[] = {"", "1", "MW", ">P12", "; а", "\x1A", "ё"};
    std::vector<std::string> model = {">P0", "R", "W", ""};
    LineText text;
    text.assignLines(model);
    const std::vector<std::string> first = model;
    LineEdits edits;
    std::vector<std::vector<std::string>> states = {model};
    for (int step = 0; step < 400; ++step) {
        const std::size_t at = rng() % (model.size() + 1);
        const std::size_t count = std::min<std::size_t>(rng() % 3, model.size() - at);
        std::vector<std::string> put(rng() % 3);
        for (auto& line : put) line = pieces[rng() % std::size(pieces)];
        LineEdit edit{at, count, put.size(), joined(put, 0, put.size())};
        edits.record(text, edit, {}, {});
        text.replace(edit.first, edit.count, edit.newCount, edit.text);
        model.erase(model.begin() + at, model.begin() + at + count);
        model.insert(model.begin() + at, put.begin(), put.end());
        ASSERT_EQ(linesOf(text), model) << "step " << step;
        ASSERT_EQ(text.all(), joined(model, 0, model.size())) << "step " << step;
    }
    while (auto back = edits.undo())
        text.replace(back->first.first, back->first.count, back->first.newCount, back->first.text);
    EXPECT_EQ(linesOf(text), first);
    while (auto again = edits.redo())
        text.replace(again->first.first, again->first.count, again->first.newCount, again->first.text);
    EXPECT_EQ(linesOf(text), model);
}

// A text of thousands of lines, some of them long, edited at random
// (single keystrokes, pastes of many lines, removals of whole stretches):
// every line, every line's start and the line of every byte read as in a
// plain vector of lines, whichever order they are read in.
TEST(LineText, ALongTextEditedAnywhereReadsLikeAVectorOfLines) {
    std::mt19937 rng(11);
    const auto piece = [&]() -> std::string {
        switch (rng() % 8) {
        case 0: return "";
        case 1: return std::string(5000 + rng() % 9000, 'x');
        default: return std::string(rng() % 40, static_cast<char>('a' + rng() % 26));
        }
    };
    std::vector<std::string> model(3000);
    for (auto& line : model) line = piece();
    LineText text;
    text.assignLines(model);
    for (int step = 0; step < 300; ++step) {
        const std::size_t at = rng() % (model.size() + 1);
        const std::size_t count = std::min<std::size_t>(rng() % 4 == 0 ? rng() % 400 : rng() % 2,
                                                        model.size() - at);
        std::vector<std::string> put(rng() % 4 == 0 ? rng() % 300 : rng() % 2);
        for (auto& line : put) line = piece();
        text.replace(at, count, put.size(), joined(put, 0, put.size()));
        model.erase(model.begin() + at, model.begin() + at + count);
        model.insert(model.begin() + at, put.begin(), put.end());
        ASSERT_EQ(text.lineCount(), model.size()) << "step " << step;
        for (int probe = 0; probe < 20 && !model.empty(); ++probe) {
            const std::size_t i = rng() % model.size();
            ASSERT_EQ(text.line(i), model[i]) << "step " << step << ", line " << i;
            const std::size_t start = text.lineStart(i);
            ASSERT_EQ(text.all().substr(start, model[i].size()), model[i]);
            ASSERT_EQ(text.lineAt(start + rng() % (model[i].size() + 1)), i);
        }
    }
    ASSERT_EQ(linesOf(text), model);
    ASSERT_EQ(text.all(), joined(model, 0, model.size()));
    text.replace(0, model.size(), 0, {});
    EXPECT_EQ(text.lineCount(), 0u);
    text.replace(0, 0, 2, "a\nb");
    EXPECT_EQ(linesOf(text), (std::vector<std::string>{"a", "b"}));
}

// Typing along one line, the caret following, is one step of undo.
TEST(LineText, TypingAlongALineIsOneStep) {
    LineText text;
    text.assign(">P0\nR");
    LineEdits edits;
    for (const std::string typed : {"RW", "RW1", "RW12"}) {
        edits.record(text, {1, 1, 1, typed}, {1, typed.size() - 1}, {1, typed.size()});
        text.replace(1, 1, 1, typed);
    }
    const auto back = edits.undo();
    ASSERT_TRUE(back);
    text.replace(back->first.first, back->first.count, back->first.newCount, back->first.text);
    EXPECT_EQ(text.all(), ">P0\nR");
    EXPECT_EQ(back->second, (TextPlace{1, 1}));
    EXPECT_FALSE(edits.canUndo());
}

// A selection, its ends in either order, replaced by a text of any lines:
// one step of undo that gives the text back, the caret after what was put.
TEST(LineText, ASelectionIsReadAndReplacedAsOneStep) {
    struct Case {
        TextPlace from, to;
        std::string put, between, after;
        TextPlace caret;
    };
    const std::string before = "ab\ncd\nef";
    const Case cases[] = {
        {{0, 1}, {2, 1}, "X", "b\ncd\ne", "aXf", {0, 2}},
        {{2, 1}, {0, 1}, "X", "b\ncd\ne", "aXf", {0, 2}},
        {{1, 1}, {1, 1}, "1\n2", "", "ab\nc1\n2d\nef", {2, 1}},
        {{0, 99}, {1, 0}, "", "\n", "abcd\nef", {0, 2}},
        {{0, 0}, {9, 9}, "", before, "", {0, 0}},
        {{1, 0}, {1, 2}, "\n\n", "cd", "ab\n\n\n\nef", {3, 0}},
    };
    for (const Case& c : cases) {
        LineText text;
        text.assign(before);
        EXPECT_EQ(TextBetween(text, c.from, c.to), c.between);
        const auto [edit, caret] = ReplaceBetween(text, c.from, c.to, c.put);
        LineEdits edits;
        edits.record(text, edit, c.from, caret);
        text.replace(edit.first, edit.count, edit.newCount, edit.text);
        EXPECT_EQ(text.all(), c.after) << c.put;
        EXPECT_EQ(caret, c.caret) << c.put;
        const auto back = edits.undo();
        ASSERT_TRUE(back);
        text.replace(back->first.first, back->first.count, back->first.newCount, back->first.text);
        EXPECT_EQ(text.all(), before);
    }
}

TEST(LineText, FindGoesRoundTheEndWithLettersOfEitherCase) {
    LineText text;
    text.assign("; Ёлка mw\nMW\n; ёЛКА\nR");
    struct Case {
        std::string wanted;
        std::size_t line, column;
        bool backward;
        std::optional<std::pair<std::size_t, std::size_t>> found;
    } const cases[] = {
        {"mw", 0, 0, false, std::pair{0, 11}},      // the bytes of "; Ёлка " before it
        {"mw", 0, 12, false, std::pair{1, 0}},      // after the first match
        {"mw", 1, 1, false, std::pair{0, 11}},      // round the end
        {"ЁЛКА", 1, 0, false, std::pair{2, 2}},
        {"ёлка", 2, 2, true, std::pair{0, 2}},      // back, before the caret
        {"r", 0, 0, true, std::pair{3, 0}},         // back round the start
        {"нет", 0, 0, false, std::nullopt},
        {"", 0, 0, false, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto found = FindInLines(text, c.wanted, c.line, c.column, c.backward);
        ASSERT_EQ(found.has_value(), c.found.has_value()) << c.wanted;
        if (found) {
            EXPECT_EQ((std::pair{found->line, found->column}), *c.found) << c.wanted;
        }
    }
}

TEST(LineText, ATextIsLargeByItsSizeItsLinesOrItsLongestLine) {
    EXPECT_FALSE(IsLargeText(""));
    EXPECT_FALSE(IsLargeText(std::string(4000, '1') + "\n1"));
    EXPECT_TRUE(IsLargeText("1\n" + std::string(4001, '1')));
    EXPECT_TRUE(IsLargeText(std::string(4001, '1') + "\n1"));
    std::string lines;
    for (int i = 0; i < 20000; ++i) lines += "1\n";
    EXPECT_FALSE(IsLargeText(lines.substr(0, lines.size() - 1)));
    EXPECT_TRUE(IsLargeText(lines + "1"));
    EXPECT_TRUE(IsLargeText(std::string((1 << 20) + 1, ';')));
}

// A face with its own limits: each counts on its own, up to and over it.
TEST(LineText, ATextIsLargeByTheLimitsItIsGiven) {
    const TextLimits limits{40, 4, 10};
    const struct {
        std::string text;
        bool large;
    } cases[] = {
        {"1\n2\n3\n4", false},
        {"1\n2\n3\n4\n", true},  // an empty fifth line
        {std::string(10, '1') + "\n2", false},
        {"1\n" + std::string(11, '1'), true},
        {std::string(9, '1') + '\n' + std::string(9, '1') + '\n' + std::string(9, '1') + "\n" +
             std::string(10, '1'),
         false},
        {std::string(10, '1') + '\n' + std::string(10, '1') + '\n' + std::string(10, '1') + "\n" +
             std::string(8, '1'),
         true},  // 41 bytes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsLargeText(c.text, limits), c.large) << c.text;
        EXPECT_FALSE(IsLargeText(c.text)) << "the widget's own limits are wider";
    }
}

// In a text of very many lines a change waits for settle(); meanwhile the
// kinds and problems go with their lines, and settling gives what a fresh
// analysis of the edited text gives.
TEST(LineText, AChangeToAVeryLongTextIsWalkedOnceSettled) {
    std::string text = ">P1\n";
    for (int i = 0; i < 150000; ++i) text += i == 100 ? "abc\n" : "1\n";
    text += ">P0";
    ProgramAnalysis a;
    a.setText(text);
    ASSERT_TRUE(a.settled());
    ASSERT_EQ(a.problemsOn(101).size(), 1u);
    a.replaceText(1, 0, 2, ">P2\n;");  // two lines above: everything moves down by two
    EXPECT_FALSE(a.settled());
    EXPECT_EQ(a.lineCount(), 150004u);
    EXPECT_EQ(a.problemsOn(103).size(), 1u);
    EXPECT_EQ(a.line(150003).kind, LineKind::Header);
    a.settle();
    ProgramAnalysis fresh;
    std::string edited = text;
    edited.insert(4, ">P2\n;\n");
    fresh.setText(edited);
    EXPECT_TRUE(a.settled());
    EXPECT_EQ(a.problems(), fresh.problems());
    for (std::size_t line : {1u, 2u, 3u, 103u, 150003u}) {
        EXPECT_EQ(a.line(line).kind, fresh.line(line).kind) << line;
        EXPECT_EQ(a.line(line).address, fresh.line(line).address) << line;
    }
}

// A text of very many lines can show before it is walked: its lines read as
// empty and it has no problems until settle(), which gives setText's reading.
TEST(LineText, AVeryLongTextSetToSettleIsWalkedOnceSettled) {
    std::string text = ">P1\n";
    for (int i = 0; i < 150000; ++i) text += i == 100 ? "abc\n" : "1\n";
    ProgramAnalysis walked;
    walked.setText(text);
    ProgramAnalysis later;
    later.setTextToSettle(text);
    EXPECT_FALSE(later.settled());
    EXPECT_EQ(later.lineCount(), walked.lineCount());
    EXPECT_EQ(later.line(0).kind, LineKind::Empty);
    EXPECT_TRUE(later.problems().empty());
    later.settle();
    EXPECT_TRUE(later.settled());
    EXPECT_EQ(later.problems(), walked.problems());
    ASSERT_EQ(later.problemsOn(101).size(), 1u);
    for (std::size_t line : {0u, 1u, 101u, 150000u}) {
        EXPECT_EQ(later.line(line).kind, walked.line(line).kind) << line;
        EXPECT_EQ(later.line(line).address, walked.line(line).address) << line;
    }
    // A short text is walked at once.
    ProgramAnalysis small;
    small.setTextToSettle(">P0\nabc");
    EXPECT_TRUE(small.settled());
    EXPECT_EQ(small.problemsOn(1).size(), 1u);
}

}  // namespace
}  // namespace zynt
