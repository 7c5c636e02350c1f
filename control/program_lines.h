#pragma once

// How the loader reads a program file, line by line, as plain data: the kind
// of every line and where a command line goes. Loading walks a file through
// WalkProgramLines and fills the program table from the steps; the program
// editor walks its own text through the very same function to colour lines
// and to say where each one lands. A face never classifies lines itself.

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace zynt {

enum class LineKind {
    Empty,           // skipped
    Comment,         // ";" first: skipped
    InputDirective,  // ">D": the next line becomes the input line
    InputData,       // the line that an input directive consumed
    Header,          // ">P" with a valid unit range
    BadHeader,       // ">P" with anything else: the following lines go to ПУ0
    Command,         // stored in the next row of every unit of the range
    Ignored,         // ">" with any other second character, or none
    AfterEnd,        // behind byte 26, which ends the file
};

struct UnitRange {
    int first = 0;
    int last = 0;
    bool operator==(const UnitRange&) const = default;
};

// The warning box of an invalid header.
inline constexpr std::string_view kBadUnitRangeText =
    "Ошибка в номере ПУ!\nБудет загружено в ПУ0!!!";

// The range of a valid ">P" header: ">Pn" or ">Pnm" with m >= n.
std::optional<UnitRange> ParseUnitRange(std::string_view header);

// One line as the loader handles it. For a header (valid or not) range is
// the range that follows it; for a command line the units that receive it and
// row its program-table row (address row - 1).
inline constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);

struct LineStep {
    std::size_t index = 0;  // counted from 0; kNoLine for the empty line that an
                            // input directive on the last line consumes
    LineKind kind = LineKind::Empty;
    std::string_view text;  // valid during the call only
    UnitRange range;
    int row = 0;
};

// The lines of a file, decoded: the loader's reader of bytes or the editor's lines.
class LineSource {
public:
    virtual ~LineSource() = default;
    virtual bool atEnd() const = 0;
    // The next line; at the end an empty one. Valid until the next call.
    virtual std::string_view next() = 0;
};

// Reads every line by the loader's rules and hands each one over in order.
// A byte 26 ends the file: its line ends before it and no later line is read.
void WalkProgramLines(LineSource& lines, const std::function<void(const LineStep&)>& step);

// The same walk taken up where it stopped, so that an editor can read a text
// of millions of lines a few thousand at a time between keystrokes. The
// source must go on from where the last call left it.
class ProgramLineWalker {
public:
    // Reads up to most lines (an input directive and its data count as one);
    // true once the file has ended.
    bool walk(LineSource& lines, const std::function<void(const LineStep&)>& step,
              std::size_t most);
    bool done() const { return m_done; }
    // The lines read so far, the consumed one of a directive included.
    std::size_t read() const { return m_index; }

private:
    LineStep m_current;
    std::size_t m_index = 0;
    bool m_done = false;
};

}  // namespace zynt
