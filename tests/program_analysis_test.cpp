/*
 * Tests ProgramAnalysis in two ways. Small written programs have their line kinds, addresses,
 * messages and cell owners compared with expected values. Larger inputs, random and from the
 * example folder, are compared with a second source: expectSameAsLoading puts the same bytes into
 * a Machine, runs Translate, and checks the table and the recorded boxes against the analysis.
 * Bytes reach the analysis through DecodeProgramText and splitLines, while many tests hand their
 * lines straight to setLines. The last test edits one analysis over and over and compares it with
 * a fresh one after each step. Random input comes from fixed seeds, so a failing step or file can
 * be repeated.
 */
#include "program_analysis.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "loader.h"
#include "program_text.h"
#include "recording_ui.h"

namespace zynt {
namespace {

// Splits as an editor counts lines: a line end at the very end of the text opens one more, empty
// line. "1\n2" gives two lines, "1\n" gives "1" and "", and an empty text gives one empty line, so
// the result holds at least one element.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // std::getline reports neither the empty piece behind a final '\n' nor anything for an empty
    // text, so that line is added here. Without it, a ">D" before a final line end would have no
    // line below it to consume.
    if (text.empty() || text.back() == '\n') lines.emplace_back();
    return lines;
}

// Takes the raw bytes of a file, not decoded text, so that the analysis starts from the same input
// as LoadProgramBytes in expectSameAsLoading.
ProgramAnalysis analysed(std::string_view bytes) {
    ProgramAnalysis analysis;
    analysis.setLines(splitLines(DecodeProgramText(bytes).text));
    return analysis;
}

// A line's kind, units and address in a few letters: "C1-9@3" a command, "h2-4"
// a header, "b" a bad header, "d" ">D", "i" its data, ";" a comment, "e" empty,
// "x" an ignored ">" line, "z" a line behind byte 26.
std::string code(const LineInfo& info) {
    // The range is written for commands and for both kinds of header, but the address for commands
    // alone. A test comparing these codes therefore says nothing about the address stored for a
    // header, a comment or input data.
    const std::string range =
        std::to_string(info.range.first) + "-" + std::to_string(info.range.last);
    switch (info.kind) {
        case LineKind::Command:
            return "C" + range + "@" + std::to_string(info.address);
        case LineKind::Header:
            return "h" + range;
        case LineKind::BadHeader:
            return "b" + range;
        case LineKind::InputDirective:
            return "d";
        case LineKind::InputData:
            return "i";
        case LineKind::Comment:
            return ";";
        case LineKind::Empty:
            return "e";
        case LineKind::Ignored:
            return "x";
        case LineKind::AfterEnd:
            return "z";
    }
    // Reached only by a kind that has no case above. No expected list holds "?", so a new kind
    // shows up as a mismatch in the table test until it gets its own letter here.
    return "?";
}

std::vector<std::string> codes(const ProgramAnalysis& a) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < a.lineCount(); ++i) out.push_back(code(a.line(i)));
    return out;
}

// A good header starts its units again at address 0; a bad one sends the lines below to ПУ0 but
// lets the count run on. In the third case "1" takes address 0 of ПУ3, ">P10" is bad, and "2" gets
// address 1 in ПУ0, not 0. Two digits name a first and a last unit, so ">p09" covers 0 to 9, while
// the descending ">P10" and ">P21" are refused.
TEST(ProgramAnalysis, EveryLineKnowsItsKindUnitsAndAddress) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> expected;
    };
    // The literal "2\x1A" "3" is written in two parts because a hex escape takes in all the hex
    // digits that follow it; in one piece, the 3 would become part of the escape.
    const Case cases[] = {
        {"no header goes to ПУ0", {"1", "R", "W"}, {"C0-0@0", "C0-0@1", "C0-0@2"}},
        {"headers and ranges",
         {">P3", "1", ">p09", "MW", "M+", ">P5", "2"},
         {"h3-3", "C3-3@0", "h0-9", "C0-9@0", "C0-9@1", "h5-5", "C5-5@0"}},
        {"a bad header goes to ПУ0 without resetting the row",
         {">P3", "1", ">P10", "2", ">P1 ", "3"},
         {"h3-3", "C3-3@0", "b0-0", "C0-0@1", "b0-0", "C0-0@2"}},
        {"other bad headers",
         {">P", ">P21", ">PROG", ">Pa", ">P123"},
         {"b0-0", "b0-0", "b0-0", "b0-0", "b0-0"}},
        {"the directive consumes any next line",
         {">D", ">P5", "1", ">d", ";x", ">D", ">D", "2"},
         {"d", "i", "C0-0@0", "d", "i", "d", "i", "C0-0@1"}},
        {"a directive on the last line consumes nothing there", {"1", ">D"}, {"C0-0@0", "d"}},
        {"a directive before a final line end consumes the empty last line",
         {">D", ""},
         {"d", "i"}},
        {"comments, empty and ignored lines",
         {";c", "", ">", ">X", " ;x", ";", "\t"},
         {";", "e", "x", "x", "C0-0@0", ";", "C0-0@1"}},
        {"byte 26 ends the file inside a line",
         {"1",
          "2\x1A"
          "3",
          "4", ">P5"},
         {"C0-0@0", "C0-0@1", "z", "z"}},
        {"byte 26 on a directive's line leaves nothing to consume", {">D\x1A", "5"}, {"d", "z"}},
        {"byte 26 first", {"\x1A", "1"}, {"e", "z"}},
    };
    // EXPECT_EQ rather than ASSERT_EQ lets the remaining cases run after a mismatch, and the name
    // tells which case it was.
    for (const Case& c : cases) {
        ProgramAnalysis a;
        a.setLines(c.lines);
        EXPECT_EQ(codes(a), c.expected) << c.name;
    }
}

