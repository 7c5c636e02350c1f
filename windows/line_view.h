#pragma once

#include <QAbstractScrollArea>
#include <QTimer>

#include "line_edits.h"
#include "program_analysis.h"

namespace zynt::gui {

// The program editor's text when it is too big for a text widget (IsLargeText):
// it draws only the lines in sight straight from the analysis's text, so a
// file of millions of lines, or a line of hundreds of thousands of
// characters, shows at once and costs a few bytes a line. It colours, marks
// and tells as CodeEditor does; typing (through an input method too), the
// caret keys, a click, a selection by mouse or Shift, copy, cut, paste, undo
// and find work on the core's text, and the analysis walks it again once
// typing pauses. Assistive technology reads the caret's line as its text.
class LineView : public QAbstractScrollArea {
    Q_OBJECT

public:
    LineView(ProgramAnalysis& analysis, QWidget* parent = nullptr);

    // Takes the text into the analysis; the caret goes to its start.
    void setText(std::string text);
    // The whole text replaced, as one step of undo.
    void replaceAll(const std::string& text);
    int currentLine() const { return static_cast<int>(m_caret.line); }
    void goToLine(int line);
    // From the caret on (or back), round the end, letter case aside; true when found.
    bool find(const QString& wanted, bool backward);
    void undo();
    void redo();
    void selectAll();
    QString selectedText() const;

    // The caret's line, for assistive technology: its text, the caret's
    // column and the selection on it (start = end: none), in characters.
    QString caretLineText() const { return lineText(m_caret.line); }
    int caretColumn() const { return columnOf(m_caret); }
    std::pair<int, int> selectionOnCaretLine() const;
    void selectOnCaretLine(int start, int end);
    QRect characterRect(int column) const;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    void analysed();
    void cursorMoved();
    void textChanged();
    void undoAvailable(bool available);
    void redoAvailable(bool available);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QString lineText(std::size_t line) const;
    int lineHeight() const;
    int charWidth() const;
    int marginWidth() const;
    int linesInSight() const;
    void paintLine(QPainter& painter, std::size_t line, int y);
    void paintMargin(QPainter& painter, std::size_t line, int y);
    void paintSelection(QPainter& painter, std::size_t line, int y, const QString& shown);
    std::pair<TextPlace, TextPlace> selection() const;
    bool hasSelection() const { return m_anchor != m_caret; }
    TextPlace inBytes(TextPlace place) const;
    void replaceSelection(const QString& text);
    bool clipboardKey(QKeyEvent* event);
    void typeText(const QString& text);
    void eraseBack();
    void eraseForward();
    void moveCaret(TextPlace place, bool select = false);
    bool moveKey(QKeyEvent* event);
    TextPlace placeAt(const QPoint& pos) const;
    void ensureCaretVisible();
    void updateScrollBars();
    void afterChange();
    int columnOf(TextPlace place) const;

    ProgramAnalysis& m_analysis;
    LineEdits m_edits;
    TextPlace m_caret;  // column in characters (UTF-16) of the line
    TextPlace m_anchor;  // the selection's other end; the caret itself when none
    QString m_preedit;   // what an input method composes at the caret, not yet text
    QTimer m_settle;
    QTimer m_slice;
};

}  // namespace zynt::gui
