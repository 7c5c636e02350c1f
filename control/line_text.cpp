#include "line_text.h"

#include <algorithm>

namespace zynt {
namespace {

// A block ends after this many lines, or sooner once its lines reach this
// many bytes, so that finding a line reads at most a few kilobytes.
constexpr std::size_t kBlockLines = 64;
constexpr std::size_t kBlockBytes = 4096;

// The '\n' that ends the line at a byte, known to be there. Most program
// lines are short: a few bytes are looked at one by one before the library's
// search, which pays only over longer stretches.
std::size_t lineEnd(const std::string& text, std::size_t at) {
    const char* const data = text.data();
    for (const std::size_t stop = std::min(at + 16, text.size()); at < stop; ++at)
        if (data[at] == '\n') return at;
    return text.find('\n', at);
}

std::uint32_t u32(std::size_t n) {
    return static_cast<std::uint32_t>(n);
}

}  // namespace

std::size_t CountLines(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

void LineText::appendBlocks(std::vector<Block>& blocks, std::size_t start, std::size_t firstLine,
                            std::size_t lines) const {
    std::size_t at = start, blockStart = start, inBlock = 0;
    for (std::size_t k = 0; k < lines; ++k) {
        if (k == 0 || inBlock == kBlockLines || at - blockStart >= kBlockBytes) {
            blocks.push_back({u32(at), u32(firstLine + k)});
            blockStart = at;
            inBlock = 0;
        }
        ++inBlock;
        if (k + 1 < lines) at = lineEnd(m_text, at) + 1;
    }
}

void LineText::assign(std::string text) {
    m_text = std::move(text);
    m_lineCount = CountLines(m_text);
    // Taken at its size at once: a page never gets back the blocks a
    // doubling vector leaves behind.
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_blocks.reserve(m_lineCount / kBlockLines + m_text.size() / kBlockBytes + 1);
    appendBlocks(m_blocks, 0, 0, m_lineCount);
    m_found = {};
}

void LineText::assignLines(std::span<const std::string> lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    assign(std::move(text));
    if (lines.empty()) {
        m_lineCount = 0;
        m_blocks.clear();
    }
}

std::size_t LineText::blockOfLine(std::size_t line) const {
    const auto after = std::upper_bound(m_blocks.begin(), m_blocks.end(), line,
                                        [](std::size_t l, const Block& b) { return l < b.firstLine; });
    return static_cast<std::size_t>(after - m_blocks.begin()) - 1;
}

bool LineText::blockHolds(std::size_t block, std::size_t line) const {
    return block < m_blocks.size() && m_blocks[block].firstLine <= line &&
           (block + 1 == m_blocks.size() || line < m_blocks[block + 1].firstLine);
}

std::size_t LineText::lineStart(std::size_t i) const {
    if (i == m_found.line) return m_found.start;
    std::size_t block = m_found.block;
    // Lines read one after another are found from the one before, with no
    // search for their block.
    if (i == m_found.line + 1 && m_found.end != kUnknown) {
        if (blockHolds(block + 1, i)) ++block;
        m_found = {i, m_found.end + 1, kUnknown, block};
        return m_found.start;
    }
    if (!blockHolds(block, i)) block = blockHolds(block + 1, i) ? block + 1 : blockOfLine(i);
    std::size_t line = m_blocks[block].firstLine, at = m_blocks[block].start;
    if (block == m_found.block && m_found.line < i) {
        line = m_found.line;
        at = m_found.start;
    }
    for (; line < i; ++line) at = lineEnd(m_text, at) + 1;
    m_found = {i, at, kUnknown, block};
    return at;
}

std::string_view LineText::line(std::size_t i) const {
    const std::size_t start = lineStart(i);
    if (m_found.end == kUnknown) {
        const std::size_t block = m_found.block;
        // A block's last line may be long: its end is known from the next block.
        if (block + 1 < m_blocks.size() && m_blocks[block + 1].firstLine == i + 1)
            m_found.end = m_blocks[block + 1].start - 1;
        else
            m_found.end = i + 1 < m_lineCount ? lineEnd(m_text, start) : m_text.size();
    }
    return std::string_view(m_text).substr(start, m_found.end - start);
}

std::size_t LineText::lineAt(std::size_t offset) const {
    const auto after = std::upper_bound(m_blocks.begin(), m_blocks.end(), offset,
                                        [](std::size_t o, const Block& b) { return o < b.start; });
    if (after == m_blocks.begin()) return 0;
    const Block& block = *(after - 1);
    const auto from = m_text.begin() + block.start;
    const auto to = m_text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, m_text.size()));
    return block.firstLine + static_cast<std::size_t>(std::count(from, to, '\n'));
}

