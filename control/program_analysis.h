#pragma once

// What loading would make of a program text, line by line, for an editor.
//
// A face keeps one ProgramAnalysis beside its text: it hands over the lines
// (setLines once, then replaceLines for what a keystroke changed) and reads
// back, per line, its kind for the colours, PlacementText for the margin, the
// problems to underline and list, and the box texts to show on hover. Lines
// are UTF-8 without their line ends; a text that ends with a line end has an
// empty last line, as an editor shows it.
//
// The lines are read by the loader's own walk (WalkProgramLines) and every
// command is judged by translation's own check (CheckCommandText), so the
// problems are what "Загрузить" would report. Each change walks the lines
// again, which is cheap; commands are judged only when their text was not
// judged before. In a text of very many lines that walk outlasts a frame:
// there a change only moves the lines' kinds and problems along with the
// text, and the walk waits until the face calls settleSome(), once typing
// pauses, a slice at a time with input handled between the slices.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "line_text.h"
#include "program_lines.h"
#include "translate.h"

namespace zynt {

struct LineInfo {
    LineKind kind = LineKind::AfterEnd;
    UnitRange range;   // a command's units; a header's range that follows it
    int address = -1;  // a command's address in each of its units
};

enum class ProblemLevel { Error, Warning, Note };

enum class ProblemKind {
    BadHeader,       // warning box at loading; the lines below go to ПУ0
    Replaced,        // "I0", "O0", "A0" of ПУ1..ПУ9: warning box at translation
    Fault,           // translation refuses the command: error box
    Overwritten,     // a later line writes the same cell, so this one never runs there
    Unreached,       // below an empty address: the unit's program ends above it
    CyrillicLetter,  // a Cyrillic letter where a command or header has a Latin one that looks alike
};

ProblemLevel LevelOf(ProblemKind kind);

// One problem of one line in one unit's cell (a header's and a CyrillicLetter
// note's: unit 0, address -1).
struct Problem {
    std::size_t line = 0;
    ProblemKind kind = ProblemKind::Fault;
    int unit = 0;
    int address = -1;
    CommandFault fault = CommandFault::None;  // for Fault
    std::size_t other = 0;                    // Overwritten: the line whose command the cell keeps;
                                              // Unreached: the empty address that ends the program
    bool operator==(const Problem&) const = default;
};

// Problems of one line that read alike, in different units: one entry of a list.
struct ProblemEntry {
    std::size_t first = 0;  // into ProgramAnalysis::problems()
    std::size_t count = 0;
};

class ProgramAnalysis {
public:
    ProgramAnalysis();

    void setLines(std::vector<std::string> lines);
    // The lines of text, '\n' between them.
    void setText(std::string text);
    // The same for a text to show before it is walked: one of very many lines
    // reads as empty lines with no problems until the walk reaches them.
    void setTextToSettle(std::string text);
    // Replaces count lines from first on by the given ones, then analyses again.
    void replaceLines(std::size_t first, std::size_t count, std::vector<std::string> lines);
    // The same with the new lines as one text, '\n' between its newCount lines.
    void replaceText(std::size_t first, std::size_t count, std::size_t newCount,
                     std::string_view text);
    // False after a change to a text of very many lines, until settle()
    // walks it again; meanwhile kinds and problems are those of before,
    // moved along with the lines (a changed line keeps the kind it had).
    bool settled() const { return m_settled; }
    void settle();
    // One slice of that walk: about budget lines' worth of work (a long line
    // costs more), after which a face handles input before the next slice.
    // The lines walked so far get their kinds at once, the problems come
    // when the walk is whole; a change meanwhile starts it again. True once
    // settled.
    bool settleSome(std::size_t budget = kSliceLines);
    // A few ms of work in WebAssembly, under 10 ms even on a busy machine
    // (about 6 ms measured at a load of 8 on two cores; natively under 1 ms).
    static constexpr std::size_t kSliceLines = 32768;

