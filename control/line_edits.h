#pragma once

// Undo and redo for an editor that holds its text as a LineText, where the
// face's own text widget, and so its undo, is not used: each edit is the
// lines it replaced and the lines it put, with the caret before and after.
// Typing along one line is one step, as in a text widget.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "line_text.h"

namespace zynt {

struct TextPlace {
    std::size_t line = 0;
    std::size_t column = 0;  // in the face's own units of the line
    bool operator==(const TextPlace&) const = default;
};

// Lines first .. first + count - 1 became the lines of text (newCount of them).
struct LineEdit {
    std::size_t first = 0;
    std::size_t count = 0;
    std::size_t newCount = 0;
    std::string text;
};

class LineEdits {
public:
    // Keeps an edit for undo, before it is made to text; caretAfter: where it leaves the caret.
    void record(const LineText& text, LineEdit edit, TextPlace caretBefore, TextPlace caretAfter);
    void forget();

    bool canUndo() const { return !m_done.empty(); }
    bool canRedo() const { return !m_undone.empty(); }
    // The edit that takes the last one back, to make to the text, and the caret after it.
    std::optional<std::pair<LineEdit, TextPlace>> undo();
    std::optional<std::pair<LineEdit, TextPlace>> redo();

private:
    struct Step {
        LineEdit forward;
        LineEdit backward;
        TextPlace before;
        TextPlace after;
    };
    static std::string linesOf(const LineText& text, std::size_t first, std::size_t count);

    std::vector<Step> m_done;
    std::vector<Step> m_undone;
};

// A selection's ends in either order, columns in bytes of their lines: the
// text between them ('\n' between lines), and the edit that puts other text
// in its place (one line edit of the lines it touches), with the caret after
// what was put, at a column in bytes.
std::string TextBetween(const LineText& text, TextPlace from, TextPlace to);
std::pair<LineEdit, TextPlace> ReplaceBetween(const LineText& text, TextPlace from, TextPlace to,
                                              std::string_view put);

// Beyond any of these a text is too big for a face's text widget to edit
// within a frame.
struct TextLimits {
    std::size_t bytes = 0;
    std::size_t lines = 0;
    std::size_t lineLength = 0;  // bytes of one line
};
// A text widget that lays out only the lines in sight, but a whole line at once.
inline constexpr TextLimits kWidgetLimits{1 << 20, 20000, 4000};

// Whether a text is too big for a text widget: then a face shows it in a
// view that holds only the lines in sight, over the core's LineText.
bool IsLargeText(std::string_view text, const TextLimits& limits = kWidgetLimits);

}  // namespace zynt
