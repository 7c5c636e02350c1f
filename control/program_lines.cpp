#include "program_lines.h"

#include <string>

namespace zynt {
namespace {

constexpr char kEndOfFile = '\x1A';

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool secondIs(std::string_view line, char upper) {
    return line.size() > 1 && line[0] == '>' && (line[1] == upper || line[1] == upper - 'A' + 'a');
}

// The kind of a line read on its own, before its place in the file counts.
LineKind kindOf(std::string_view line) {
    if (line.empty()) return LineKind::Empty;
    if (line[0] == ';') return LineKind::Comment;
    if (secondIs(line, 'D')) return LineKind::InputDirective;
    if (secondIs(line, 'P')) return ParseUnitRange(line) ? LineKind::Header : LineKind::BadHeader;
    return line[0] == '>' ? LineKind::Ignored : LineKind::Command;
}

// Cuts a line at byte 26; true when it stood there.
bool cutAtEnd(std::string_view& line) {
    const std::size_t end = line.find(kEndOfFile);
    if (end == std::string_view::npos) return false;
    line = line.substr(0, end);
    return true;
}

}  // namespace

std::optional<UnitRange> ParseUnitRange(std::string_view line) {
    const bool valid = (line.size() == 3 || line.size() == 4) && isDigit(line[2]) &&
                       (line.size() == 3 || (isDigit(line[3]) && line[3] >= line[2]));
    if (!valid) return std::nullopt;
    const int first = line[2] - '0';
    return UnitRange{first, line.size() == 4 ? line[3] - '0' : first};
}

void WalkProgramLines(LineSource& lines, const std::function<void(const LineStep&)>& step) {
    ProgramLineWalker().walk(lines, step, static_cast<std::size_t>(-1));
}

bool ProgramLineWalker::walk(LineSource& lines, const std::function<void(const LineStep&)>& step,
                             std::size_t most) {
    LineStep& current = m_current;
    bool ended = m_done;
    std::size_t index = m_index;
    for (; most > 0 && !ended && !lines.atEnd(); ++index, --most) {
        current.index = index;
        current.text = lines.next();
        ended = cutAtEnd(current.text);
        current.kind = kindOf(current.text);
        switch (current.kind) {
            case LineKind::Header:
                current.range = *ParseUnitRange(current.text);
                current.row = 0;
                break;
            case LineKind::BadHeader:
                current.range = {};
                break;
            case LineKind::Command:
                ++current.row;
                break;
            case LineKind::Empty:
            case LineKind::Comment:
            case LineKind::InputDirective:
            case LineKind::InputData:
            case LineKind::Ignored:
            case LineKind::AfterEnd:
                break;
        }
        step(current);
        if (current.kind != LineKind::InputDirective) continue;
        // The next line is consumed whatever it holds; at the end of the file it reads as empty.
        current.kind = LineKind::InputData;
        if (ended || lines.atEnd()) {
            current.index = kNoLine;
            current.text = {};
        } else {
            current.index = ++index;
            current.text = lines.next();
            ended = cutAtEnd(current.text);
        }
        step(current);
    }
    m_index = index;
    m_done = ended || lines.atEnd();
    current.text = {};
    return m_done;
}

}  // namespace zynt
