#include "line_edits.h"

#include <algorithm>

namespace zynt {
std::string LineEdits::linesOf(const LineText& text, std::size_t first, std::size_t count) {
    if (count == 0) return {};
    const std::size_t from = text.lineStart(first);
    const std::size_t last = first + count - 1;
    const std::size_t to = text.lineStart(last) + text.line(last).size();
    return std::string(text.all().substr(from, to - from));
}

void LineEdits::record(const LineText& text, LineEdit edit, TextPlace caretBefore,
                       TextPlace caretAfter) {
    LineEdit back{edit.first, edit.newCount, edit.count, linesOf(text, edit.first, edit.count)};
    m_undone.clear();
    // Typing within one line joins the step before it on the same line.
    if (!m_done.empty() && edit.count == 1 && edit.newCount == 1) {
        Step& last = m_done.back();
        if (last.forward.count == 1 && last.forward.newCount == 1 &&
            last.forward.first == edit.first && last.after == caretBefore) {
            last.forward = std::move(edit);
            last.after = caretAfter;
            return;
        }
    }
    m_done.push_back({std::move(edit), std::move(back), caretBefore, caretAfter});
}

void LineEdits::forget() {
    m_done.clear();
    m_undone.clear();
}

std::optional<std::pair<LineEdit, TextPlace>> LineEdits::undo() {
    if (m_done.empty()) return std::nullopt;
    Step step = std::move(m_done.back());
    m_done.pop_back();
    auto result = std::make_pair(step.backward, step.before);
    m_undone.push_back(std::move(step));
    return result;
}

std::optional<std::pair<LineEdit, TextPlace>> LineEdits::redo() {
    if (m_undone.empty()) return std::nullopt;
    Step step = std::move(m_undone.back());
    m_undone.pop_back();
    auto result = std::make_pair(step.forward, step.after);
    m_done.push_back(std::move(step));
    return result;
}

namespace {

std::pair<TextPlace, TextPlace> Ordered(const LineText& text, TextPlace a, TextPlace b) {
    const auto clamp = [&](TextPlace p) {
        p.line = std::min(p.line, text.lineCount() - 1);
        p.column = std::min(p.column, text.line(p.line).size());
        return p;
    };
    a = clamp(a);
    b = clamp(b);
    if (b.line < a.line || (b.line == a.line && b.column < a.column)) std::swap(a, b);
    return {a, b};
}

}  // namespace

std::string TextBetween(const LineText& text, TextPlace from, TextPlace to) {
    const auto [a, b] = Ordered(text, from, to);
    const std::size_t start = text.lineStart(a.line) + a.column;
    return std::string(text.all().substr(start, text.lineStart(b.line) + b.column - start));
}

std::pair<LineEdit, TextPlace> ReplaceBetween(const LineText& text, TextPlace from, TextPlace to,
                                              std::string_view put) {
    const auto [a, b] = Ordered(text, from, to);
    const std::string_view head = text.line(a.line).substr(0, a.column);
    const std::string_view tail = text.line(b.line).substr(b.column);
    LineEdit edit{a.line, b.line - a.line + 1, CountLines(put), {}};
    edit.text.reserve(head.size() + put.size() + tail.size());
    edit.text.append(head).append(put).append(tail);
    const std::size_t lastBreak = put.rfind('\n');
    const TextPlace caret{a.line + edit.newCount - 1,
                          lastBreak == std::string_view::npos ? head.size() + put.size()
                                                              : put.size() - lastBreak - 1};
    return {std::move(edit), caret};
}

bool IsLargeText(std::string_view text, const TextLimits& limits) {
    if (text.size() > limits.bytes) return true;
    std::size_t lines = 1;
    std::size_t from = 0;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', from)) {
        if (at - from > limits.lineLength || ++lines > limits.lines) return true;
        from = at + 1;
    }
    return text.size() - from > limits.lineLength;
}

}  // namespace zynt
