#pragma once

// An editor's text held once, for any size of file: its bytes with '\n'
// between the lines, and where every few dozen lines start. A line costs its
// bytes and a fraction of one more, where a string of its own would cost some
// forty, so a file of a million short lines stays near its own size. Lines
// have no line ends; no lines at all is a text of its own, apart from one
// empty line.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zynt {

class LineText {
public:
    // The text of the lines, '\n' between them; an empty text is one empty line.
    void assign(std::string text);
    void assignLines(std::span<const std::string> lines);

    std::size_t lineCount() const { return m_lineCount; }
    std::string_view line(std::size_t i) const;
    // The whole text, '\n' between the lines.
    std::string_view all() const { return m_text; }
    std::size_t lineStart(std::size_t i) const;
    // The line that holds a byte of all() (a '\n' belongs to the line it ends).
    std::size_t lineAt(std::size_t offset) const;

    // Replaces count lines from first on by newCount lines, given as one
    // text with '\n' between them (newCount = 0: the lines go, text unread).
    void replace(std::size_t first, std::size_t count, std::size_t newCount, std::string_view text);

private:
    // A run of lines found by its first line's start; a line is found from
    // the nearest such start on, by its line ends.
    struct Block {
        std::uint32_t start;
        std::uint32_t firstLine;
    };
    std::size_t blockOfLine(std::size_t line) const;
    bool blockHolds(std::size_t block, std::size_t line) const;
    void appendBlocks(std::vector<Block>& blocks, std::size_t start, std::size_t firstLine,
                      std::size_t lines) const;

    std::string m_text;
    std::size_t m_lineCount = 0;
    std::vector<Block> m_blocks;
    // The line last found, so that reading it again or the lines after it
    // one by one searches nothing.
    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
    struct Found {
        std::size_t line = 0;
        std::size_t start = 0;
        std::size_t end = kUnknown;
        std::size_t block = 0;
    };
    mutable Found m_found;
};

// The number of lines of a text with '\n' between them.
std::size_t CountLines(std::string_view text);

}  // namespace zynt

namespace zynt {

// Find as an editor does it: from a place on (or back), round the end of the
// text, letters of either case alike (Latin and Cyrillic). Columns are in
// bytes of a line; a match forward starts at the column or after it, back
// before it.
struct FoundText {
    std::size_t line = 0;
    std::size_t column = 0;
    std::size_t length = 0;
};
std::optional<FoundText> FindInLines(const LineText& text, std::string_view wanted,
                                     std::size_t line, std::size_t column, bool backward);

}  // namespace zynt