TEST(ProgramAnalysis, MarginSaysUnitsAndAddress) {
    ProgramAnalysis a;
    a.setLines({">P19", "I", ">P3", "W", ">D", "1 2", ";"});
    // Line indices start at 0 here. Index 1 is "I" under ">P19" and index 3 is "W" under ">P3",
    // both at address 0 because each header restarts the count; index 5 is the data behind ">D",
    // and the comment at index 6 gets no margin text.
    EXPECT_EQ(PlacementText(a.line(1)), "ПУ1–ПУ9 · 0");
    EXPECT_EQ(PlacementText(a.line(3)), "ПУ3 · 0");
    EXPECT_EQ(PlacementText(a.line(5)), "ввод");
    EXPECT_EQ(PlacementText(a.line(6)), "");
    // Neighbouring numbers are joined into a run: 2, 3 and 4 become one "ПУ2–ПУ4", while 0 and 7
    // have no neighbour and stand alone.
    const int units[] = {0, 2, 3, 4, 7};
    EXPECT_EQ(UnitsText(units), "ПУ0, ПУ2–ПУ4, ПУ7");
}

// Units that share a line and a message are merged into one entry, and a different message breaks
// the run. "O3" is wrong in ПУ1–ПУ2 and ПУ4–ПУ9 for one reason and in ПУ3 for another, which makes
// three entries, while ПУ0 has none. The bad ">Px" doesn't restart the count, so "i0" stands at
// address 3. Entries count file lines from 1, the calls from 0.
TEST(ProgramAnalysis, ProblemsOfOneLineInManyUnitsAreOneEntry) {
    ProgramAnalysis a;
    a.setLines({">P09", "R", "O3", "abc", ">Px", "i0"});
    std::vector<std::string> texts;
    for (const ProblemEntry& e : a.entries()) texts.push_back(a.entryText(e));
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Строка файла 2, ПУ1–ПУ9, адрес 0: команда недопустима для этого ПУ",
                         "Строка файла 3, ПУ1–ПУ2, адрес 1: команда недопустима для этого ПУ",
                         "Строка файла 3, ПУ3, адрес 1: ПУ3 обменивается сам с собой!",
                         "Строка файла 3, ПУ4–ПУ9, адрес 1: команда недопустима для этого ПУ",
                         "Строка файла 4, ПУ0–ПУ9, адрес 2: слишком длинная команда",
                         "Строка файла 5: ошибка в номере ПУ, строки ниже пойдут в ПУ0",
                         "Строка файла 6, ПУ0, адрес 3: ПУ0 обменивается сам с собой!",
                     }));
    // A tool tip names every unit's box once.
    const std::string tip = a.lineMessages(3);
    EXPECT_TRUE(
        tip.starts_with("Ошибка в программе:\nслишком длинная команда\nПУ0, строка 2: abc\n\n"));
    EXPECT_TRUE(
        tip.ends_with("\n\nОшибка в программе:\nслишком длинная команда\nПУ9, строка 2: abc"));
    EXPECT_EQ(a.lineMessages(4), kBadUnitRangeText);
}