void LineText::replace(std::size_t first, std::size_t count, std::size_t newCount,
                       std::string_view text) {
    const std::size_t n = m_lineCount;
    first = std::min(first, n);
    count = std::min(count, n - first);
    if (newCount == 0) text = {};
    if (count == 0 && newCount == 0) return;
    if (n == 0) {
        assign(std::string(text));
        return;
    }
    const std::size_t last = first + count;  // the first line kept after the change
    // The bytes that go and the bytes that come, line ends included, so that
    // the kept lines before and after stay as they are.
    std::size_t from = 0, to = 0;
    std::string put(text);
    if (count > 0 && newCount > 0) {
        from = lineStart(first);
        to = last < n ? lineStart(last) - 1 : m_text.size();
    } else if (newCount > 0) {  // an insertion before line first
        if (first < n) {
            from = to = lineStart(first);
            put += '\n';
        } else {
            from = to = m_text.size();
            put.insert(put.begin(), '\n');
        }
    } else {  // a removal, with one line end
        if (last < n) {
            from = lineStart(first);
            to = lineStart(last);
        } else {
            from = first > 0 ? lineStart(first) - 1 : 0;
            to = m_text.size();
        }
    }
    // Only the blocks that held the changed lines are cut again; the rest
    // move by the change, so that a keystroke in a text of a million lines
    // touches a few thousand blocks and no line.
    const std::size_t a = blockOfLine(std::min(first, n - 1));
    std::size_t end = (count > 0 ? blockOfLine(last - 1) : a) + 1;
    const auto endLine = [&] { return end < m_blocks.size() ? m_blocks[end].firstLine : n; };
    const std::size_t regionFirst = m_blocks[a].firstLine, regionStart = m_blocks[a].start;
    // A few lines left over join the next block, so that blocks stay full.
    if (endLine() + newCount - count - regionFirst < kBlockLines / 2 && end < m_blocks.size()) ++end;
    const std::size_t regionLines = endLine() + newCount - count - regionFirst;

    m_text.replace(from, to - from, put);
    m_lineCount = n - count + newCount;
    const auto delta = static_cast<std::ptrdiff_t>(put.size()) - static_cast<std::ptrdiff_t>(to - from);
    const auto lineDelta = static_cast<std::ptrdiff_t>(newCount) - static_cast<std::ptrdiff_t>(count);
    for (auto it = m_blocks.begin() + static_cast<std::ptrdiff_t>(end); it != m_blocks.end(); ++it) {
        it->start = u32(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(it->start) + delta));
        it->firstLine = u32(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(it->firstLine) + lineDelta));
    }
    std::vector<Block> region;
    appendBlocks(region, regionStart, regionFirst, regionLines);
    const auto at = m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(a),
                                   m_blocks.begin() + static_cast<std::ptrdiff_t>(end));
    m_blocks.insert(at, region.begin(), region.end());
    m_found = {};
}

}  // namespace zynt

namespace zynt {
namespace {

// One letter in lower case, as UTF-8: Latin, and Cyrillic А–Я, Ё.
std::string lowered(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c + 32);
        } else if (c == 0xD0 && i + 1 < out.size()) {
            auto& next = reinterpret_cast<unsigned char&>(out[i + 1]);
            if (next >= 0x90 && next <= 0x9F) {
                next = static_cast<unsigned char>(next + 0x20);  // А–П: а–п
            } else if (next >= 0xA0 && next <= 0xAF) {
                out[i] = static_cast<char>(0xD1);  // Р–Я: р–я
                next = static_cast<unsigned char>(next - 0x20);
            } else if (next == 0x81) {
                out[i] = static_cast<char>(0xD1);  // Ё: ё
                next = 0x91;
            }
            ++i;
        }
    }
    return out;
}

}  // namespace

std::optional<FoundText> FindInLines(const LineText& text, std::string_view wanted,
                                     std::size_t line, std::size_t column, bool backward) {
    const std::size_t count = text.lineCount();
    if (wanted.empty() || count == 0) return std::nullopt;
    const std::string needle = lowered(wanted);
    line = std::min(line, count - 1);
    // Line by line from the caret's, round the end and back to the caret's line.
    for (std::size_t step = 0; step <= count; ++step) {
        const std::size_t at = backward ? (line + count - step) % count : (line + step) % count;
        const std::string hay = lowered(text.line(at));
        std::size_t found = std::string::npos;
        if (backward) {
            if (step > 0) found = hay.rfind(needle);
            else if (column > 0) found = hay.rfind(needle, column - 1);
        } else {
            found = hay.find(needle, step == 0 ? column : 0);
        }
        if (found != std::string::npos) return FoundText{at, found, wanted.size()};
    }
    return std::nullopt;
}

}  // namespace zynt
