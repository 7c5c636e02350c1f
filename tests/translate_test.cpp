/*
 * Checks how the cells of the program table become opcodes, and what the user is told when one
 * cannot. A typical test fills unit columns with load, runs Translate, then compares the rows of
 * Code, the boxes and marks collected by the recording ui, and the cell left selected in
 * ProgramTable. Two numberings run through the expectations: slot j of unit u in Code belongs to
 * table column u + 1, row j + 1, while error boxes print u and j themselves. QuotedCommand, InList
 * and CheckCommand are also called directly.
 */
#include <gtest/gtest.h>

#include "machine_fixture.h"

namespace zynt {
namespace {

using Box = RecordingUi::Box;

// Spells the expected box out by hand, so a change of wording or numbering in the translator shows
// up here. Both numbers are zero-based: u = 5, j = 1 gives "ПУ5, строка 1", although that cell is
// column 6, row 2 of the table.
std::string errorBox(const std::string& reason, int u, int j, const std::string& text) {
    return "Ошибка в программе:\n" + reason + "\nПУ" + std::to_string(u) + ", строка " +
           std::to_string(j) + ": " + text;
}

std::vector<std::string> repeated(const std::string& command, int count) {
    return std::vector<std::string>(count, command);
}

class TranslateTest : public MachineTest {};

// The limit is 60 characters, not bytes: sixty Ж take 120 bytes in UTF-8 and still come back
// whole. The 61st character is replaced by one "…". Each control character, NUL and 0x7F included,
// turns into one "·".
TEST(QuotedCommandTest, CutsLongCommandsAndShowsControlCharacters) {
    const std::string sixty(60, 'R');
    const std::string cyrillic60 = [] {
        std::string text;
        for (int i = 0; i < 60; ++i) text += "Ж";
        return text;
    }();
    const struct {
        std::string text, quoted;
    } cases[] = {
        {"М0", "М0"},
        {"", ""},
        {sixty, sixty},
        {sixty + "R", sixty + "…"},
        {cyrillic60, cyrillic60},
        {cyrillic60 + "Ж", cyrillic60 + "…"},
        {std::string("R\0\t\x7F\x1F+", 6), "R····+"},
        {std::string(100000, '\0'),
         [] {
             // The cut applies to control characters too: 100000 NULs give 60 dots and the
             // ellipsis.
             std::string dots;
             for (int i = 0; i < 60; ++i) dots += "·";
             return dots + "…";
         }()},
        // A character cut off by the end of the text is quoted as it stands.
        {"R\xD0", "R\xD0"},
    };
    // The byte length differs in each case, so it tells which one failed.
    for (const auto& c : cases) EXPECT_EQ(QuotedCommand(c.text), c.quoted) << c.text.size();
}

TEST_F(TranslateTest, ErrorBoxQuotesALongCommandShortened) {
    load(0, {std::string(1000, 'x')});
    Translate(m);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              errorBox("слишком длинная команда", 0, 0, std::string(60, 'x') + "…"));
}

// Each word in a list is followed by a space, and a word matches only in full: "M" is not found
// inside "M+", case counts, and neither an empty word nor one that brings its own space is a
// match.
TEST(InListTest, MatchesWholeWordsExactly) {
    const struct {
        const char* word;
        const char* list;
        bool found;
    } cases[] = {
        {"M+", "1 M+ MR ", true}, {"MR", "1 M+ MR ", true},  {"1", "1 M+ MR ", true},
        {"M", "1 M+ MR ", false}, {"m+", "1 M+ MR ", false}, {"M+ ", "1 M+ MR ", false},
        {"", "1 M+ MR ", false},  {"R", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(InList(c.word, c.list), c.found) << c.word;
}

TEST_F(TranslateTest, HubCommandsGetTheirOpcodes) {
    std::vector<std::string> column = {"0",  "1",  "2",  "R+", "r+", "R",  "r",  "W", "w",
                                       "M0", "m0", "MW", "mw", "M+", "m+", "MR", "mR"};
    std::vector<Word> expected = {0, 1, 2, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    // A hub exchange opcode is the letter's base plus the partner's number, so "I3" and "i3" both
    // expect 33. With the 17 commands above, the column grows to 17 + 3 * 9 * 2 = 71 entries.
    for (char kind : {'O', 'I', 'A'}) {
        const Word base = kind == 'O' ? 20 : kind == 'I' ? 30 : 40;
        for (int k = 1; k <= 9; ++k) {
            column.push_back(std::string(1, kind) + std::to_string(k));
            expected.push_back(base + k);
            column.push_back(std::string(1, static_cast<char>(kind - 'A' + 'a')) +
                             std::to_string(k));
            expected.push_back(base + k);
        }
    }
    load(0, column);
    translateClean();
    for (std::size_t j = 0; j < expected.size(); ++j) EXPECT_EQ(m.Code[0][j], expected[j]) << j;
    EXPECT_EQ(m.Code[0][expected.size()], EndMark);
    // The table keeps the cells as typed.
    EXPECT_EQ(m.ProgramTable.command(1, 5), "r+");
}

TEST_F(TranslateTest, LinkUnitCommandsGetTheirOpcodes) {
    // Link units name no partner, so their exchange opcodes are the bare bases 20, 30 and 40. The
    // R and W commands are absent because these units refuse them.
    const std::vector<std::string> column = {"0", "1", "2", "M0", "mw", "m+", "Mr",
                                             "O", "o", "I", "i",  "A",  "a"};
    const std::vector<Word> expected = {0, 1, 2, 10, 11, 12, 13, 20, 20, 30, 30, 40, 40};
    for (int u = 1; u <= 9; ++u) load(u, column);
    translateClean();
    for (int u = 1; u <= 9; ++u) {
        for (std::size_t j = 0; j < expected.size(); ++j) {
            EXPECT_EQ(m.Code[u][j], expected[j]) << "unit " << u << " slot " << j;
        }
        EXPECT_EQ(m.Code[u][expected.size()], EndMark);
    }
    // Nothing was loaded for the hub, so its end mark stands in the first slot.
    EXPECT_EQ(m.Code[0][0], EndMark);
    EXPECT_EQ(m.ProgramTable.selectedColumn(), 0);
    EXPECT_EQ(m.ProgramTable.selectedRow(), 0);
}

// The rows also pin the order of the checks. Length is tested on the text as typed ("abc" is shown
// unchanged) and in characters, so the three-byte "Wщ" passes it. Upper-casing comes before
// recognition ("ab" is shown as "AB"). In a link unit the unit's own number is reported before the
// ban on partners: in unit 3, "O3" is an exchange with itself, "O1" is not allowed. For the hub a
// missing digit counts as partner 0.
TEST_F(TranslateTest, EachFaultGivesItsThreeLineErrorBox) {
    const struct {
        int u;
        std::string command;
        std::string reason;
        std::string shown;  // the working text on the box's last line
    } cases[] = {
        {2, "abc", "слишком длинная команда", "abc"},
        {0, "m+1", "слишком длинная команда", "m+1"},
        {5, "ммм", "слишком длинная команда", "ммм"},
        {5, "I55", "слишком длинная команда", "I55"},
        {1, " ", "неопознана команда", " "},
        {1, "1 ", "неопознана команда", "1 "},
        {6, "M1", "неопознана команда", "M1"},
        {0, "+", "неопознана команда", "+"},
        {3, "ab", "неопознана команда", "AB"},
        {4, "99", "неопознана команда", "99"},
        {7, "М+", "неопознана команда", "М+"},  // Cyrillic М
        {0, "Wщ", "неопознана команда", "Wщ"},
        {0, "О1", "неопознана команда", "О1"},  // Cyrillic О
        {5, "I5", "ПУ5 обменивается сам с собой!", "I5"},
        {9, "a9", "ПУ9 обменивается сам с собой!", "A9"},
        {3, "O3", "ПУ3 обменивается сам с собой!", "O3"},
        {0, "O", "ПУ0 обменивается сам с собой!", "O"},
        {0, "i", "ПУ0 обменивается сам с собой!", "I"},
        {0, "A", "ПУ0 обменивается сам с собой!", "A"},
        {0, "O0", "ПУ0 обменивается сам с собой!", "O0"},
        {0, "a0", "ПУ0 обменивается сам с собой!", "A0"},
        {3, "r", "команда недопустима для этого ПУ", "R"},
        {3, "R+", "команда недопустима для этого ПУ", "R+"},
        {8, "W", "команда недопустима для этого ПУ", "W"},
        {3, "O1", "команда недопустима для этого ПУ", "O1"},
        {1, "i2", "команда недопустима для этого ПУ", "I2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command + " in unit " + std::to_string(c.u));
        // Every case gets its own machine and recorder, so boxes and marks from one row cannot be
        // counted in the next.
        RecordingUi caseUi;
        Machine fresh(caseUi);
        // The four commands above are valid in every unit, which puts the fault at slot 4. The
        // text below it would be too long itself, so a single box proves that the scan stopped.
        SetColumn(fresh, c.u, {"1", "2", "M+", "MR", c.command, "bad one below"});
        Translate(fresh);
        EXPECT_EQ(fresh.ErrorText, c.reason);
        EXPECT_EQ(caseUi.boxes,
                  (std::vector<Box>{{BoxKind::Error, errorBox(c.reason, c.u, 4, c.shown)}}));
        EXPECT_EQ(caseUi.marks, (std::vector<std::pair<int, int>>{{c.u + 1, 5}}));
        EXPECT_EQ(fresh.ProgramTable.selectedColumn(), c.u + 1);
        EXPECT_EQ(fresh.ProgramTable.selectedRow(), 5);
        // Upper-casing touches the working text, not the cell.
        EXPECT_EQ(fresh.ProgramTable.command(c.u + 1, 5), c.command);
    }
}

TEST_F(TranslateTest, FailedTranslationRewritesOnlyWhatItReached) {
    for (int u = 0; u < kUnits; ++u) load(u, {"1", "1", "1", "1", "1"});
    translateClean();
    load(1, {"2", "2"});
    // Column 2 is unit 1. Clearing its third cell ends the new program after two commands, which
    // moves the end mark to slot 2.
    m.ProgramTable.setCell(2, 3, "");
    load(2, {"M0", "MW", "M+", "R"});
    load(3, {"2"});
    Translate(m);
    EXPECT_EQ(m.ErrorText, "команда недопустима для этого ПУ");
    // ПУ1 is new, ПУ2 new above the bad command, the rest as before.
    EXPECT_EQ(m.Code[1][0], 2);
    EXPECT_EQ(m.Code[1][2], EndMark);
    // Slots 0 to 2 of unit 2 are new. Slot 3, where R failed, keeps the earlier 1, and the earlier
    // end mark still stands in slot 5.
    EXPECT_EQ(m.Code[2][2], 12);
    EXPECT_EQ(m.Code[2][3], 1);
    EXPECT_EQ(m.Code[2][5], EndMark);
    EXPECT_EQ(m.Code[3][0], 1);  // not reached
    // The same fault again at the same cell.
    Translate(m);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0], ui.boxes[1]);
    EXPECT_EQ(ui.boxes[1].text, errorBox("команда недопустима для этого ПУ", 2, 3, "R"));
}

TEST_F(TranslateTest, ZeroPartnerIsReplacedWithAWarningOnce) {
    // The warning is given per cell, not per command text: the second O0 brings its own box.
    load(4, {"I0", "o0", "A0", "O0", "1"});
    Translate(m);
    EXPECT_EQ(m.ErrorText, "");
    EXPECT_EQ(ui.boxes, (std::vector<Box>{{BoxKind::Warning, "I0 заменено на I"},
                                          {BoxKind::Warning, "O0 заменено на O"},
                                          {BoxKind::Warning, "A0 заменено на A"},
                                          {BoxKind::Warning, "O0 заменено на O"}}));
    // The cells are rewritten in lower case although the warnings name the commands in upper case.
    // Being rewritten, they hold no zero partner, so the second translation below is silent and
    // yields the same opcodes.
    const std::string cells[] = {"i", "o", "a", "o", "1"};
    const Word opcodes[] = {30, 20, 40, 20, 1, EndMark};
    for (int j = 0; j < 5; ++j) EXPECT_EQ(m.ProgramTable.command(5, j + 1), cells[j]) << j;
    for (int j = 0; j < 6; ++j) EXPECT_EQ(m.Code[4][j], opcodes[j]) << j;

    ui.boxes.clear();
    Translate(m);
    EXPECT_TRUE(ui.boxes.empty());
    for (int j = 0; j < 6; ++j) EXPECT_EQ(m.Code[4][j], opcodes[j]) << j;
}

TEST_F(TranslateTest, BoxesFollowTheScanAndStopAtTheFirstError) {
    load(1, {"1", "I0"});
    load(3, {"a0"});
    load(5, {"O0", "R+", "I0"});
    load(7, {"I0"});
    Translate(m);
    EXPECT_EQ(ui.boxes,
              (std::vector<Box>{
                  {BoxKind::Warning, "I0 заменено на I"},
                  {BoxKind::Warning, "A0 заменено на A"},
                  {BoxKind::Warning, "O0 заменено на O"},
                  {BoxKind::Error, errorBox("команда недопустима для этого ПУ", 5, 1, "R+")},
              }));
    // Cells past the error keep their "I0", both lower in the same column and in a later unit.
    EXPECT_EQ(m.ProgramTable.command(6, 3), "I0");
    EXPECT_EQ(m.ProgramTable.command(8, 1), "I0");
}

TEST_F(TranslateTest, EmptyCellEndsTheColumn) {
    // Nothing below the gap is read: "nonsense" raises no error, and slot 2 keeps its initial 0.
    load(6, {"1", "", "nonsense", "R"});
    translateClean();
    EXPECT_EQ(m.Code[6][0], 1);
    EXPECT_EQ(m.Code[6][1], EndMark);
    EXPECT_EQ(m.Code[6][2], 0);
}

TEST_F(TranslateTest, EmptyTableGivesEndMarksOnly) {
    // The filler 5 shows which slots are written: just the first one of each row.
    for (auto& row : m.Code) row.fill(5);
    translateClean();
    for (int u = 0; u < kUnits; ++u) {
        EXPECT_EQ(m.Code[u][0], EndMark) << u;
        EXPECT_EQ(m.Code[u][1], 5) << u;
    }
}

TEST_F(TranslateTest, SuccessEmptiesErrorTextAndUnmarksTheCell) {
    load(2, {"x"});
    Translate(m);
    ASSERT_FALSE(m.ErrorText.empty());
    load(2, {"1"});
    // Drops the mark left by the failed run, so that the one compared below comes from the
    // successful run.
    ui.marks.clear();
    Translate(m);
    EXPECT_EQ(m.ErrorText, "");
    // Success marks column 0, row 0. Program cells start at column 1, row 1, so this takes the
    // mark off the faulty cell.
    EXPECT_EQ(ui.marks, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(m.ProgramTable.selectedColumn(), 0);
    EXPECT_EQ(m.ProgramTable.selectedRow(), 0);
}

TEST_F(TranslateTest, CheckCommandUpperCasesAndKeepsErrorTextOnSuccess) {
    // CheckCommand edits the text in place and leaves ErrorText alone when the command is good; it
    // is Translate that empties it.
    m.ErrorText = "earlier";
    std::string text = "m+";
    CheckCommand(m, text, 3, 0);
    EXPECT_EQ(text, "M+");
    EXPECT_EQ(m.ErrorText, "earlier");
    text = "i0";
    CheckCommand(m, text, 2, 7);
    EXPECT_EQ(text, "I");
    // For "i0" the working text becomes "I" while the cell gets "i". Unit 2, slot 7 is column 3,
    // row 8.
    EXPECT_EQ(m.ProgramTable.command(3, 8), "i");
    EXPECT_TRUE(ui.marks.empty());
}

TEST_F(TranslateTest, ColumnOfExactly250IsAccepted) {
    // With 250 commands in slots 0 to 249 the end mark needs slot 250, so a row must have at least
    // 251 slots.
    load(3, repeated("2", kMaxCommands));
    translateClean();
    EXPECT_EQ(m.Code[3][249], 2);
    EXPECT_EQ(m.Code[3][250], EndMark);
}

TEST_F(TranslateTest, ColumnOver250IsRefusedInsideItsRow) {
    for (int u = 0; u < kUnits; ++u) load(u, {"M0"});
    translateClean();
    // A sentinel in the last slot in use: it must survive, as neither the 251st command nor an end
    // mark may be written there.
    m.Code[6][250] = 13;
    std::vector<std::string> column = repeated("1", 300);
    // The box shows "mw" as typed, so the count is checked before the command is upper-cased.
    column[250] = "mw";
    load(6, column);
    Translate(m);
    const std::string reason = "слишком много команд (не больше 250)";
    EXPECT_EQ(m.ErrorText, reason);
    EXPECT_EQ(ui.boxes, (std::vector<Box>{{BoxKind::Error, errorBox(reason, 6, 250, "mw")}}));
    EXPECT_EQ(ui.marks, (std::vector<std::pair<int, int>>{{7, 251}}));
    EXPECT_EQ(m.Code[6][249], 1);
    EXPECT_EQ(m.Code[6][250], 13);
    EXPECT_EQ(m.Code[7][0], 10);
    EXPECT_EQ(m.Code[7][1], EndMark);
}

// Slot 0 of unit 1 must still be 0. An overrun of the hub's row could change it, and so would
// translating unit 1, whose MR would store 13.
TEST_F(TranslateTest, HubColumnOver250LeavesTheNextRowAlone) {
    load(0, repeated("1", 251));
    load(1, {"MR"});
    Translate(m);
    EXPECT_EQ(m.ErrorText, "слишком много команд (не больше 250)");
    EXPECT_EQ(m.Code[1][0], 0);  // the row behind ПУ0's in memory
}

}  // namespace
}  // namespace zynt