// Two reasons are covered for a command that won't run: its cell is written again further down, or
// an empty address before it ends the unit's program.
TEST(ProgramAnalysis, CommandsThatNeverRunAreNoted) {
    ProgramAnalysis a;
    // ПУ3's first block is written over from address 0; "2" lands in ПУ0 at address 1 below a gap.
    a.setLines({">P3", "1", "1", ">P3", "W", ">Px", "2"});
    const auto on = [&](std::size_t line) {
        std::vector<std::string> out;
        for (const Problem& p : a.problemsOn(line)) out.push_back(a.message(p));
        return out;
    };
    EXPECT_EQ(on(1),
              (std::vector<std::string>{"не выполнится: строка файла 5 пишет в ту же ячейку"}));
    EXPECT_TRUE(on(2).empty());
    EXPECT_EQ(
        on(6),
        (std::vector<std::string>{"не выполнится: программа ПУ0 кончается на пустом адресе 0"}));
    // Ownership is checked in both directions: from a line to the units that still hold it, and
    // from a cell to the line whose text is in it. The replaced line holds no unit, and address 2
    // of ПУ3 was not written at all, hence nullopt.
    EXPECT_EQ(a.unitsHolding(1), std::vector<int>{});
    EXPECT_EQ(a.unitsHolding(2), std::vector<int>{3});
    EXPECT_EQ(a.lineOfCell(3, 0), 4u);
    EXPECT_EQ(a.lineOfCell(3, 1), 2u);
    EXPECT_EQ(a.lineOfCell(3, 2), std::nullopt);
}

TEST(ProgramAnalysis, ALineIsSaidWithItsPlaceInTheFileAndItsAddress) {
    ProgramAnalysis a;
    a.setLines({">P12", "1", ">P2", "2", ">P3", "1", ">P3", "W", ">D", "1 2", ";"});
    // Index 1 was written to ПУ1 and ПУ2, but index 3 took over ПУ2's cell, so only ПУ1 is named.
    // Index 5 lost its single cell to "W" and gets a sentence of its own instead of a place.
    const std::pair<std::size_t, const char*> cases[] = {
        {1, "Строка файла 2: ПУ1, адрес 0"},  // ПУ2's cell is written again below
        {3, "Строка файла 4: ПУ2, адрес 0"},
        {5, "Строка файла 6: команда не попадёт ни в один ПУ, её перезапишут"},
        {9, "Строка файла 10: числа для ввода"},
        {10, "Строка файла 11"},
    };
    for (const auto& [line, sentence] : cases) EXPECT_EQ(a.placeSentence(line), sentence);
}

TEST(ProgramAnalysis, AColumnOfMoreThan250CommandsIsRefusedAtTheFirstTooMany) {
    // The first 250 commands take addresses 0 to 249, so index 250 is the first that doesn't fit.
    // The nine lines after it are also too many, yet one problem is expected, not ten.
    std::vector<std::string> lines(260, "1");
    ProgramAnalysis a;
    a.setLines(lines);
    // ASSERT_EQ is needed here because the next lines read element 0, which an empty list doesn't
    // have.
    ASSERT_EQ(a.problems().size(), 1u);
    EXPECT_EQ(a.problems()[0].line, 250u);
    EXPECT_EQ(a.message(a.problems()[0]),
              "Ошибка в программе:\nслишком много команд (не больше 250)\nПУ0, строка 250: 1");
}

// What loading the bytes shows and puts into the table, against what the analysis says.
void expectSameAsLoading(const std::string& bytes, const std::string& what) {
    // The UI is declared before the Machine that is built on it, so it is destroyed after it. It
    // collects the boxes of both LoadProgramBytes and Translate.
    RecordingUi ui;
    Machine m(ui);
    LoadProgramBytes(m, bytes);
    const ProgramAnalysis a = analysed(bytes);
    for (int u = 0; u < kUnits; ++u) {
        // The table has one row more than it has addresses: address j stands in row j + 1, so the
        // loop stops one short of rowCount.
        for (int j = 0; j + 1 < m.ProgramTable.rowCount(); ++j) {
            const auto line = a.lineOfCell(u, j);
            // A cell holds only what stands before byte 26, so the line's text is cut there:
            // "2\x1A3" must appear as "2". Without that byte, find gives npos and substr keeps the
            // whole line. A cell that no line owns must be empty. The ASSERT leaves only this
            // helper, not the test that called it.
            ASSERT_EQ(m.ProgramTable.commandAt(u, j),
                      line ? a.text(*line).substr(0, a.text(*line).find('\x1A')) : "")
                << what << ": ПУ" << u << " address " << j;
        }
    }
    // Runs before the boxes are compared, because loadBoxes foretells those of loading and of
    // translating in one list, and their order counts.
    Translate(m);
    std::vector<RecordingUi::Box> expected;
    for (const auto& [level, text] : a.loadBoxes()) {
        // All levels but Error become a warning. A note for the editor that slipped into loadBoxes
        // would thus appear as one warning too many and fail the comparison.
        expected.push_back(
            {level == ProblemLevel::Error ? BoxKind::Error : BoxKind::Warning, text});
    }
    // Turns each box into its kind number and its text, so that a difference in either is found
    // and a failure prints readable strings.
    const auto texts = [](const std::vector<RecordingUi::Box>& boxes) {
        std::vector<std::string> out;
        for (const auto& box : boxes) out.push_back(std::to_string(int(box.kind)) + " " + box.text);
        return out;
    };
    EXPECT_EQ(texts(ui.boxes), texts(expected)) << what;
}

