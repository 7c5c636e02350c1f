#include "page_editor.h"

#include <algorithm>
#include <span>
#include <sstream>

#include "control_panel_layout.h"
#include "json_out.h"
#include "line_edits.h"
#include "program_text.h"

namespace zynt::web {
namespace {

const char* KindName(LineKind kind) {
    switch (kind) {
        case LineKind::Empty:
            return "empty";
        case LineKind::Comment:
            return "comment";
        case LineKind::InputDirective:
            return "inputDirective";
        case LineKind::InputData:
            return "inputData";
        case LineKind::Header:
            return "header";
        case LineKind::BadHeader:
            return "badHeader";
        case LineKind::Command:
            return "command";
        case LineKind::Ignored:
            return "ignored";
        case LineKind::AfterEnd:
            return "afterEnd";
    }
    return "";
}

const char* LevelName(ProblemLevel level) {
    switch (level) {
        case ProblemLevel::Error:
            return "error";
        case ProblemLevel::Warning:
            return "warning";
        case ProblemLevel::Note:
            return "note";
    }
    return "";
}

// The most serious level among a line's problems; the enumeration runs from it.
const char* WorstLevel(std::span<const Problem> problems) {
    if (problems.empty()) return "";
    ProblemLevel worst = ProblemLevel::Note;
    for (const Problem& p : problems) worst = std::min(worst, LevelOf(p.kind));
    return LevelName(worst);
}

// Columns as the page counts them: UTF-16 units.
std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

// The bytes of a line's first units UTF-16 units.
std::size_t Utf8Length(std::string_view text, std::size_t units) {
    std::size_t at = 0;
    while (at < text.size() && units > 0) {
        const auto c = static_cast<unsigned char>(text[at]);
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        units -= std::min(units, std::size_t(c >= 0xF0 ? 2 : 1));
        at += length;
    }
    return std::min(at, text.size());
}

// The part of a line in columns from .. from + columns.
std::string_view Columns(std::string_view line, std::size_t from, std::size_t columns) {
    line.remove_prefix(Utf8Length(line, from));
    return line.substr(0, Utf8Length(line, columns));
}

// Line n of a text with '\n' between its lines.
std::string_view LineOf(std::string_view text, std::size_t n) {
    std::size_t start = 0;
    for (; n > 0; --n) start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

}  // namespace

// A big text stays in the core: the page asks for the lines in sight.
std::string PageEditor::textJson(const ProgramText& text, bool utf8, bool large) const {
    JsonOut json;
    json.beginObject();
    if (large) {
        json.field("large", true);
    } else {
        json.field("text", text.text);
    }
    return json.field("crlf", text.lineEnd == LineEnd::CrLf)
        .field("utf8", utf8)
        .endObject()
        .take();
}

std::string PageEditor::shownJson(const ProgramText& text, bool utf8) {
    m_large = IsLargeText(text.text, kFieldLimits);
    m_edits.forget();
    return textJson(text, utf8, m_large);
}

// The analysis takes the text itself, not a copy: a big file's text is held
// by the page's memory, which never gives back what it once took. The walk
// of a text of very many lines waits for the page's settle, so that the
// text shows first; the page starts it right after.
std::string PageEditor::openJson(std::string_view name, std::string bytes) {
    ProgramText text = m_doc.open(std::string(name), std::move(bytes));
    std::string json = shownJson(text, m_doc.offersUtf8());
    m_analysis.setTextToSettle(std::move(text.text));
    return json;
}

char* PageEditor::room(std::size_t size) {
    m_room.assign(size, '\0');
    return m_room.data();
}

std::string PageEditor::newFileJson() {
    ProgramText text = m_doc.newFile();
    std::string json = shownJson(text, false);
    m_analysis.setText(std::move(text.text));
    return json;
}

std::string PageEditor::convertUtf8Json() {
    if (!m_doc.offersUtf8()) return "null";
    ProgramText text = m_doc.convertFromUtf8();
    std::string json = textJson(text, false, m_large);
    // A big text is not handed to the page to put in as an edit: it is taken
    // here, as one step to undo. The text read as meant is never the longer,
    // so a small one stays small.
    if (m_large) {
        m_edits.record(m_analysis.lines(),
                       {0, m_analysis.lineCount(), CountLines(text.text), text.text}, {}, {});
        m_analysis.setTextToSettle(std::move(text.text));
    }
    return json;
}

bool PageEditor::modified() const {
    return m_doc.isModified(m_analysis.allText());
}

bool PageEditor::asksBeforeLoad(std::string_view name) const {
    return m_doc.asksBeforeLoad(name, false, m_analysis.allText());
}

bool PageEditor::followsLoad(std::string_view name, std::string_view bytes) {
    return m_doc.followsLoad(name, false, bytes, m_analysis.allText());
}

bool PageEditor::saved(std::string_view name, std::string_view bytes) {
    return m_doc.saved(std::string(name), std::string(bytes));
}

void PageEditor::setText(std::string_view text) {
    m_analysis.setText(std::string(text));
}

bool PageEditor::replace(std::size_t first, std::size_t count, std::size_t newCount,
                         std::string_view text, bool windowed, std::size_t fromColumn,
                         std::size_t lastHeld) {
    return apply(heldLines(first, count, newCount, text, windowed, fromColumn, lastHeld));
}

bool PageEditor::edit(std::size_t first, std::size_t count, std::size_t newCount,
                      std::string_view text, std::size_t fromColumn, std::size_t lastHeld,
                      TextPlace before, TextPlace after) {
    const LineEdit change = heldLines(first, count, newCount, text, true, fromColumn, lastHeld);
    m_edits.record(m_analysis.lines(), change, before, after);
    return apply(change);
}

LineEdit PageEditor::heldLines(std::size_t first, std::size_t count, std::size_t newCount,
                               std::string_view text, bool windowed, std::size_t fromColumn,
                               std::size_t lastHeld) const {
    first = std::min(first, m_analysis.lineCount());
    count = std::min(count, m_analysis.lineCount() - first);
    LineEdit change{first, count, newCount, {}};
    if (!windowed || count == 0) {
        change.text = text;
        return change;
    }
    const std::string_view head = m_analysis.text(first);
    const std::string_view last = m_analysis.text(first + count - 1);
    change.text.append(head.substr(0, Utf8Length(head, fromColumn)))
        .append(text)
        .append(last.substr(Utf8Length(last, fromColumn + lastHeld)));
    return change;
}

bool PageEditor::apply(const LineEdit& edit) {
    const std::vector<Problem> before = m_analysis.problems();
    // A problem on a line that was rewritten may quote its new text.
    const bool rewritten = touchesProblems(edit.first, edit.count);
    m_analysis.replaceText(edit.first, edit.count, edit.newCount, edit.text);
    return rewritten || before != m_analysis.problems();
}

TextPlace PageEditor::inBytes(TextPlace place) const {
    place.line = std::min(place.line, m_analysis.lineCount() - 1);
    place.column = Utf8Length(m_analysis.text(place.line), place.column);
    return place;
}

std::string PageEditor::caretJson(TextPlace caret, bool problems) const {
    JsonOut json;
    return json.beginObject()
        .field("line", static_cast<std::int64_t>(caret.line))
        .field("column", static_cast<std::int64_t>(caret.column))
        .field("problems", problems)
        .endObject()
        .take();
}

std::string PageEditor::textBetween(TextPlace from, TextPlace to) const {
    return TextBetween(m_analysis.lines(), inBytes(from), inBytes(to));
}

std::string PageEditor::replaceBetweenJson(TextPlace from, TextPlace to, std::string_view put) {
    auto [change, caret] = ReplaceBetween(m_analysis.lines(), inBytes(from), inBytes(to), put);
    // The caret's column in the page's units, counted in the line it will stand in.
    caret.column = Utf16Length(LineOf(change.text, caret.line - change.first).substr(0, caret.column));
    m_edits.record(m_analysis.lines(), change, to, caret);
    return caretJson(caret, apply(change));
}

std::string PageEditor::stepJson(std::optional<std::pair<LineEdit, TextPlace>> step) {
    if (!step) return "null";
    return caretJson(step->second, apply(step->first));
}

PageEditor::Settling PageEditor::settle() {
    if (m_analysis.settled()) return kSettled;
    return m_analysis.settleSome() ? kWalked : kWalking;
}

bool PageEditor::touchesProblems(std::size_t first, std::size_t count) const {
    const auto& all = m_analysis.problems();
    const auto at =
        std::lower_bound(all.begin(), all.end(), first,
                         [](const Problem& p, std::size_t line) { return p.line < line; });
    return at != all.end() && at->line < first + count;
}

std::size_t PageEditor::windowFrom(std::size_t column) {
    constexpr std::size_t step = kWindowColumns / 4;
    return column < kWindowColumns / 2 ? 0 : (column - kWindowColumns / 2) / step * step;
}

std::string PageEditor::linesJson(std::size_t first, std::size_t count, std::size_t fromColumn,
                                  std::size_t columns) const {
    JsonOut json;
    json.beginArray();
    const std::size_t end = std::min(m_analysis.lineCount(), first + count);
    for (std::size_t i = first; i < end; ++i) {
        const std::span<const Problem> problems = m_analysis.problemsOn(i);
        const std::string_view line = m_analysis.text(i);
        const std::string_view shown = columns > 0 ? Columns(line, fromColumn, columns) : line;
        json.beginObject().field("text", shown);
        if (columns > 0) json.field("length", static_cast<std::int64_t>(Utf16Length(line)));
        json.field("kind", KindName(m_analysis.line(i).kind))
            .field("margin", PlacementText(m_analysis.line(i)))
            .field("level", WorstLevel(problems));
        if (!problems.empty()) json.field("messages", m_analysis.lineMessages(i));
        const EncodedText encoded = EncodeProgramText(shown, LineEnd::Lf);
        if (!encoded.unencodable.empty()) {
            json.key("unencodable").beginArray();
            for (const UnencodableChar& c : encoded.unencodable) {
                json.beginArray()
                    .value(static_cast<std::int64_t>(c.offset))
                    .value(static_cast<std::int64_t>(c.length))
                    .endArray();
            }
            json.endArray();
        }
        json.endObject();
    }
    return json.endArray().take();
}

std::string PageEditor::problemsJson() const {
    JsonOut json;
    json.beginArray();
    for (const ProblemEntry& entry : m_analysis.entries()) {
        const Problem& first = m_analysis.problems()[entry.first];
        json.beginObject()
            .field("line", static_cast<std::int64_t>(first.line))
            .field("level", LevelName(LevelOf(first.kind)))
            .field("text", m_analysis.entryText(entry))
            .field("message", m_analysis.message(first))
            .endObject();
    }
    return json.endArray().take();
}

long long PageEditor::lineOfCell(int unit, int address) const {
    const auto line = m_analysis.lineOfCell(unit, address);
    return line ? static_cast<long long>(*line) : -1;
}

std::string PageEditor::cellsJson(std::size_t line) const {
    JsonOut json;
    json.beginObject().key("units").beginArray();
    for (int u : m_analysis.unitsHolding(line)) json.value(u);
    json.endArray();
    const int address = line < m_analysis.lineCount() ? m_analysis.line(line).address : -1;
    return json.field("address", address)
        .field("place", m_analysis.placeSentence(line))
        .endObject()
        .take();
}

std::string PageEditor::encodeJson(std::string_view text, bool toLoad) {
    EditorDocument::Encoded encoded = toLoad ? m_doc.encodeToLoad(text) : m_doc.encodeToSave(text);
    JsonOut json;
    json.beginObject();
    m_encoded = std::move(encoded.bytes);
    if (encoded.refusal.empty())
        json.field("size", static_cast<std::int64_t>(m_encoded.size()));
    else
        json.field("refusal", encoded.refusal);
    return json.endObject().take();
}


std::string PageEditor::findJson(std::string_view wanted, std::size_t line, std::size_t column,
                                 bool backward) const {
    if (line >= m_analysis.lineCount()) return "null";
    const std::size_t at = Utf8Length(m_analysis.text(line), column);
    const auto found = FindInLines(m_analysis.lines(), wanted, line, at, backward);
    if (!found) return "null";
    const std::string_view text = m_analysis.text(found->line);
    JsonOut json;
    return json.beginObject()
        .field("line", static_cast<std::int64_t>(found->line))
        .field("column", static_cast<std::int64_t>(Utf16Length(text.substr(0, found->column))))
        .field("length", static_cast<std::int64_t>(Utf16Length(text.substr(found->column, found->length))))
        .endObject()
        .take();
}

std::string PageEditor::placeJson(Box page, int width, int height, std::string_view others,
                                  WindowPos panelClient) {
    std::vector<Box> boxes;
    std::istringstream in{std::string(others)};
    for (Box b; in >> b.left >> b.top >> b.width >> b.height;) boxes.push_back(b);
    const layout::Rect run = layout::RunControlsRect();
    const Box keepClear{panelClient.left + run.x, panelClient.top + run.y, run.width, run.height};
    const Box place = EditorPlacement(page, width, height, boxes, {keepClear});
    JsonOut json;
    return json.beginArray()
        .value(place.left)
        .value(place.top)
        .value(place.width)
        .value(place.height)
        .endArray()
        .take();
}

}  // namespace zynt::web
