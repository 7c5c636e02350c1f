#include "line_text.h"

#include <algorithm>

namespace zynt {
namespace {

// The starts of the lines of text after the first, each offset by base.
void appendStarts(std::vector<std::uint32_t>& starts, std::string_view text, std::size_t base) {
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
        starts.push_back(static_cast<std::uint32_t>(base + at + 1));
}

}  // namespace

std::size_t CountLines(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

void LineText::assign(std::string text) {
    m_text = std::move(text);
    m_starts.clear();
    m_starts.shrink_to_fit();
    m_starts.reserve(CountLines(m_text));
    m_starts.push_back(0);
    appendStarts(m_starts, m_text, 0);
}

void LineText::assignLines(std::span<const std::string> lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    assign(std::move(text));
    if (lines.empty()) m_starts.clear();
}

std::string_view LineText::line(std::size_t i) const {
    const std::size_t end = i + 1 < m_starts.size() ? m_starts[i + 1] - 1 : m_text.size();
    return std::string_view(m_text).substr(m_starts[i], end - m_starts[i]);
}

std::size_t LineText::lineAt(std::size_t offset) const {
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), offset);
    return after == m_starts.begin() ? 0 : static_cast<std::size_t>(after - m_starts.begin()) - 1;
}

void LineText::shiftFrom(std::size_t line, std::ptrdiff_t delta) {
    if (delta == 0) return;
    for (auto it = m_starts.begin() + static_cast<std::ptrdiff_t>(line); it != m_starts.end(); ++it)
        *it = static_cast<std::uint32_t>(static_cast<std::ptrdiff_t>(*it) + delta);
}

void LineText::replace(std::size_t first, std::size_t count, std::size_t newCount,
                       std::string_view text) {
    const std::size_t n = m_starts.size();
    first = std::min(first, n);
    count = std::min(count, n - first);
    if (newCount == 0) text = {};
    const std::size_t last = first + count;  // the first line kept after the change
    // The bytes that go and the bytes that come, line ends included, so that
    // the kept lines before and after stay as they are.
    std::size_t from = 0, to = 0;
    std::string put(text);
    if (count > 0 && newCount > 0) {
        from = m_starts[first];
        to = last < n ? m_starts[last] - 1 : m_text.size();
    } else if (newCount > 0) {  // an insertion before line first
        if (first < n) {
            from = to = m_starts[first];
            put += '\n';
        } else {
            from = to = m_text.size();
            if (n > 0) put.insert(put.begin(), '\n');
        }
    } else if (count > 0) {  // a removal, with one line end
        if (last < n) {
            from = m_starts[first];
            to = m_starts[last];
        } else {
            from = first > 0 ? m_starts[first] - 1 : 0;
            to = m_text.size();
        }
    } else {
        return;
    }
    m_text.replace(from, to - from, put);
    const auto delta = static_cast<std::ptrdiff_t>(put.size()) - static_cast<std::ptrdiff_t>(to - from);
    std::vector<std::uint32_t> added;
    if (newCount > 0) {
        const std::size_t base = first < n || n == 0 ? from : from + 1;
        added.push_back(static_cast<std::uint32_t>(base));
        appendStarts(added, text, base);
    }
    // The starts of the replaced lines are written over, so that a keystroke
    // in a text of a million lines moves none of the others'.
    const std::size_t kept = std::min(count, added.size());
    const auto at = m_starts.begin() + static_cast<std::ptrdiff_t>(first);
    std::copy(added.begin(), added.begin() + static_cast<std::ptrdiff_t>(kept), at);
    const auto after = static_cast<std::ptrdiff_t>(first + kept);
    if (count > kept)
        m_starts.erase(m_starts.begin() + after,
                       m_starts.begin() + after + static_cast<std::ptrdiff_t>(count - kept));
    m_starts.insert(m_starts.begin() + after, added.begin() + static_cast<std::ptrdiff_t>(kept),
                    added.end());
    shiftFrom(first + added.size(), delta);
    if (m_starts.empty() && !m_text.empty()) m_starts.push_back(0);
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
