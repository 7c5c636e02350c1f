#include "program_highlighter.h"

#include <QTextBlock>

namespace zynt::gui {
namespace {

constexpr int kEndsFile = 100;

}  // namespace

ProgramHighlighter::ProgramHighlighter(const ProgramAnalysis& analysis, QTextDocument* document)
    : QSyntaxHighlighter(document), m_analysis(analysis) {}

QTextCharFormat ProgramHighlighter::formatOf(LineKind kind) {
    QTextCharFormat f;
    switch (kind) {
        case LineKind::Comment:
            f.setForeground(QColor(0x70, 0x70, 0x70));
            f.setFontItalic(true);
            break;
        case LineKind::Header:
            f.setForeground(QColor(0x00, 0x00, 0x90));
            f.setFontWeight(QFont::Bold);
            break;
        case LineKind::BadHeader:
            f.setForeground(QColor(0xA0, 0x00, 0x00));
            f.setBackground(QColor(0xFF, 0xE0, 0xD0));
            f.setFontWeight(QFont::Bold);
            break;
        case LineKind::InputDirective:
            f.setForeground(QColor(0x00, 0x60, 0x00));
            f.setFontWeight(QFont::Bold);
            f.setFontItalic(true);
            break;
        case LineKind::InputData:
            f.setForeground(QColor(0x00, 0x50, 0x00));
            f.setBackground(QColor(0xE0, 0xF2, 0xE0));
            break;
        case LineKind::Ignored:
        case LineKind::AfterEnd:
            f.setForeground(QColor(0xA8, 0xA8, 0xA8));
            f.setFontStrikeOut(true);
            break;
        case LineKind::Empty:
        case LineKind::Command:
            break;
    }
    return f;
}

void ProgramHighlighter::highlightBlock(const QString& text) {
    const auto line = static_cast<std::size_t>(currentBlock().blockNumber());
    if (line >= m_analysis.lineCount()) return;
    const LineKind kind = m_analysis.line(line).kind;
    const auto cut = m_analysis.readText(line).size();
    const bool endsFile = cut != m_analysis.text(line).size();
    // A line that gains or loses a byte 26 changes the lines after it too.
    setCurrentBlockState(static_cast<int>(kind) + (endsFile ? kEndsFile : 0));
    if (!endsFile) {
        setFormat(0, static_cast<int>(text.size()), formatOf(kind));
        return;
    }
    // Behind a byte 26 the line is no longer read.
    const auto before =
        static_cast<int>(QString::fromStdString(std::string(m_analysis.readText(line))).size());
    setFormat(0, before, formatOf(kind));
    setFormat(before, static_cast<int>(text.size()) - before, formatOf(LineKind::AfterEnd));
}

}  // namespace zynt::gui
