// The program editor on a 10,000-line file, shown offscreen: one keystroke
// and the repaint of what it changed (colours, the margin, the marks) until
// the window is drawn again. A frame is 16 ms; the p90 is the figure to watch.
// Then the big files: how long a file takes from opening to a drawn window,
// and how much the process grew by for it (rss_per_file_byte: at most 10),
// a keystroke in it, and the walk of the whole text that waits for a pause
// in typing: at once, and in the slices the view takes it in (the longest
// slice is the figure to watch, against 10 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "code_editor.h"
#include "line_view.h"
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

// The files that once froze the editor: 5 MB of 1.7 million one-character
// lines, one line of 200,000 characters, 2 MB of comment lines, and 2 MB of
// 1,048,576 one-character lines with bare line feeds, where a line's own
// costs weigh most against the file's size.
constexpr int kBigFiles = 4;

std::string BigFile(int kind) {
    std::string bytes;
    switch (kind) {
        case 0:
            bytes = ">P1\r\n";
            while (bytes.size() < 5'100'000) bytes += "1\r\n";
            break;
        case 1:
            bytes = ">P1\r\n" + std::string(200'000, '1') + "\r\n";
            break;
        case 3:
            bytes = ">P1\n";
            for (int line = 2; line < 1'048'576; ++line) bytes += "1\n";
            bytes += '1';
            break;
        default:
            for (int line = 0; bytes.size() < 2'097'152; ++line)
                bytes += "; line " + std::to_string(line) + " of a long commented head, as a file may have it\r\n";
            break;
    }
    return bytes;
}

QString BigFilePath(int kind) {
    const QString path = QDir::temp().filePath(QStringLiteral("zynt-editor-bench-%1.zy").arg(kind));
    if (!QFile::exists(path)) {
        const std::string bytes = BigFile(kind);
        std::ofstream(path.toStdString(), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    return path;
}

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

// Opening the file until the window is drawn; the growth of the process is
// that of the first opening (the file is written before it).
void ShowBigFile(benchmark::State& state, int kind) {
    const QString path = BigFilePath(kind);
    const auto size = static_cast<double>(QFile(path).size());
    static long firstGrowth[kBigFiles] = {-1, -1, -1, -1};
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<zynt::EditorDocument>();
        auto editor = std::make_unique<zynt::gui::ProgramEditorWindow>(*doc);
        editor->show();
        QCoreApplication::processEvents();
        const long before = ResidentBytes();
        state.ResumeTiming();
        editor->openFile(path);
        editor->repaint();
        QCoreApplication::processEvents();
        if (firstGrowth[kind] < 0) firstGrowth[kind] = ResidentBytes() - before;
    }
    state.counters["rss_per_file_byte"] = static_cast<double>(firstGrowth[kind]) / size;
}

zynt::gui::ProgramEditorWindow& BigEditor(int kind) {
    static zynt::gui::ProgramEditorWindow* editors[kBigFiles] = {};
    if (!editors[kind]) {
        editors[kind] = new zynt::gui::ProgramEditorWindow(*new zynt::EditorDocument);
        editors[kind]->show();
        editors[kind]->openFile(BigFilePath(kind));
        QCoreApplication::processEvents();
    }
    return *editors[kind];
}

QWidget* TextWidget(zynt::gui::ProgramEditorWindow& editor) {
    return editor.lineView()->isVisible() ? static_cast<QWidget*>(editor.lineView()) : editor.codeEditor();
}

// A digit typed at the end of a line in the middle of the file and taken back.
void BigKeystroke(benchmark::State& state, int kind) {
    zynt::gui::ProgramEditorWindow& editor = BigEditor(kind);
    QWidget* text = TextWidget(editor);
    const auto lines = static_cast<int>(editor.codeEditor()->analysis().lineCount());
    editor.lineView()->goToLine(lines / 2);
    Key(text, Qt::Key_End, {});
    QCoreApplication::processEvents();
    bool typed = false;
    for (auto _ : state) {
        if (typed) {
            Key(text, Qt::Key_Backspace, {});
        } else {
            Key(text, Qt::Key_7, QStringLiteral("7"));
        }
        typed = !typed;
        editor.repaint();
    }
}

// The walk of the whole text after an edit, which waits for a pause in typing.
void BigSettle(benchmark::State& state, int kind) {
    zynt::gui::ProgramEditorWindow& editor = BigEditor(kind);
    QWidget* text = TextWidget(editor);
    for (auto _ : state) {
        state.PauseTiming();
        Key(text, Qt::Key_7, QStringLiteral("7"));
        Key(text, Qt::Key_Backspace, {});
        state.ResumeTiming();
        editor.codeEditor()->sharedAnalysis().settle();
    }
}

// The same walk a slice at a time, as the view takes it between keys.
void BigSlices(benchmark::State& state, int kind) {
    zynt::gui::ProgramEditorWindow& editor = BigEditor(kind);
    QWidget* text = TextWidget(editor);
    zynt::ProgramAnalysis& analysis = editor.codeEditor()->sharedAnalysis();
    double longest = 0;
    int slices = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Key(text, Qt::Key_7, QStringLiteral("7"));
        Key(text, Qt::Key_Backspace, {});
        state.ResumeTiming();
        slices = 0;
        for (bool whole = false; !whole; ++slices) {
            const auto start = std::chrono::steady_clock::now();
            whole = analysis.settleSome();
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            longest = std::max(longest, took.count());
        }
    }
    state.counters["longest_slice_ms"] = longest;
    state.counters["slices"] = slices;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zynt::RegisterRepeated("Keystroke/10000 lines/command line", 400, Keystroke, 0);
    zynt::RegisterRepeated("Keystroke/10000 lines/header line", 400, Keystroke, 1);
    const char* const names[kBigFiles] = {"1.7 million lines", "a 200,000-character line",
                                          "2 MB of comments", "1,048,576 lines"};
    for (int kind = 0; kind < kBigFiles; ++kind) {
        const std::string name = names[kind];
        zynt::RegisterRepeated(("Show/" + name).c_str(), 3, ShowBigFile, kind);
        zynt::RegisterRepeated(("Keystroke/" + name).c_str(), 200, BigKeystroke, kind);
        if (kind == 0) zynt::RegisterRepeated(("Walk after a pause/" + name).c_str(), 5, BigSettle, kind);
        if (kind == 0) zynt::RegisterRepeated(("Walk in slices/" + name).c_str(), 5, BigSlices, kind);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