    std::size_t lineCount() const { return m_text.lineCount(); }
    std::string_view text(std::size_t line) const { return m_text.line(line); }
    // The whole text, '\n' between the lines.
    std::string_view allText() const { return m_text.all(); }
    const LineText& lines() const { return m_text; }
    // What loading reads of a line: up to a byte 26, if it holds one.
    std::string_view readText(std::size_t line) const;
    LineInfo line(std::size_t i) const;

    // By line, then unit; a line's CyrillicLetter note after its cells.
    const std::vector<Problem>& problems() const { return m_problems; }
    std::span<const Problem> problemsOn(std::size_t line) const;
    const std::vector<ProblemEntry>& entries() const { return m_entries; }
    // The entry's line for a list, which tells a line of the file from an
    // address in a unit's program, as the box does not:
    // "Строка файла 5, ПУ1–ПУ9, адрес 2: команда недопустима для этого ПУ".
    std::string entryText(const ProblemEntry& entry) const;
    // The text of the box that loading shows for it; for a note, its sentence.
    std::string message(const Problem& problem) const;
    // The distinct messages of a line's problems, for its tool tip.
    std::string lineMessages(std::size_t line) const;
    // The boxes that "Загрузить" would show for this text, in their order.
    std::vector<std::pair<ProblemLevel, std::string>> loadBoxes() const;

    // The line whose command unit u holds at this address after loading.
    std::optional<std::size_t> lineOfCell(int unit, int address) const;
    // The units that still hold a command line after loading (none for other lines).
    std::vector<int> unitsHolding(std::size_t line) const;
    // Where a line goes, in words, for a tip and for assistive technology:
    // "Строка файла 6: ПУ1–ПУ9, адрес 3".
    std::string placeSentence(std::size_t line) const;

private:
    struct Verdict {
        CommandFault fault = CommandFault::None;
        char replaced = '\0';
    };

    // A line's kind, units and address in four bytes, for texts of millions
    // of lines: 4 bits of kind, 6 of units (one of the 55 ranges), and 22 of
    // address, more than a 5 MB file has lines.
    class StoredInfo {
    public:
        StoredInfo() = default;
        StoredInfo(LineKind kind, UnitRange range, int address);
        LineKind kind() const { return static_cast<LineKind>(m_bits & 0xF); }
        UnitRange range() const;
        int address() const;

    private:
        std::uint32_t m_bits = 0xFFFFFC00u | static_cast<std::uint32_t>(LineKind::AfterEnd);
    };
    static constexpr std::uint32_t kNoOwner = static_cast<std::uint32_t>(-1);

    // The walk in slices: the lines read so far and their cells, then the
    // checks line by line, whose problems replace the old ones at the end.
    struct Walk {
        ProgramLineWalker walker;
        std::array<std::vector<std::uint32_t>, 10> owner;
        std::array<std::size_t, 10> ends{};
        std::size_t checked = 0;
        std::vector<Problem> problems;
    };

    void analyse();
    void startWalk();
    std::size_t walkSome(std::size_t budget);
    void endWalk();
    std::size_t checkSome(std::size_t budget);
    void edited(std::size_t first, std::size_t count, std::size_t newCount);
    LineKind kindOf(std::size_t line) const { return m_infos[line].kind(); }
    void place(const LineStep& step);
    void checkCell(std::size_t line, int unit, std::size_t end);
    void checkLetters(std::size_t line);
    Verdict verdict(std::string_view text, int unit);

    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>()(text);
        }
    };
    void group();

    LineText m_text;
    std::vector<StoredInfo> m_infos;
    std::array<std::vector<std::uint32_t>, 10> m_owner;  // [unit][address] -> line, or kNoOwner
    bool m_settled = true;
    Walk m_walk;
    std::vector<Problem> m_problems;
    std::vector<ProblemEntry> m_entries;
    std::unordered_map<std::string, std::array<Verdict, 10>, TextHash, std::equal_to<>> m_verdicts;
};

// Units as a student reads them: "ПУ3", "ПУ1–ПУ9", "ПУ0, ПУ2–ПУ4".
std::string UnitsText(std::span<const int> units);

// The margin beside a command line: its units and address, "ПУ1–ПУ9 · 3";
// beside a consumed data line "ввод"; empty for other lines.
std::string PlacementText(const LineInfo& line);

}  // namespace zynt
