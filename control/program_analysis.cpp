#include "program_analysis.h"

#include <algorithm>

#include "lookalike_letters.h"
#include "machine.h"

namespace zynt {
namespace {

// The editor's lines as the loader's walk reads them, from a given line on.
class TextLines : public LineSource {
public:
    TextLines(const LineText& lines, std::size_t from) : m_lines(lines), m_next(from) {}
    bool atEnd() const override { return m_next >= m_lines.lineCount(); }
    std::string_view next() override {
        if (atEnd()) return {};
        const std::string_view line = m_lines.line(m_next++);
        m_bytes += line.size();
        return line;
    }
    std::size_t bytes() const { return m_bytes; }

private:
    const LineText& m_lines;
    std::size_t m_next = 0;
    std::size_t m_bytes = 0;
};

// Above this many lines a walk of the text may outlast a frame (in
// WebAssembly about a microsecond a line), so a change waits for settle().
constexpr std::size_t kPromptLines = 20000;

// A slice's work counts a line as one and its bytes as one per this many,
// since reading and checking a line go over all of it.
constexpr std::size_t kBytesPerLine = 64;
// The walk looks at its budget after at most this many lines.
constexpr std::size_t kFirstChunkLines = 64;
constexpr std::size_t kChunkLines = 4096;

std::size_t costOf(std::string_view line) {
    return 1 + line.size() / kBytesPerLine;
}

// Beyond this many distinct command texts the verdicts start afresh.
constexpr std::size_t kMostVerdicts = 1 << 16;
constexpr std::size_t kLongestKeptText = 64;

bool alike(const Problem& a, const Problem& b) {
    return a.line == b.line && a.kind == b.kind && a.fault == b.fault && a.other == b.other &&
           (a.fault != CommandFault::SelfExchange || a.unit == b.unit);
}

std::string lineNumber(std::size_t line) {
    return "Строка файла " + std::to_string(line + 1);
}

// A command of the language, though perhaps not of every unit.
bool isCommand(std::string_view text) {
    const CommandFault fault = CheckCommandText(text, 0).fault;
    return fault == CommandFault::None || fault == CommandFault::SelfExchange;
}

bool isHeader(std::string_view text) {
    return text.size() > 1 && text[0] == '>' && (text[1] == 'P' || text[1] == 'p') &&
           ParseUnitRange(text);
}

std::optional<LatinReading> latinReading(LineKind kind, std::string_view text) {
    switch (kind) {
        case LineKind::Command:
            return ReadInLatin(text, isCommand);
        case LineKind::Ignored:
        case LineKind::BadHeader:
            return ReadInLatin(text, isHeader);
        default:
            return std::nullopt;
    }
}

}  // namespace

ProblemLevel LevelOf(ProblemKind kind) {
    switch (kind) {
        case ProblemKind::Fault:
            return ProblemLevel::Error;
        case ProblemKind::BadHeader:
        case ProblemKind::Replaced:
            return ProblemLevel::Warning;
        case ProblemKind::Overwritten:
        case ProblemKind::Unreached:
        case ProblemKind::CyrillicLetter:
            return ProblemLevel::Note;
    }
    return ProblemLevel::Note;
}

ProgramAnalysis::ProgramAnalysis() {
    analyse();
}

void ProgramAnalysis::setLines(std::vector<std::string> lines) {
    m_text.assignLines(lines);
    analyse();
}

void ProgramAnalysis::setText(std::string text) {
    m_text.assign(std::move(text));
    analyse();
}

void ProgramAnalysis::setTextToSettle(std::string text) {
    m_text.assign(std::move(text));
    if (lineCount() <= kPromptLines) return analyse();
    m_infos.assign(lineCount(), StoredInfo(LineKind::Empty, {}, -1));
    m_infos.shrink_to_fit();
    for (auto& column : m_owner) {
        column.clear();
        column.shrink_to_fit();
    }
    m_problems.clear();
    group();
    startWalk();
}

void ProgramAnalysis::replaceLines(std::size_t first, std::size_t count,
                                   std::vector<std::string> lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    replaceText(first, count, lines.size(), text);
}

void ProgramAnalysis::replaceText(std::size_t first, std::size_t count, std::size_t newCount,
                                  std::string_view text) {
    first = std::min(first, lineCount());
    count = std::min(count, lineCount() - first);
    m_text.replace(first, count, newCount, text);
    if (lineCount() <= kPromptLines) {
        analyse();
    } else {
        edited(first, count, newCount);
    }
}

namespace {

constexpr std::uint32_t kNoAddress = 0x3FFFFF;

// Ranges first..last (first <= last) as last * (last + 1) / 2 + first.
constexpr std::uint32_t RangeIndex(UnitRange r) {
    return static_cast<std::uint32_t>(r.last * (r.last + 1) / 2 + r.first);
}

}  // namespace

ProgramAnalysis::StoredInfo::StoredInfo(LineKind kind, UnitRange range, int address) {
    const auto stored = address < 0 ? kNoAddress : std::min<std::uint32_t>(static_cast<std::uint32_t>(address), kNoAddress - 1);
    m_bits = static_cast<std::uint32_t>(kind) | RangeIndex(range) << 4 | stored << 10;
}

UnitRange ProgramAnalysis::StoredInfo::range() const {
    const auto index = static_cast<int>((m_bits >> 4) & 0x3F);
    int last = 0;
    while ((last + 1) * (last + 2) / 2 <= index) ++last;
    return {index - last * (last + 1) / 2, last};
}

int ProgramAnalysis::StoredInfo::address() const {
    const std::uint32_t stored = m_bits >> 10;
    return stored == kNoAddress ? -1 : static_cast<int>(stored);
}

LineInfo ProgramAnalysis::line(std::size_t i) const {
    const StoredInfo& s = m_infos[i];
    return {s.kind(), s.range(), s.address()};
}

// Until the next walk the kinds and problems go with their lines.
void ProgramAnalysis::edited(std::size_t first, std::size_t count, std::size_t newCount) {
    m_settled = false;
    const auto at = m_infos.begin() + static_cast<std::ptrdiff_t>(first);
    if (newCount > count) {
        const StoredInfo like = first < m_infos.size() ? *at : StoredInfo{};
        m_infos.insert(at, newCount - count, like);
    } else {
        m_infos.erase(at, at + static_cast<std::ptrdiff_t>(count - newCount));
    }
    const auto delta = static_cast<std::ptrdiff_t>(newCount) - static_cast<std::ptrdiff_t>(count);
    std::erase_if(m_problems, [&](const Problem& p) { return p.line >= first && p.line < first + count; });
    for (Problem& p : m_problems) {
        if (p.line >= first + count) p.line = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(p.line) + delta);
    }
    group();
    // What was walked before the change may no longer hold: the walk starts again.
    startWalk();
}

