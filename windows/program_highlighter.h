#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include "program_analysis.h"

namespace zynt::gui {

// Colours each line by the kind the loader gives it. The kinds differ in
// weight, slant and ground as well as in hue, so that they read in grey too.
// A line's kind is its block state: when an edit changes it, the highlighter
// goes on to the next line, which a ">D" or a byte 26 may change as well.
class ProgramHighlighter : public QSyntaxHighlighter {
public:
    ProgramHighlighter(const ProgramAnalysis& analysis, QTextDocument* document);

    static QTextCharFormat formatOf(LineKind kind);

protected:
    void highlightBlock(const QString& text) override;

private:
    const ProgramAnalysis& m_analysis;
};

}  // namespace zynt::gui
