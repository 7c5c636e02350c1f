#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "editor_placement.h"
#include "program_analysis.h"

namespace zynt::web {

// The page's program editor as the core sees it: the text's lines in a
// ProgramAnalysis, and the file's bytes to and from that text. The page
// hands over what a keystroke changed and reads back, for the lines in view,
// their kind, margin and problems, and the problem list; it judges nothing
// itself.
class PageEditor {
public:
    // A file's bytes as the editor's text: {"text", "crlf", "utf8"}, the last
    // saying that the bytes look like UTF-8, which decodeUtf8Json then reads.
    static std::string decodeJson(std::string_view bytes);
    static std::string decodeUtf8Json(std::string_view bytes);
    static std::string_view newText();

    void setText(std::string_view text);
    // Replaces count lines from first on by the lines of text (newCount of
    // them, '\n' between them). Says whether the problem list changed.
    bool replace(std::size_t first, std::size_t count, std::size_t newCount, std::string_view text);
    std::size_t lineCount() const { return m_analysis.lineCount(); }

    // Lines first .. first + count - 1: kind, margin, worst problem, the
    // loader's messages and the characters Windows-1251 cannot hold.
    std::string linesJson(std::size_t first, std::size_t count) const;
    // Every entry of the problem list: its line, level, text and box.
    std::string problemsJson() const;
    // The line of a program table cell, or -1; the cells of a line and
    // where it goes in words.
    long long lineOfCell(int unit, int address) const;
    std::string cellsJson(std::size_t line) const;

    // Encodes the text in the given line end; the bytes stay until the next
    // call. Gives {"size"} or, for a character Windows-1251 cannot hold,
    // {"refusal"} with the box that refuses to save.
    std::string encodeJson(std::string_view text, bool crlf);
    const std::string& encoded() const { return m_encoded; }

    // Where the editor first opens: the place that covers the least of the
    // other windows, given as left, top, width, height four numbers a window.
    static std::string placeJson(Box page, int width, int height, std::string_view others);

private:
    bool touchesProblems(std::size_t first, std::size_t count) const;

    ProgramAnalysis m_analysis;
    std::string m_encoded;
};

}  // namespace zynt::web