void ProgramAnalysis::settle() {
    settleSome(static_cast<std::size_t>(-1));
}

void ProgramAnalysis::analyse() {
    startWalk();
    settle();
}

// The infos of the lines not walked yet stay as they were; owners and
// problems are gathered apart until the walk is whole.
void ProgramAnalysis::startWalk() {
    m_settled = false;
    if (m_infos.size() != lineCount()) {
        m_infos.resize(lineCount());
        m_infos.shrink_to_fit();
    }
    m_walk.walker = {};
    for (auto& column : m_walk.owner) column.clear();
    m_walk.checked = 0;
    m_walk.problems.clear();
    if (m_verdicts.size() > kMostVerdicts) m_verdicts.clear();
}

bool ProgramAnalysis::settleSome(std::size_t budget) {
    if (m_settled) return true;
    budget = std::max<std::size_t>(budget, 1);  // every slice goes on
    std::size_t spent = 0;
    if (!m_walk.walker.done()) {
        spent = walkSome(budget);
        if (!m_walk.walker.done()) return false;
        endWalk();
    }
    checkSome(budget - std::min(budget, spent));
    if (m_walk.checked < m_infos.size()) return false;
    std::swap(m_owner, m_walk.owner);
    m_problems = std::move(m_walk.problems);
    m_walk.problems = {};
    group();
    m_settled = true;
    return true;
}

