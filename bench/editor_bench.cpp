// The program editor on a 10,000-line file, shown offscreen: one keystroke
// and the repaint of what it changed (colours, the margin, the marks) until
// the window is drawn again. A frame is 16 ms; the p90 is the figure to watch.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <string>

#include "code_editor.h"
#include "program_editor.h"
#include "repeated_timing.h"

namespace {

// Ten blocks of a thousand lines, each behind a header; commands of every
// kind, some bad, comments and an input directive between them.
QString TenThousandLines() {
    static const char* const kCommands[] = {"1", "2", "MW", "M+", "O", "I", "R", "W", "abc", "I0"};
    QString text;
    for (int line = 0; line < 10000; ++line) {
        if (line % 1000 == 0) {
            text += QStringLiteral(">P%1%2\n").arg(line / 1000 % 5).arg(line / 1000 % 5 + 5);
        } else if (line % 97 == 0) {
            text += QStringLiteral("; комментарий\n");
        } else {
            text += QString::fromLatin1(kCommands[line % 10]) + QLatin1Char('\n');
        }
    }
    return text;
}

zynt::gui::ProgramEditorWindow& ShownEditor() {
    static auto* editor = [] {
        // Both live to the end, as the workspace and the windows do.
        auto* e = new zynt::gui::ProgramEditorWindow(*new zynt::EditorDocument);
        e->codeEditor()->setPlainText(TenThousandLines());
        e->show();
        QCoreApplication::processEvents();
        return e;
    }();
    return *editor;
}

void Key(QWidget* widget, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

// Puts the cursor at the end of a line near the middle of the screen's
// lines; where = 0 a command line, 1 a header line (all addresses after it move).
void Keystroke(benchmark::State& state, int where) {
    zynt::gui::ProgramEditorWindow& editor = ShownEditor();
    zynt::gui::CodeEditor* code = editor.codeEditor();
    const int line = where == 0 ? 5003 : 5000;
    QTextCursor cursor(code->document()->findBlockByNumber(line));
    cursor.movePosition(QTextCursor::EndOfBlock);
    code->setTextCursor(cursor);
    code->centerCursor();
    QCoreApplication::processEvents();
    bool typed = false;
    for (auto _ : state) {
        // Typing one digit, then taking it back: the file stays the same between rounds.
        if (typed) {
            Key(code, Qt::Key_Backspace, {});
        } else {
            Key(code, Qt::Key_7, QStringLiteral("7"));
        }
        typed = !typed;
        editor.repaint();
        code->viewport()->repaint();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zynt::RegisterRepeated("Keystroke/10000 lines/command line", 400, Keystroke, 0);
    zynt::RegisterRepeated("Keystroke/10000 lines/header line", 400, Keystroke, 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