// The list's entries in order.
std::vector<std::string> entryTexts(const ProgramAnalysis& a) {
    std::vector<std::string> texts;
    for (const ProblemEntry& e : a.entries()) texts.push_back(a.entryText(e));
    return texts;
}

TEST(ProgramAnalysis, CyrillicLookalikesAreNotedBesideWhatLoadingSays) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> entries;
    };
    // Loading's own entry comes first and the note second. The header with a Cyrillic letter has a
    // note alone, since loading passes over that line without a word. "МО" shows the choice of
    // reading: MO is no command, so the second letter is taken for the digit 0. "ХО" gets no note
    // because XO is no command either.
    const Case cases[] = {
        {"a header with a Cyrillic Р, which loading ignores",
         {">Р12", "1"},
         {"Строка файла 1: похоже на заголовок >P12, но «Р» — русская буква: напишите латинскую "
          "P"}},
        {"a command with a Cyrillic О keeps its error",
         {"О1"},
         {"Строка файла 1, ПУ0, адрес 0: неопознана команда",
          "Строка файла 1: похоже на команду O1, но «О» — русская буква: напишите латинскую O"}},
        {"О as the digit where the letter makes no command",
         {"МО"},
         {"Строка файла 1, ПУ0, адрес 0: неопознана команда",
          "Строка файла 1: похоже на команду M0, но «М», «О» — русские буквы: напишите вместо них "
          "M "
          "и 0"}},
        {"an invalid header keeps its warning",
         {">PО", "1"},
         {"Строка файла 1: ошибка в номере ПУ, строки ниже пойдут в ПУ0",
          "Строка файла 1: похоже на заголовок >P0, но «О» — русская буква: напишите цифру 0"}},
        {"lower case and the Ukrainian І",
         {">P1", "о", "І"},
         {"Строка файла 2, ПУ1, адрес 0: неопознана команда",
          "Строка файла 2: похоже на команду o, но «о» — русская буква: напишите латинскую o",
          "Строка файла 3, ПУ1, адрес 1: неопознана команда",
          "Строка файла 3: похоже на команду I, но «І» — русская буква: напишите латинскую I"}},
        {"no note where Latin letters would make no command either, nor outside commands",
         {"Сумма", "ХО", "; О1", ">D", "О1"},
         {"Строка файла 1, ПУ0, адрес 0: слишком длинная команда",
          "Строка файла 2, ПУ0, адрес 1: неопознана команда"}},
    };
    for (const Case& c : cases) {
        ProgramAnalysis a;
        a.setLines(c.lines);
        EXPECT_EQ(entryTexts(a), c.entries) << c.name;
        // Loading itself stays as it was: the notes are the editor's alone.
        std::string text;
        // Adds a line end to each line, the last included, so the loaded text has one more, empty
        // line than the list given to setLines. expectSameAsLoading analyses the bytes afresh, so
        // both of its sides see that line.
        for (const std::string& line : c.lines) text += line + "\n";
        expectSameAsLoading(EncodeProgramText(text, LineEnd::CrLf).bytes, c.name);
    }
    // The tip of a noted line holds loading's box and the note.
    ProgramAnalysis a;
    a.setLines({"О1"});
    EXPECT_EQ(a.lineMessages(0),
              "Ошибка в программе:\nнеопознана команда\nПУ0, строка 0: О1\n\n"
              "похоже на команду O1, но «О» — русская буква: напишите латинскую O");
}