std::size_t ProgramAnalysis::walkSome(std::size_t budget) {
    const std::size_t from = m_walk.walker.read();
    TextLines lines(m_text, from);
    const std::function<void(const LineStep&)> step = [this](const LineStep& s) { place(s); };
    std::size_t spent = 0;
    // A few lines first, then as many as the rest of the budget holds at
    // what a line has cost so far.
    std::size_t chunk = std::min(budget, kFirstChunkLines);
    while (!m_walk.walker.walk(lines, step, chunk)) {
        const std::size_t read = m_walk.walker.read() - from;
        spent = read + lines.bytes() / kBytesPerLine;
        if (spent >= budget) return spent;
        chunk = std::clamp<std::size_t>((budget - spent) / std::max<std::size_t>(1, spent / read), 1,
                                        kChunkLines);
    }
    return m_walk.walker.read() - from + lines.bytes() / kBytesPerLine;
}

void ProgramAnalysis::endWalk() {
    // Nothing behind byte 26 is read.
    std::fill(m_infos.begin() + static_cast<std::ptrdiff_t>(m_walk.walker.read()), m_infos.end(),
              StoredInfo{});
    for (auto& column : m_walk.owner) column.shrink_to_fit();
    // Translation reads each column down to its first empty cell.
    for (int u = 0; u < kUnits; ++u) {
        const auto& column = m_walk.owner[u];
        m_walk.ends[u] = static_cast<std::size_t>(
            std::find(column.begin(), column.end(), kNoOwner) - column.begin());
    }
}

// Line by line, so that the problems come sorted by line and unit.
std::size_t ProgramAnalysis::checkSome(std::size_t budget) {
    std::size_t spent = 0;
    for (; m_walk.checked < m_infos.size() && spent < budget; ++m_walk.checked) {
        const std::size_t line = m_walk.checked;
        if (kindOf(line) == LineKind::BadHeader)
            m_walk.problems.push_back({.line = line, .kind = ProblemKind::BadHeader});
        if (kindOf(line) == LineKind::Command) {
            const UnitRange range = m_infos[line].range();
            for (int u = range.first; u <= range.last; ++u) checkCell(line, u, m_walk.ends[u]);
        }
        checkLetters(line);
        spent += costOf(m_text.line(line));
    }
    return spent;
}

void ProgramAnalysis::place(const LineStep& step) {
    if (step.index == kNoLine) return;
    const bool command = step.kind == LineKind::Command;
    m_infos[step.index] = StoredInfo(step.kind, step.range, command ? step.row - 1 : -1);
    if (!command) return;
    const auto address = static_cast<std::size_t>(step.row - 1);
    // No unit holds a cell past the one too many: a million lines under one
    // header keep no owner each.
    if (address > static_cast<std::size_t>(kMaxCommands)) return;
    for (int u = step.range.first; u <= step.range.last; ++u) {
        auto& column = m_walk.owner[u];
        if (column.size() <= address) column.resize(address + 1, kNoOwner);
        column[address] = static_cast<std::uint32_t>(step.index);
    }
}

// One command line's cell in unit u, whose program ends at address end.
void ProgramAnalysis::checkCell(std::size_t line, int u, std::size_t end) {
    const int address = m_infos[line].address();
    const auto j = static_cast<std::size_t>(address);
    if (j > static_cast<std::size_t>(kMaxCommands)) return;  // translation has stopped above
    Problem problem{.line = line, .unit = u, .address = address};
    const std::size_t owner = m_walk.owner[u][j];
    if (owner != line) {
        problem.kind = ProblemKind::Overwritten;
        problem.other = owner;
    } else if (j > end) {
        problem.kind = ProblemKind::Unreached;
        problem.other = end;
    } else if (j == static_cast<std::size_t>(kMaxCommands)) {
        problem.fault = CommandFault::TooMany;
    } else if (const Verdict v = verdict(readText(line), u); v.replaced != '\0') {
        problem.kind = ProblemKind::Replaced;
    } else if (v.fault != CommandFault::None) {
        problem.fault = v.fault;
    } else {
        return;
    }
    m_walk.problems.push_back(problem);
}

