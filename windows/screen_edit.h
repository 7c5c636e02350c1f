#pragma once

#include <QPlainTextEdit>

namespace zynt::gui {

// The output screen: one number a line, wrapped in a narrow box. The lines
// of a wrapped number are bracketed together in the left margin, so that no
// piece reads as a number of its own, and scrolling stops only where a
// number begins (short of the end, which always stays reachable).
class ScreenEdit : public QPlainTextEdit {
public:
    explicit ScreenEdit(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Lines of the number at the view's top that lie above the view.
    int linesAboveView() const;
    void keepNumbersWhole();

    int m_lastValue = 0;
};

}  // namespace zynt::gui