// Builds up to 39 lines from the pool; a count of 0 gives an empty file. The pool mixes valid
// commands, headers good and bad, directives, comments, look-alikes and byte 26, so that their
// effects on one another are tried in many orders.
std::string randomFile(std::mt19937& rng) {
    static const std::vector<std::string> pool = {"1",
                                                  "2",
                                                  "0",
                                                  "R",
                                                  "r+",
                                                  "W",
                                                  "MW",
                                                  "m+",
                                                  "MR",
                                                  "M0",
                                                  "O",
                                                  "I",
                                                  "A",
                                                  "O1",
                                                  "i3",
                                                  "A9",
                                                  "I0",
                                                  "o0",
                                                  "A0",
                                                  "abc",
                                                  " ",
                                                  "M1",
                                                  "+",
                                                  "R ",
                                                  "О",
                                                  ";c",
                                                  ">D",
                                                  ">d",
                                                  "3 4",
                                                  "",
                                                  ">P0",
                                                  ">P09",
                                                  ">p12",
                                                  ">P3",
                                                  ">P99",
                                                  ">P10",
                                                  ">P",
                                                  ">P1 ",
                                                  ">PROG",
                                                  ">",
                                                  ">X",
                                                  " ;x",
                                                  "I5",
                                                  "O4",
                                                  "\xcf\xd3",
                                                  "\xce"
                                                  "1",  // Cyrillic look-alikes
                                                  "\xcc\xce",
                                                  ">\xd0"
                                                  "12",
                                                  "\x1A",
                                                  "2\x1A"
                                                  "1"};
    std::string bytes;
    const int lines = static_cast<int>(rng() % 40);
    for (int i = 0; i < lines; ++i) {
        bytes += pool[rng() % pool.size()];
        // Lines in the middle get a line end and the last gets one in about half of the files,
        // which covers both ways a file can finish. About two in three ends are "\r\n" and the
        // rest "\n", so one file can mix them.
        if (i + 1 < lines || rng() % 2) bytes += rng() % 3 ? "\r\n" : "\n";
    }
    return bytes;
}

TEST(ProgramAnalysis, RandomFilesGiveTheTableAndBoxesOfLoading) {
    std::mt19937 rng(2024);
    for (int i = 0; i < 3000; ++i) {
        // Few bytes 26, so that most files are read to their end.
        std::string bytes = randomFile(rng);
        // Removes the byte from about three files in four; the others keep it and test the early
        // end.
        if (rng() % 4 != 0) std::erase(bytes, '\x1A');
        expectSameAsLoading(bytes, "random file " + std::to_string(i));
        // A failed ASSERT in expectSameAsLoading returns from that helper only, so the loop has to
        // stop itself at the first bad file.
        if (HasFailure()) return;
    }
}

TEST(ProgramAnalysis, ExampleFilesGiveTheTableAndBoxesOfLoading) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ZYNT_EXAMPLES)) {
        if (entry.path().extension() != ".zy") continue;
        // Binary mode keeps "\r\n" and byte 26 as they are; text mode on Windows would change the
        // first and stop at the second.
        std::ifstream in(entry.path(), std::ios::binary);
        // The empty braces make the default iterator that marks the end of the stream, so the
        // whole file is read.
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        expectSameAsLoading(bytes, entry.path().filename().string());
    }
}

// One analysis lives through all 500 edits, so anything a replacement leaves stale can still
// surface in a later step. The vector of lines is the model, and a new analysis of it gives the
// expected result.
TEST(ProgramAnalysis, ReplacingLinesEqualsAnalysingTheEditedText) {
    std::mt19937 rng(99);
    ProgramAnalysis edited;
    std::vector<std::string> lines = splitLines(DecodeProgramText(randomFile(rng)).text);
    edited.setLines(lines);
    for (int step = 0; step < 500; ++step) {
        // The position may equal the number of lines, which appends. Then the count below is cut
        // to 0, as nothing stands behind the end to be removed.
        const std::size_t first = rng() % (lines.size() + 1);
        const std::size_t count = std::min<std::size_t>(rng() % 3, lines.size() - first);
        // At most 11 bytes of a random file are used, which keeps edits small. splitLines returns
        // at least one line even for no bytes, so each step inserts something and the model
        // doesn't become empty.
        const std::vector<std::string> with =
            splitLines(DecodeProgramText(randomFile(rng).substr(0, rng() % 12)).text);
        // Erasing and then inserting at the same index is the meaning replaceLines must match:
        // count lines go from first, and the new ones take their place.
        lines.erase(lines.begin() + first, lines.begin() + first + count);
        lines.insert(lines.begin() + first, with.begin(), with.end());
        edited.replaceLines(first, count, with);
        ProgramAnalysis fresh;
        fresh.setLines(lines);
        ASSERT_EQ(codes(edited), codes(fresh)) << "step " << step;
        ASSERT_EQ(edited.problems(), fresh.problems()) << "step " << step;
    }
}

}  // namespace
}  // namespace zynt