void ProgramAnalysis::checkLetters(std::size_t line) {
    if (latinReading(kindOf(line), readText(line)))
        m_walk.problems.push_back({.line = line, .kind = ProblemKind::CyrillicLetter});
}

std::string_view ProgramAnalysis::readText(std::size_t line) const {
    const std::string_view text = m_text.line(line);
    return text.substr(0, text.find('\x1A'));
}

ProgramAnalysis::Verdict ProgramAnalysis::verdict(std::string_view text, int unit) {
    // A long text is judged afresh, not kept: every keystroke in a very long
    // line would otherwise keep one more copy of it.
    if (text.size() > kLongestKeptText) {
        const CommandCheck check = CheckCommandText(text, unit);
        return {check.fault, check.replaced};
    }
    auto found = m_verdicts.find(text);
    if (found == m_verdicts.end()) {
        std::array<Verdict, 10> verdicts;
        for (int u = 0; u < kUnits; ++u) {
            const CommandCheck check = CheckCommandText(text, u);
            verdicts[u] = {check.fault, check.replaced};
        }
        found = m_verdicts.emplace(std::string(text), verdicts).first;
    }
    return found->second[unit];
}

void ProgramAnalysis::group() {
    m_entries.clear();
    for (std::size_t i = 0; i < m_problems.size(); ++i) {
        if (m_entries.empty() || !alike(m_problems[m_entries.back().first], m_problems[i])) {
            m_entries.push_back({i, 1});
        } else {
            ++m_entries.back().count;
        }
    }
}

std::span<const Problem> ProgramAnalysis::problemsOn(std::size_t line) const {
    const auto [from, to] =
        std::equal_range(m_problems.begin(), m_problems.end(), Problem{.line = line},
                         [](const Problem& a, const Problem& b) { return a.line < b.line; });
    // As pointer and length: the WebAssembly build's library has no span of two iterators.
    return {m_problems.data() + (from - m_problems.begin()), static_cast<std::size_t>(to - from)};
}

std::string ProgramAnalysis::entryText(const ProblemEntry& entry) const {
    const Problem& p = m_problems[entry.first];
    std::string text = lineNumber(p.line);
    if (p.kind == ProblemKind::BadHeader)
        return text + ": ошибка в номере ПУ, строки ниже пойдут в ПУ0";
    if (p.kind == ProblemKind::CyrillicLetter) return text + ": " + message(p);
    std::vector<int> units;
    for (std::size_t i = entry.first; i < entry.first + entry.count; ++i)
        units.push_back(m_problems[i].unit);
    text += ", " + UnitsText(units) + ", адрес " + std::to_string(p.address) + ": ";
    return text + (p.kind == ProblemKind::Fault ? FaultText(p.fault, p.unit) : message(p));
}

std::string ProgramAnalysis::message(const Problem& p) const {
    const std::string_view written = readText(p.line);
    switch (p.kind) {
        case ProblemKind::BadHeader:
            return std::string(kBadUnitRangeText);
        case ProblemKind::Replaced:
            return ReplacementText(CheckCommandText(written, p.unit).replaced);
        case ProblemKind::Fault: {
            // Too many commands quotes the cell as it stands, the checks their working text.
            const std::string text = p.fault == CommandFault::TooMany
                                         ? std::string(written)
                                         : CheckCommandText(written, p.unit).text;
            return ProgramErrorText(FaultText(p.fault, p.unit), p.unit, p.address, text);
        }
        case ProblemKind::Overwritten:
            return "не выполнится: строка файла " + std::to_string(p.other + 1) +
                   " пишет в ту же ячейку";
        case ProblemKind::Unreached:
            return "не выполнится: программа ПУ" + std::to_string(p.unit) +
                   " кончается на пустом адресе " + std::to_string(p.other);
        case ProblemKind::CyrillicLetter: {
            const LineKind kind = kindOf(p.line);
            const auto reading = latinReading(kind, written);
            if (!reading) return {};
            return (kind == LineKind::Command ? "похоже на команду " : "похоже на заголовок ") +
                   reading->text + ", но " + SwapAdvice(*reading);
        }
    }
    return {};
}

