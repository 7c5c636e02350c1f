#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "editor_document.h"
#include "editor_placement.h"
#include "line_edits.h"
#include "placement_rule.h"
#include "program_analysis.h"

namespace zynt::web {

// The page's program editor as the core sees it: the text's lines in a
// ProgramAnalysis, and its file in an EditorDocument. The page hands over
// what a keystroke changed and reads back, for the lines in view, their
// kind, margin and problems, and the problem list, and asks the document
// its questions; it judges nothing itself. A file is named by its name.
class PageEditor {
public:
    // The document is the workspace's, which also marks the text it loads.
    explicit PageEditor(EditorDocument& doc) : m_doc(doc) {}

    // The editor's text from now on: {"text", "crlf", "utf8"}, the last
    // saying that the bytes look like UTF-8, which convertUtf8Json then reads.
    // A text too big for a text field comes as "large" instead of "text".
    std::string openJson(std::string_view name, std::string bytes);
    // The same for the bytes the page has written into room(size).
    char* room(std::size_t size);
    std::string openRoomJson(std::string_view name) { return openJson(name, std::move(m_room)); }
    std::string newFileJson();
    // {"text", "crlf"}: the page puts the text in as one edit.
    std::string convertUtf8Json();

    std::string name() const { return m_doc.name(); }
    bool modified() const;
    // A file from outside the editor loads: whether to ask first, and
    // whether the text then follows it.
    bool asksBeforeLoad(std::string_view name) const;
    bool followsLoad(std::string_view name, std::string_view bytes);
    // The text was written under name; true when it is the machine's text,
    // whose file the saved one now is.
    bool saved(std::string_view name, std::string_view bytes);

    void setText(std::string_view text);
    // Replaces count lines from first on by the lines of text (newCount of
    // them, '\n' between them). Says whether the problem list changed.
    // windowed: the text field held each line only from fromColumn on, and
    // of the last line replaced lastHeld columns: the first line keeps what
    // stood before fromColumn, the last what stood after what was held.
    bool replace(std::size_t first, std::size_t count, std::size_t newCount, std::string_view text,
                 bool windowed = false, std::size_t fromColumn = 0, std::size_t lastHeld = 0);
    // The same for a big text, whose field's own undo is lost each time its
    // window moves: kept here for undo, with the caret before and after it.
    // Columns of carets and selections are the page's (UTF-16 units).
    bool edit(std::size_t first, std::size_t count, std::size_t newCount, std::string_view text,
              std::size_t fromColumn, std::size_t lastHeld, TextPlace before, TextPlace after);
    // A big text's selection, whose ends need not be in the field: its text,
    // and its replacement as one step, which gives {"line", "column"} of the
    // caret after it and "problems", whether the problem list changed.
    std::string textBetween(TextPlace from, TextPlace to) const;
    std::string replaceBetweenJson(TextPlace from, TextPlace to, std::string_view put);
    // A big text's last step taken back, or put again: the same, or null.
    std::string undoJson() { return stepJson(m_edits.undo()); }
    std::string redoJson() { return stepJson(m_edits.redo()); }
    std::size_t lineCount() const { return m_analysis.lineCount(); }
    // One slice of the walk of a text of very many lines, which waits for a
    // pause in typing: kSettled when none was due, else whether the walk is
    // whole now or more slices are to come (kinds may have changed either way).
    enum Settling { kSettled = 0, kWalking = 1, kWalked = 2 };
    Settling settle();

    // Lines first .. first + count - 1: kind, margin, worst problem, the
    // loader's messages and the characters Windows-1251 cannot hold. With
    // columns, the text is only those columns from fromColumn on, and
    // "length" says how long the whole line is.
    std::string linesJson(std::size_t first, std::size_t count, std::size_t fromColumn = 0,
                          std::size_t columns = 0) const;

    // Beyond these a text is big for the page, whose field then holds only a
    // window of it: a text field's own edit costs about 1.3 µs a line of it
    // and 8 µs a KB, some 8 ms at both limits on an idle machine, and the
    // keystroke stays within a frame on a machine twice as busy.
    static constexpr TextLimits kFieldLimits{192 << 10, 3000, 4000};
    // A big text's field holds this many columns of each line, so that a
    // line of any length costs the browser no more than this to lay out.
    static constexpr std::size_t kWindowColumns = 1000;
    // The first column of the window that shows column with room either side.
    static std::size_t windowFrom(std::size_t column);
    // Every entry of the problem list: its line, level, text and box.
    std::string problemsJson() const;
    // The line of a program table cell, or -1; the cells of a line and
    // where it goes in words.
    long long lineOfCell(int unit, int address) const;
    std::string cellsJson(std::size_t line) const;

    // The next match from line and column (UTF-16 units, as the page counts),
    // as editors find: {line, column, length}, or null.
    std::string findJson(std::string_view wanted, std::size_t line, std::size_t column,
                         bool backward) const;
    std::string_view text() const { return m_analysis.allText(); }

    // Encodes the text in its file's line end; the bytes stay until the next
    // call. Gives {"size"} or, for a character Windows-1251 cannot hold,
    // {"refusal"} with the box that refuses to save, or to load.
    std::string encodeJson(std::string_view text, bool toLoad);
    const std::string& encoded() const { return m_encoded; }

    // Where the editor first opens: clear of the run buttons of the control
    // panel whose client area stands at panelClient, and covering the least of
    // the other windows, given as left, top, width, height four numbers a window.
    static std::string placeJson(Box page, int width, int height, std::string_view others,
                                 WindowPos panelClient);

private:
    bool touchesProblems(std::size_t first, std::size_t count) const;
    std::string textJson(const ProgramText& text, bool utf8, bool large) const;
    // The text of a new file or document: big or not, and nothing to undo.
    std::string shownJson(const ProgramText& text, bool utf8);
    // The whole lines a field's edit gave, from the columns it held of them.
    LineEdit heldLines(std::size_t first, std::size_t count, std::size_t newCount,
                       std::string_view text, bool windowed, std::size_t fromColumn,
                       std::size_t lastHeld) const;
    // Says whether the problem list changed.
    bool apply(const LineEdit& edit);
    std::string stepJson(std::optional<std::pair<LineEdit, TextPlace>> step);
    TextPlace inBytes(TextPlace place) const;
    std::string caretJson(TextPlace caret, bool problems) const;

    ProgramAnalysis m_analysis;
    EditorDocument& m_doc;
    bool m_large = false;  // the page holds a window of the text
    LineEdits m_edits;     // only of a big text: a small one's field has its own
    std::string m_encoded;
    std::string m_room;
};

}  // namespace zynt::web