std::string ProgramAnalysis::lineMessages(std::size_t line) const {
    std::vector<std::string> seen;
    for (const Problem& p : problemsOn(line)) {
        std::string text = message(p);
        if (std::find(seen.begin(), seen.end(), text) == seen.end())
            seen.push_back(std::move(text));
    }
    std::string out;
    for (const std::string& text : seen) out += (out.empty() ? "" : "\n\n") + text;
    return out;
}

std::vector<std::pair<ProblemLevel, std::string>> ProgramAnalysis::loadBoxes() const {
    std::vector<std::pair<ProblemLevel, std::string>> boxes;
    std::vector<Problem> cells;
    for (const Problem& p : m_problems) {
        if (p.kind == ProblemKind::BadHeader) boxes.emplace_back(ProblemLevel::Warning, message(p));
        if (p.kind == ProblemKind::Replaced || p.kind == ProblemKind::Fault) cells.push_back(p);
    }
    // Translation meets the cells unit by unit, from address 0 down, and stops at the first fault.
    std::sort(cells.begin(), cells.end(), [](const Problem& a, const Problem& b) {
        return a.unit != b.unit ? a.unit < b.unit : a.address < b.address;
    });
    for (const Problem& p : cells) {
        boxes.emplace_back(LevelOf(p.kind), message(p));
        if (p.kind == ProblemKind::Fault) break;
    }
    return boxes;
}

std::optional<std::size_t> ProgramAnalysis::lineOfCell(int unit, int address) const {
    if (unit < 0 || unit >= kUnits || address < 0) return std::nullopt;
    const auto& column = m_owner[unit];
    const auto a = static_cast<std::size_t>(address);
    if (a >= column.size() || column[a] == kNoOwner || column[a] >= lineCount()) return std::nullopt;
    return column[a];
}

std::vector<int> ProgramAnalysis::unitsHolding(std::size_t line) const {
    std::vector<int> units;
    if (line >= m_infos.size() || kindOf(line) != LineKind::Command) return units;
    const LineInfo info = this->line(line);
    for (int u = info.range.first; u <= info.range.last; ++u) {
        // Past the one too many no owner is kept, and no later line can take the cell.
        if (info.address > kMaxCommands || lineOfCell(u, info.address) == line) units.push_back(u);
    }
    return units;
}

std::string ProgramAnalysis::placeSentence(std::size_t line) const {
    std::string text = lineNumber(line);
    if (line >= m_infos.size()) return text;
    switch (kindOf(line)) {
        case LineKind::Command: {
            const std::vector<int> units = unitsHolding(line);
            if (units.empty()) return text + ": команда не попадёт ни в один ПУ, её перезапишут";
            return text + ": " + UnitsText(units) + ", адрес " +
                   std::to_string(m_infos[line].address());
        }
        case LineKind::InputData:
            return text + ": числа для ввода";
        default:
            return text;
    }
}

std::string UnitsText(std::span<const int> units) {
    std::string text;
    for (std::size_t i = 0; i < units.size();) {
        std::size_t end = i + 1;
        while (end < units.size() && units[end] == units[end - 1] + 1) ++end;
        if (!text.empty()) text += ", ";
        text += "ПУ" + std::to_string(units[i]);
        if (end - i > 1) text += "–ПУ" + std::to_string(units[end - 1]);
        i = end;
    }
    return text;
}

std::string PlacementText(const LineInfo& line) {
    switch (line.kind) {
        case LineKind::Command: {
            std::vector<int> units;
            for (int u = line.range.first; u <= line.range.last; ++u) units.push_back(u);
            return UnitsText(units) + " · " + std::to_string(line.address);
        }
        case LineKind::InputData:
            return "ввод";
        case LineKind::Empty:
        case LineKind::Comment:
        case LineKind::InputDirective:
        case LineKind::Header:
        case LineKind::BadHeader:
        case LineKind::Ignored:
        case LineKind::AfterEnd:
            return {};
    }
    return {};
}

}  // namespace zynt
