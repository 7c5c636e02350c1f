// The program editor inside the whole program: loading its text into the
// machine, saving, the questions about unsaved changes, the colours as one
// types, and the program table and the editor following each other.

#include <QAbstractItemView>
#include <QAccessible>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <deque>
#include <random>

#include "code_editor.h"
#include "line_view.h"
#include "program_fixture.h"
#include "program_highlighter.h"
#include "same_machine.h"

using namespace zynt_test;
using zynt::gui::ProgramEditorWindow;

namespace {

// Answers the editor's boxes from a queue (OK when it is empty) and keeps their texts.
struct Answers {
    // The lambda keeps a pointer to this object, so an Answers must not be copied or moved after
    // it is built, and the editor must not open a box once it is gone. The tests declare it after
    // the Program and keep it to the end of the scope.
    explicit Answers(ProgramEditorWindow& editor) {
        editor.execBox = [this](QMessageBox& box) {
            asked << box.text();
            // The text is recorded before the queue is looked at, so a box nobody expected is
            // still answered, with Ok, and shows up in the count of asked.
            if (queue.empty()) return int(QMessageBox::Ok);
            const int answer = queue.front();
            queue.pop_front();
            return answer;
        };
    }
    QStringList asked;
    std::deque<int> queue;
};

// A file that can't be opened gives a marker text instead of an empty array, so it can't be
// mistaken for an empty file in a comparison.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Types text as keys, Cyrillic letters and line ends included.
void Type(QWidget* widget, const QString& text) {
    // Goes through the text one UTF-16 unit at a time. A line end becomes the Return key, so that
    // what the widget does on Enter is tested too; other characters travel as the text of a key
    // event without a key code, which works for letters that have no Qt::Key of their own here.
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            QTest::keyClick(widget, Qt::Key_Return);
            continue;
        }
        for (const auto action : {QTest::Press, QTest::Release})
            QTest::sendKeyEvent(action, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void TypeAtEnd(ProgramEditorWindow& editor, const QString& text) {
    editor.codeEditor()->moveCursor(QTextCursor::End);
    Type(editor.codeEditor(), text);
}

// Lines count from 0 here, as in currentLine, while the messages on screen count file lines from
// 1.
void MoveToLine(ProgramEditorWindow& editor, int line) {
    QTextCursor cursor(editor.codeEditor()->document()->findBlockByNumber(line));
    editor.codeEditor()->setTextCursor(cursor);
}

// Puts the icon number before the text, so two boxes with the same words but a different icon
// don't compare equal.
QStringList BoxTexts(const TestUi& ui) {
    QStringList out;
    for (const auto& box : ui.boxes) out << QString::number(box.icon) + " " + box.text;
    return out;
}

// Warnings for a header and a replaced "I0", then an error: the boxes of a load in order.
constexpr const char* kEdited = "\r\n>P9x\r\n1\r\n>P3\r\nI0\r\nM1";

}  // namespace

// Qt Test calls each private slot as one test, in the order of declaration, on a single object.
// The folder is therefore shared and files stay from one test to the next: "big.zy" is written by
// three of them, each with its own content before opening it. The Program, in contrast, is built
// anew in each test.
class ProgramEditorTest : public QObject {
    Q_OBJECT

private slots:
    void loadingTheTextEqualsLoadingTheSavedFile();
    void loadingIsRefusedDuringARun();
    void savingKeepsBytesAndRefusesWhatTheCodePageCannotHold();
    void unsavedChangesAreAskedAbout();
    void changeOnDiskIsAskedAboutOnlyOverUnsavedChanges();
    void typingUpdatesKindsProblemsAndTheList();
    void editorAndProgramTableFollowEachOther();
    void ctrlEAndDoubleClickOpenTheEditor();
    void findGoesOnFromTheTopAndSaysWhatItMissed();
    void aUtf8FileIsReadAgainAsMeantAndSavedInWindows1251();
    void analysisFollowsEveryEditUndoAndRedo();
    void savingTheMachinesTextAsAFileMakesItTheLoadedFile();
    void aBigFileIsEditedInTheViewOfTheLinesInSight();
    void theBigFilesViewSelectsCopiesAndTakesAnInputMethod();
    void aBigFilesWalkGoesOnAfterAPauseAndAKeyStartsItAgain();

private:
    // Deletes the folder and what is in it when the test object is destroyed.
    QTemporaryDir m_dir;
};

// Loads the same program in two ways, from the editor's unsaved text and from the file saved out
// of it, into two separate machines. Boxes, machine fields, table cells, focus and buttons must
// then agree.
void ProgramEditorTest::loadingTheTextEqualsLoadingTheSavedFile() {
    Program fromText, fromFile;
    ProgramEditorWindow& editor = fromText.desktop.editor();
    Answers answers(editor);
    QVERIFY(editor.openFile(Examples("worked_example.zy")));
    // The carriage returns are taken out because Type turns "\n" alone into Enter. Saving puts
    // them back in the manner of the opened file, which the comparison with the full kEdited
    // checks below.
    TypeAtEnd(editor, QString::fromLatin1(kEdited).remove(QLatin1Char('\r')));
    // Comes before saveAs, so the machine gets a text that no file holds yet.
    editor.loadIntoMachine();

    const QString saved = m_dir.filePath(QStringLiteral("worked_example.zy"));
    // Stands in for the dialog that asks for a file name. The lambda holds a reference to the
    // local path, so it may be called only while this test runs.
    editor.chooseSavePath = [&](const QString&) { return saved; };
    QVERIFY(editor.saveAs());
    QCOMPARE(Read(saved), Read(Examples("worked_example.zy")) + kEdited);
    fromFile.load(saved);

    // The count makes sure that kEdited really caused its three boxes; two empty lists would be
    // equal as well.
    QCOMPARE(BoxTexts(fromText.ui).size(), 3);
    QCOMPARE(BoxTexts(fromText.ui), BoxTexts(fromFile.ui));
    // The QVERIFY2 leaves only the lambda, so the test goes on to the following fields and checks
    // after a difference, and the field's name is the failure's message.
    zynt::ForEachFieldOfBoth(fromText.m, fromFile.m, [](auto name, const auto& a, const auto& b) {
        QVERIFY2(a == b, std::string(name).c_str());
    });
    for (int row = 0; row < fromFile.m.ProgramTable.rowCount(); ++row) {
        for (int column = 0; column < zynt::ProgramTable::kColumns; ++column)
            QCOMPARE(fromText.m.ProgramTable.cell(column, row),
                     fromFile.m.ProgramTable.cell(column, row));
    }
    QCOMPARE(fromText.control.takeFocus(), fromFile.control.takeFocus());
    QCOMPARE(fromText.buttons(), fromFile.buttons());
    QVERIFY(answers.asked.isEmpty());
}

void ProgramEditorTest::loadingIsRefusedDuringARun() {
    Program p;
    QVERIFY(p.showAll());
    // The slow speed keeps the run going while the editor is opened and keys are sent; the check
    // of runInProgress below makes sure of that.
    p.chooseSpeed(kVerySlow);
    p.load(Examples("sum_of_inputs.zy"));
    p.click(p.f.startButton);
    QVERIFY(p.control.runInProgress());
    ProgramEditorWindow& editor = p.desktop.editor();
    p.desktop.bringUpEditor();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    QCOMPARE(editor.path(), QFileInfo(Examples("sum_of_inputs.zy")).absoluteFilePath());
    editor.codeEditor()->setPlainText(QStringLiteral("W\n"));
    // Kept as a string of its own, so that the refused load can be compared with what the cell
    // held before it.
    const std::string before(p.m.ProgramTable.commandAt(0, 0));
    // During the run Ctrl+Enter must leave the table alone and point to «Стоп» in the status line.
    // After the stop the same key on the same text loads it: "W" without a header goes to address
    // 0 of ПУ0.
    QTest::keyClick(editor.codeEditor(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(std::string(p.m.ProgramTable.commandAt(0, 0)), before);
    QVERIFY(editor.statusText->text().contains(QStringLiteral("«Стоп»")));
    p.click(p.f.stopButton);
    QTest::keyClick(editor.codeEditor(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(std::string(p.m.ProgramTable.commandAt(0, 0)), std::string("W"));
}

namespace {

// A comment holding every byte but the line ends: 0x98 has no letter and 0xA0
// is a no-break space, which Qt's plain text turns into a space.
std::string EveryTextByte() {
    std::string bytes = ";";
    // The counter is an int because a char could not hold 256 to end the loop. It starts at 1, so
    // no zero byte is written. Byte 26 is among the others: for the analysis the program ends
    // inside this comment, yet saving has to keep what stands behind it.
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n') bytes += static_cast<char>(b);
    return bytes;
}

}  // namespace

void ProgramEditorTest::savingKeepsBytesAndRefusesWhatTheCodePageCannotHold() {
    Program p;
    ProgramEditorWindow& editor = p.desktop.editor();
    Answers answers(editor);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The four files differ in what saving could spoil: "\r\n" ends, bare "\n" ends, a last line
    // without an end, and bytes that are easily lost on the way through Qt's text.
    const Case cases[] = {
        {"crlf.zy", "; \xcf\xf3\xf1\xf2\xee\r\n>P0\r\nR\r\nW\r\n"},
        {"lf.zy", "; \xcf\xf3\xf1\xf2\xee\n>P0\nR\nW\n"},
        {"no_end.zy", ">P0\r\nR\r\nW"},
        {"every_byte.zy", EveryTextByte() + "\r\n>P0\r\nR\r\n"},
    };
    for (const Case& c : cases) {
        const QString path = WriteFile(m_dir, c.name, c.bytes);
        QVERIFY(editor.openFile(path));
        // The Enter tests which line end a new line gets, and the letter tests the code page: the
        // saved file must end in the single byte \xcc.
        TypeAtEnd(editor, QStringLiteral("\nМ"));  // a Cyrillic letter, as typed
        QVERIFY(editor.save());
        // A new line takes over the file's own line end. For "no_end.zy" the result is its old
        // bytes, then "\r\n", then \xcc, so the former last line gets an end only because a line
        // was typed below it.
        const std::string end = c.bytes.find('\r') != std::string::npos ? "\r\n" : "\n";
        QCOMPARE(Read(path).toStdString(), c.bytes + end + "\xcc");
        QVERIFY(!editor.hasUnsavedChanges());
    }
    const QString path = m_dir.filePath(QStringLiteral("no_end.zy"));
    const QByteArray before = Read(path);
    TypeAtEnd(editor, QStringLiteral("ü"));
    // The typed letter has no place in Windows-1251, so save returns false and the text stays in
    // the editor as unsaved.
    QVERIFY(!editor.save());
    QCOMPARE(Read(path), before);
    QVERIFY(editor.hasUnsavedChanges());
    QVERIFY(editor.text().endsWith(QStringLiteral("Мü")));
    // A single box so far also shows that the four saves in the loop asked nothing.
    QCOMPARE(answers.asked.size(), 1);
    QVERIFY(answers.asked.front().startsWith(QStringLiteral("Файл не сохранён: знак «ü»")));
    // Refused for loading, in words for loading.
    editor.loadIntoMachine();
    QCOMPARE(answers.asked.size(), 2);
    QCOMPARE(answers.asked.back(),
             QStringLiteral("Текст не загружен: в нём есть знаки, которых нет в кодировке "
                            "Windows-1251 (отмечены красным, всего 1, первый — «ü»). Замените "
                            "их и загрузите снова."));
}

// Tries each of the five ways to lose a text with each of the three answers, fifteen rounds in
// all. Each round builds a new Program, types one character into "mine.zy" and then checks the
// question, the file on disk, the unsaved mark and where the program ended up.
void ProgramEditorTest::unsavedChangesAreAskedAbout() {
    enum class Trigger { CloseEditor, Quit, LoadOther, ReloadOwn, NewFile };
    const Trigger triggers[] = {Trigger::CloseEditor, Trigger::Quit, Trigger::LoadOther,
                                Trigger::ReloadOwn, Trigger::NewFile};
    const int answers[] = {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel};
    for (const Trigger trigger : triggers) {
        for (const int answer : answers) {
            // Names the round in a failure message. The answer is printed in hex, the form in
            // which Qt defines its button values.
            const QString what = QStringLiteral("trigger %1, answer %2")
                                     .arg(static_cast<int>(trigger))
                                     .arg(answer, 0, 16);
            Program p;
            QVERIFY(p.showAll());
            // Written again in each round, because a round answered with Save leaves the typed "1"
            // in the file.
            const QString path = WriteFile(m_dir, "mine.zy", ">P0\nR\nW\n");
            p.load(path);
            ProgramEditorWindow& editor = p.desktop.editor();
            Answers asked(editor);
            // Queued before the trigger, since the box is answered inside the call that opens it.
            // A second box would get Ok from the empty queue and fail the count of one.
            asked.queue.push_back(answer);
            p.desktop.bringUpEditor();
            QVERIFY(QTest::qWaitForWindowActive(&editor));
            TypeAtEnd(editor, QStringLiteral("1"));
            switch (trigger) {
                case Trigger::CloseEditor:
                    editor.close();
                    break;
                case Trigger::Quit:
                    p.f.close();
                    break;
                case Trigger::LoadOther:
                    p.load(Examples("relay.zy"));
                    break;
                case Trigger::ReloadOwn:
                    QTest::keyClick(editor.codeEditor(), Qt::Key_F5);
                    break;
                case Trigger::NewFile:
                    QTest::keyClick(editor.codeEditor(), Qt::Key_N, Qt::ControlModifier);
                    break;
            }
            QVERIFY2(asked.asked.size() == 1, qPrintable(what));
            QVERIFY2(asked.asked.front().contains(QStringLiteral("«mine.zy»")), qPrintable(what));
            const bool cancelled = answer == QMessageBox::Cancel;
            // Save alone may touch the disk; with Discard and Cancel the file still holds its
            // first content.
            QCOMPARE(Read(path),
                     QByteArray(answer == QMessageBox::Save ? ">P0\nR\nW\n1" : ">P0\nR\nW\n"));
            // Quitting leaves the text as it is; everything else keeps it only when cancelled.
            const bool keepsText =
                trigger == Trigger::Quit ? answer != QMessageBox::Save : cancelled;
            // Worked through for Discard: after Quit the text still counts as unsaved, because
            // quitting doesn't put the file's text back, but after the other triggers it is gone.
            // After Save nothing is unsaved, whatever the trigger.
            QVERIFY2(editor.hasUnsavedChanges() == keepsText, qPrintable(what));
            switch (trigger) {
                case Trigger::CloseEditor:
                    // Cancel must keep the window open. The case then falls through on purpose, as
                    // the text has to meet the same check as after F5.
                    QVERIFY2(editor.isVisible() == cancelled, qPrintable(what));
                    [[fallthrough]];
                case Trigger::ReloadOwn:
                    // Whatever is kept is the file's or the unsaved text, never a mixture.
                    QVERIFY2(editor.text().endsWith(cancelled || answer == QMessageBox::Save
                                                        ? QStringLiteral("W\n1")
                                                        : QStringLiteral("W\n")),
                             qPrintable(what));
                    break;
                case Trigger::Quit:
                    QVERIFY2(p.f.isVisible() == cancelled, qPrintable(what));
                    break;
                case Trigger::LoadOther:
                    // Both sides must move together: the machine's file and the editor's path are
                    // the new file's unless the question was cancelled.
                    QVERIFY2((p.m.FileName == "relay.zy") == !cancelled, qPrintable(what));
                    QVERIFY2(editor.path().endsWith(cancelled ? QStringLiteral("mine.zy")
                                                              : QStringLiteral("relay.zy")),
                             qPrintable(what));
                    break;
                case Trigger::NewFile:
                    // A new text has no path, so an empty path shows that the new file was begun.
                    QVERIFY2(editor.path().isEmpty() == !cancelled, qPrintable(what));
                    break;
            }
        }
    }
}

void ProgramEditorTest::changeOnDiskIsAskedAboutOnlyOverUnsavedChanges() {
    Program p;
    ProgramEditorWindow& editor = p.desktop.editor();
    Answers answers(editor);
    const QString path = WriteFile(m_dir, "disk.zy", ">P0\nR\n");
    QVERIFY(editor.openFile(path));
    WriteFile(m_dir, "disk.zy", ">P0\nR\nW\n");
    // Word of the change comes through the event loop, so the check is repeated while events run.
    // Without unsaved changes the editor takes the new text and asks nothing.
    QTRY_COMPARE(editor.text(), QStringLiteral(">P0\nR\nW\n"));
    QVERIFY(answers.asked.isEmpty());

    TypeAtEnd(editor, QStringLiteral("1"));
    // The answer has to be in the queue before the file is written, because the box opens and
    // closes while QTRY_COMPARE waits.
    answers.queue.push_back(QMessageBox::No);
    WriteFile(m_dir, "disk.zy", ">P0\n2\n");
    QTRY_COMPARE(answers.asked.size(), 1);
    QVERIFY(answers.asked.front().contains(QStringLiteral("изменён на диске")));
    QCOMPARE(editor.text(), QStringLiteral(">P0\nR\nW\n1"));
    // The kept text, even undone to what the file held before, is not the disk's.
    editor.codeEditor()->undo();
    QCOMPARE(editor.text(), QStringLiteral(">P0\nR\nW\n"));
    // The text is once more what was read earlier, but the disk holds ">P0\n2\n" since then. The
    // undo therefore must not clear the unsaved mark.
    QVERIFY(editor.hasUnsavedChanges());
    QVERIFY(editor.isWindowModified());

    answers.queue.push_back(QMessageBox::Yes);
    WriteFile(m_dir, "disk.zy", ">P0\n0\n");
    QTRY_COMPARE(editor.text(), QStringLiteral(">P0\n0\n"));
    // Two questions in total, one for each change made over unsaved text; the first change of all
    // added none.
    QCOMPARE(answers.asked.size(), 2);
    QVERIFY(!editor.hasUnsavedChanges());
}

void ProgramEditorTest::typingUpdatesKindsProblemsAndTheList() {
    Program p;
    ProgramEditorWindow& editor = p.desktop.editor();
    zynt::gui::CodeEditor& code = *editor.codeEditor();
    code.setPlainText(QStringLiteral(">P1\nR\n1"));
    // A reference to the analysis that the editor keeps up to date, so the later checks read new
    // results without fetching it again.
    const auto& a = code.analysis();
    // "R" isn't allowed in ПУ1, while "1" below it is fine, hence one problem.
    QCOMPARE(a.problems().size(), std::size_t{1});
    QCOMPARE(editor.problemList->model()->rowCount(), 1);
    // The header now names ПУ0, for which "R" is right.
    MoveToLine(editor, 0);
    code.moveCursor(QTextCursor::EndOfLine);
    QTest::keyClick(&code, Qt::Key_Backspace);
    QTest::keyClick(&code, Qt::Key_0);
    QVERIFY(a.problems().empty());
    QCOMPARE(editor.problemList->model()->rowCount(), 0);
    // Tab passes over the empty list.
    QVERIFY(!(editor.problemList->focusPolicy() & Qt::TabFocus));
    // A new ">D" consumes the line below it, which is coloured as data.
    Type(&code, QStringLiteral("\n>D"));
    // The lines are now ">P0", ">D", "R", "1". "R" has become the data of ">D" and takes no
    // address, so "1" moves up to address 0.
    QCOMPARE(a.line(2).kind, zynt::LineKind::InputData);
    QCOMPARE(a.line(3).kind, zynt::LineKind::Command);
    QCOMPARE(a.line(3).address, 0);
    const QTextBlock data = code.document()->findBlockByNumber(2);
    // The highlighter puts its colours into the formats of the block's layout and not into the
    // document's text, so that is where they are looked for. The list must be known to be filled
    // before front() is called.
    QVERIFY(!data.layout()->formats().isEmpty());
    QCOMPARE(
        data.layout()->formats().front().format.background().color(),
        zynt::gui::ProgramHighlighter::formatOf(zynt::LineKind::InputData).background().color());
    // Undo takes it back, kinds included.
    QTest::keyClick(&code, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&code, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(a.line(2).kind, zynt::LineKind::Command);
    // Ctrl+Y redoes, as the menu says.
    QTest::keyClick(&code, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(&code, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(a.line(2).kind, zynt::LineKind::InputData);
    QTest::keyClick(&code, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&code, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(a.line(2).kind, zynt::LineKind::Command);
    // An uncoloured line may have no formats at all or one with an empty brush, and both are
    // accepted. The order matters: front() is reached only when the list isn't empty.
    QVERIFY(code.document()->findBlockByNumber(2).layout()->formats().isEmpty() ||
            code.document()->findBlockByNumber(2).layout()->formats().front().format.background() ==
                QBrush());
    // A click on the list goes to the line.
    code.setPlainText(QStringLiteral("1\n2\n>Px\nabc"));
    // The two problems are the bad header ">Px" and the too long "abc". The header doesn't restart
    // the count, so "abc" follows "1" and "2" at address 2, as its entry says.
    QCOMPARE(editor.problemList->model()->rowCount(), 2);
    // A full one takes the focus on an entry, where its mark shows.
    QVERIFY(editor.problemList->focusPolicy() & Qt::TabFocus);
    QCOMPARE(editor.problemList->currentIndex().row(), 0);
    const QModelIndex second = editor.problemList->model()->index(1, 0);
    QVERIFY(second.data().toString().startsWith(
        QStringLiteral("Ошибка. Строка файла 4, ПУ0, адрес 2:")));
    editor.problemList->clicked(second);
    QCOMPARE(code.currentLine(), 3);
    // A Cyrillic О typed in a command: loading's error stays, and a note names the letter.
    code.setPlainText(QStringLiteral(">P0\n"));
    code.moveCursor(QTextCursor::End);
    Type(&code, QStringLiteral("О1"));
    const QAbstractItemModel& list = *editor.problemList->model();
    QCOMPARE(list.rowCount(), 2);
    QCOMPARE(list.index(0, 0).data().toString(),
             QStringLiteral("Ошибка. Строка файла 2, ПУ0, адрес 0: неопознана команда"));
    QCOMPARE(list.index(1, 0).data().toString(),
             QStringLiteral("Замечание. Строка файла 2: похоже на команду O1, но «О» — русская "
                            "буква: напишите латинскую O"));
    // Shift+Enter starts a line as Enter does, so the checked lines are the saved ones.
    code.setPlainText(QStringLiteral(">P0\nR"));
    code.moveCursor(QTextCursor::End);
    QTest::keyClick(&code, Qt::Key_Return, Qt::ShiftModifier);
    Type(&code, QStringLiteral("R"));
    // By itself, Qt's plain text editor puts a line separator inside the same block on
    // Shift+Enter. That would leave two lines here, the second of them holding both "R".
    QCOMPARE(a.lineCount(), std::size_t{3});
    QVERIFY(a.problems().empty());
    QCOMPARE(editor.text(), QStringLiteral(">P0\nR\nR"));
}

void ProgramEditorTest::editorAndProgramTableFollowEachOther() {
    Program p;
    QVERIFY(p.showAll());
    p.load(Examples("worked_example.zy"));
    ProgramEditorWindow& editor = p.desktop.editor();
    zynt::gui::StringGrid& grid = *p.windows.programTable.programGrid;
    // Line 15 ("1" under ">p12") stands at address 1 of ПУ1 and ПУ2.
    MoveToLine(editor, 14);
    // The table counts both ways from 1, so address 1 is row 2 and ПУ1 is column 2. The line
    // belongs to two units: the table's own selection names the first, and the grid marks both
    // cells.
    QCOMPARE(p.m.ProgramTable.selectedColumn(), 2);
    QCOMPARE(p.m.ProgramTable.selectedRow(), 2);
    QCOMPARE(grid.selectionModel()->selectedIndexes().size(), 2);
    // ПУ0's address 4 is "I1" on line 10.
    const QRect cell = grid.visualRect(grid.model()->index(4, 0));
    // visualRect is given in the viewport's coordinates, so the click goes to the viewport and not
    // to the grid. The model counts from 0, which makes index(4, 0) address 4 of ПУ0, though the
    // table reports the same cell as row 5, column 1.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(editor.codeEditor()->currentLine(), 9);
    QCOMPARE(p.m.ProgramTable.selectedColumn(), 1);
    QCOMPARE(p.m.ProgramTable.selectedRow(), 5);
}

void ProgramEditorTest::ctrlEAndDoubleClickOpenTheEditor() {
    Program p;
    QVERIFY(p.showAll());
    p.load(Examples("worked_example.zy"));
    ProgramEditorWindow& editor = p.desktop.editor();
    // The shortcut has to work in each of the three windows. The editor is hidden first, otherwise
    // it would still be visible from the round before.
    for (QWidget* window :
         std::initializer_list<QWidget*>{&p.f, &p.windows.unitState, &p.windows.programTable}) {
        editor.hide();
        QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(editor.isVisible());
    }
    editor.hide();
    zynt::gui::StringGrid& grid = *p.windows.programTable.programGrid;
    const QRect cell = grid.visualRect(grid.model()->index(2, 1));  // ПУ1's "o"
    QSignalSpy requests(&p.windows.programTable, &ProgramTableWindow::editRequested);
    // A real double click begins with a single one, so both are sent. The click alone must not ask
    // for the editor, which the count of one request checks.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(requests.size(), 1);
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.codeEditor()->currentLine(), 15);

    // By keyboard: Enter at once, and the grid's menu by Menu or Shift+F10 at the marked cell.
    editor.hide();
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Return);
    QCOMPARE(requests.size(), 2);
    // The signal gives the column first and the address second, the reverse of the order in
    // model()->index(2, 1).
    QCOMPARE(requests.last(), (QList<QVariant>{1, 2}));
    QVERIFY(editor.isVisible());
    const QPoint cellCorner = grid.viewport()->mapToGlobal(cell.bottomLeft());
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::ShiftModifier}}) {
        QRect shown;
        // Set before the key is sent, because the menu has to be measured and closed while
        // keyClick is still at work; the result is read right after it. If no menu appears, the
        // rectangle stays empty and the comparison of its top below fails.
        QTimer::singleShot(0, [&] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                shown = menu->geometry();
                menu->close();
            }
        });
        QTest::keyClick(&grid, key, modifiers);
        // Under the cell; moved left only as far as the screen's edge needs.
        QCOMPARE(shown.top(), cellCorner.y());
        // The left edge itself may shift near the side of the screen, so it is enough that the
        // menu spans the cell's left edge.
        QVERIFY2(shown.left() <= cellCorner.x() && shown.right() >= cellCorner.x(),
                 qPrintable(QStringLiteral("%1..%2").arg(shown.left()).arg(shown.right())));
    }
}

void ProgramEditorTest::findGoesOnFromTheTopAndSaysWhatItMissed() {
    Program p;
    ProgramEditorWindow& editor = p.desktop.editor();
    p.desktop.bringUpEditor();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    // "MW" and "mw" stand at indices 1 and 3. The search takes no notice of case, so three
    // searches give 1, 3 and then 1 again from the top.
    editor.codeEditor()->setPlainText(QStringLiteral(">P0\nMW\n1\nmw\n"));
    QTest::keyClick(editor.codeEditor(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(editor.findText->hasFocus());
    // The line end in the typed text is the Return that starts the first search.
    Type(editor.findText, QStringLiteral("mw\n"));
    QCOMPARE(editor.codeEditor()->currentLine(), 1);
    QTest::keyClick(editor.findText, Qt::Key_Return);
    QCOMPARE(editor.codeEditor()->currentLine(), 3);
    QTest::keyClick(editor.findText, Qt::Key_Return);
    QCOMPARE(editor.codeEditor()->currentLine(), 1);
    // "MW" is followed by "1" only across a line end, so this also checks that a search stays
    // within one line. The caret remains where it was when nothing is found.
    editor.findText->setText(QStringLiteral("W1"));
    QTest::keyClick(editor.findText, Qt::Key_Return);
    QCOMPARE(editor.codeEditor()->currentLine(), 1);
    QCOMPARE(editor.statusText->text(), QStringLiteral("Не найдено: «W1»"));
}

void ProgramEditorTest::aUtf8FileIsReadAgainAsMeantAndSavedInWindows1251() {
    Program p;
    ProgramEditorWindow& editor = p.desktop.editor();
    Answers answers(editor);
    QVERIFY(
        editor.openFile(WriteFile(m_dir, "cp1251.zy", "; \xcf\xf3\xf1\xf2\xee\r\n>P0\r\nR\r\n")));
    // isHidden is asked instead of isVisible because the window isn't shown in this test, and a
    // child of a window that isn't shown is not visible in either case.
    QVERIFY(editor.utf8Bar->isHidden());
    // As a Windows editor saves UTF-8: the byte-order mark, then the text.
    const QString path =
        WriteFile(m_dir, "utf8.zy", "\xef\xbb\xbf; Программа\r\n>P0\r\nR\r\nW\r\n");
    QVERIFY(editor.openFile(path));
    QVERIFY(!editor.utf8Bar->isHidden());
    // Read as Windows-1251, each byte of the UTF-8 text becomes a letter of its own. The three
    // bytes of the mark appear as "п»ї" before the semicolon, so the first line no longer counts
    // as a comment and brings the problem expected below.
    QVERIFY(editor.text().startsWith(QStringLiteral("п»ї; РџСЂ")));
    QVERIFY(!editor.codeEditor()->analysis().problems().empty());
    // Converting drops the byte-order mark and leaves the text unsaved, since the file on disk is
    // still UTF-8.
    editor.convertButton->click();
    QCOMPARE(editor.text(), QStringLiteral("; Программа\n>P0\nR\nW\n"));
    QVERIFY(editor.utf8Bar->isHidden());
    QVERIFY(editor.hasUnsavedChanges());
    QVERIFY(editor.codeEditor()->analysis().problems().empty());
    QCOMPARE(editor.statusText->text(),
             QStringLiteral("Текст перекодирован из UTF-8; при сохранении файл будет записан в "
                            "Windows-1251."));
    QVERIFY(editor.save());
    // The file is now in Windows-1251, one byte for each letter and without the mark, and has kept
    // its "\r\n" line ends.
    QCOMPARE(Read(path).toStdString(),
             std::string("; \xcf\xf0\xee\xe3\xf0\xe0\xec\xec\xe0\r\n>P0\r\nR\r\nW\r\n"));
    // One step of undo gives the text as the file first read.
    editor.codeEditor()->undo();
    // Works after the save as well: the conversion is a single step in the undo history, and
    // saving doesn't clear that history.
    QVERIFY(editor.text().startsWith(QStringLiteral("п»ї; РџСЂ")));
    QVERIFY(answers.asked.isEmpty());
}

// Random inserts and removals across lines, undone and redone: the lines the
// editor analysed are always those of its document.
void ProgramEditorTest::analysisFollowsEveryEditUndoAndRedo() {
    Program p;
    zynt::gui::CodeEditor& code = *p.desktop.editor().codeEditor();
    code.setPlainText(QStringLiteral(">P0\nR\nW\n>P19\nI\n1\nO\n"));
    // The pieces are chosen to change more than their own line: a bare line end splits one, ">D"
    // turns the next line into data, and a header moves the lines below to another unit.
    const QString pieces[] = {QStringLiteral("\n"), QStringLiteral(">D\n"), QStringLiteral("1"),
                              QStringLiteral(">P3\nMW\n"), QStringLiteral("\n\n;x")};
    std::mt19937 rng(5);
    for (int step = 0; step < 300; ++step) {
        QTextCursor cursor(code.document());
        // Qt counts the closing paragraph mark as a character, so the last position of the cursor
        // is one less. The + 1 below makes that position reachable and keeps the divisor above 0
        // for an empty document.
        const int length = code.document()->characterCount() - 1;
        cursor.setPosition(static_cast<int>(rng() % (length + 1)));
        switch (rng() % 4) {
            case 0:
                // Selects up to five characters, cut at the end of the text. The selection may
                // cross line ends, so one removal can join several lines.
                cursor.setPosition(
                    std::min(length, cursor.position() + static_cast<int>(rng() % 6)),
                    QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
                break;
            case 1:
                code.undo();
                break;
            case 2:
                code.redo();
                break;
            default:
                cursor.insertText(pieces[rng() % std::size(pieces)]);
        }
        // split gives one empty string for an empty text, which agrees with a document that holds
        // one empty line. Each line is compared, as an edit placed wrongly could leave the number
        // of lines right.
        const QStringList lines = code.toPlainText().split(QLatin1Char('\n'));
        const auto& a = code.analysis();
        QCOMPARE(a.lineCount(), std::size_t(lines.size()));
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(QString::fromStdString(std::string(a.text(std::size_t(i)))), lines[i]);
    }
}

// Ctrl+N, Ctrl+Enter, then "Сохранить как…": the panel and F5 follow the saved file.
void ProgramEditorTest::savingTheMachinesTextAsAFileMakesItTheLoadedFile() {
    Program p;
    QVERIFY(p.showAll());
    p.load(Examples("relay.zy"));
    ProgramEditorWindow& editor = p.desktop.editor();
    Answers answers(editor);
    p.desktop.bringUpEditor();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    QTest::keyClick(editor.codeEditor(), Qt::Key_N, Qt::ControlModifier);
    // Loads the new text although it has no file yet, so the panel shows a stand-by name until it
    // is saved.
    QTest::keyClick(editor.codeEditor(), Qt::Key_Return, Qt::ControlModifier);
    QTRY_COMPARE(p.f.fileName->text(), QStringLiteral("новая программа.zy"));
    const QString saved = m_dir.filePath(QStringLiteral("x1.zy"));
    // Set before Ctrl+S, because saving a text without a path has to ask for one.
    editor.chooseSavePath = [&](const QString&) { return saved; };
    QTest::keyClick(editor.codeEditor(), Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(p.f.fileName->text(), QStringLiteral("x1.zy"));

    // Changed on disk, the saved file loads again as the machine's.
    WriteFile(m_dir, "x1.zy", ">P0\nW\n");
    // Nothing is pressed between the write and this check: the machine has to take the new content
    // because the saved file now counts as its own. Only then does F5 load it again by hand.
    QTRY_COMPARE(std::string(p.m.ProgramTable.commandAt(0, 0)), std::string("W"));
    QTest::keyClick(editor.codeEditor(), Qt::Key_F5);
    QCOMPARE(p.m.FileName, std::string("x1.zy"));
    QCOMPARE(editor.path(), QFileInfo(saved).absoluteFilePath());
    QCOMPARE(editor.text(), QStringLiteral(">P0\nW\n"));
    QVERIFY(answers.asked.isEmpty());
}

// A file too big for the text widget: typing, Enter, Backspace, undo, find
// and saving work on the core's text, and the file keeps its bytes.
void ProgramEditorTest::aBigFileIsEditedInTheViewOfTheLinesInSight() {
    Program p;
    ProgramEditorWindow& editor = p.desktop.editor();
    Answers answers(editor);
    // Index 0 is the header, indices 1 to 25000 are "1" and index 25001 is "W", which makes 25002
    // lines. The last has no line end, so no empty line follows.
    std::string bytes = ">P1\r\n";
    for (int i = 0; i < 25000; ++i) bytes += "1\r\n";
    bytes += "W";
    QVERIFY(editor.openFile(WriteFile(m_dir, "big.zy", bytes)));
    zynt::gui::LineView* view = editor.lineView();
    const auto& a = editor.codeEditor()->analysis();
    QVERIFY(view->isVisibleTo(&editor));
    // The text widget is left with the single block of an empty document; the text lives in the
    // analysis alone, and the view draws from there.
    QCOMPARE(editor.codeEditor()->document()->blockCount(), 1);
    QCOMPARE(a.lineCount(), std::size_t(25002));
    // The 251st command of ПУ1 is one too many, as loading says.
    QVERIFY(!a.problemsOn(251).empty());

    view->goToLine(1);
    // Typed in front of the "1", which first makes "21"; Enter then splits it into "2" and "1".
    Type(view, QStringLiteral("2\n"));
    QCOMPARE(a.text(1), "2");
    QCOMPARE(a.text(2), "1");
    QCOMPARE(a.lineCount(), std::size_t(25003));
    QVERIFY(!a.problemsOn(252).empty());
    // The caret is at the start of the second half after Enter, so Backspace joins the two lines
    // again.
    QTest::keyClick(view, Qt::Key_Backspace);
    QCOMPARE(a.text(1), "21");
    QVERIFY(editor.hasUnsavedChanges());
    // Three steps go back one after another: the Backspace, the Enter and the typed "2". That is
    // the text of the file again, so the unsaved mark must go as well. The two redos below repeat
    // the "2" and the Enter only.
    view->undo();
    QCOMPARE(a.text(1), "2");
    QCOMPARE(a.text(2), "1");
    view->undo();
    QCOMPARE(a.text(1), "21");
    view->undo();
    QCOMPARE(a.text(1), "1");
    QVERIFY(!editor.hasUnsavedChanges());
    view->redo();
    view->redo();
    QCOMPARE(a.text(1), "2");
    QCOMPARE(a.text(2), "1");

    editor.findText->setText(QStringLiteral("w"));
    QTest::keyClick(editor.findText, Qt::Key_Return);
    // The lower-case search finds the "W" of the last line, which has moved from index 25001 to
    // 25002 through the added line.
    QCOMPARE(view->currentLine(), 25002);

    const QString saved = m_dir.filePath(QStringLiteral("saved.zy"));
    editor.chooseSavePath = [&](const QString&) { return saved; };
    QVERIFY(editor.saveAs());
    std::string expected = bytes;
    // The header ">P1\r\n" takes 5 bytes and the first "1\r\n" takes the next 3, which become two
    // lines. The rest of the file must be the same byte for byte.
    expected.replace(5, 3, "2\r\n1\r\n");
    QCOMPARE(Read(saved), QByteArray::fromStdString(expected));

    // One line of many thousand characters goes to the same view.
    QVERIFY(editor.openFile(WriteFile(m_dir, "long.zy", ">P1\r\n" + std::string(5000, '1'))));
    QVERIFY(view->isVisibleTo(&editor));
    view->goToLine(1);
    QTest::keyClick(view, Qt::Key_End);
    Type(view, QStringLiteral("2"));
    // The typed character comes on top of the 5000, so the line is kept whole.
    QCOMPARE(a.text(1).size(), std::size_t(5001));
    QVERIFY(answers.asked.isEmpty());
}

// After a pause in typing the view has the walk of a big text done a slice
// at a time; a key in the middle of it starts it again, and it ends where
// a whole walk of the final text does.
void ProgramEditorTest::aBigFilesWalkGoesOnAfterAPauseAndAKeyStartsItAgain() {
    Program p;
    ProgramEditorWindow& editor = p.desktop.editor();
    Answers answers(editor);
    std::string bytes = ">P1\n";
    // Each thousandth line is a ">P2" header, so ПУ2 is written again and again from address 0,
    // and blocks of 999 commands exceed the limit. A walk that stopped early would leave other
    // problems behind than a whole one.
    for (int i = 0; i < 100000; ++i) bytes += i % 1000 == 999 ? ">P2\n" : "1\n";
    QVERIFY(editor.openFile(WriteFile(m_dir, "big.zy", bytes)));
    zynt::gui::LineView* view = editor.lineView();
    // The shared form of the analysis is taken because the test calls settleSome on it itself, in
    // place of the view.
    zynt::ProgramAnalysis& a = editor.codeEditor()->sharedAnalysis();
    QSignalSpy analysed(view, &zynt::gui::LineView::analysed);

    view->goToLine(1);
    Type(view, QStringLiteral(">P3\n"));
    // Typing returns before the walk of the whole text is done, so the results far below the caret
    // may still be old here.
    QVERIFY(!a.settled());
    // A slice of the walk, as the view takes them, then a key before the next.
    QVERIFY(!a.settleSome(1000));
    QCOMPARE(a.line(2).range.first, 3);
    Type(view, QStringLiteral("M+\n"));
    QVERIFY(!a.settled());
    // Cleared after the last key, so that a signal seen later comes from the walk that was started
    // again.
    analysed.clear();
    QTRY_VERIFY(a.settled());
    QVERIFY(!analysed.isEmpty());

    // A second analysis walks the finished text in one go and serves as the expected result. It
    // must have problems of its own, since two empty lists would prove nothing.
    zynt::ProgramAnalysis whole;
    whole.setText(std::string(a.allText()));
    QVERIFY(!whole.problems().empty());
    QVERIFY(a.problems() == whole.problems());
    // The samples lie where the walk could go wrong. With two lines added, index 1 is ">P3", 2 is
    // "M+" and 3 is the first old command; the first ">P2" is at index 1002, so 1003 is the first
    // command below it; and 100002 is the last header.
    for (std::size_t line : {1u, 2u, 3u, 1000u, 1003u, 100002u}) {
        const zynt::LineInfo got = a.line(line), want = whole.line(line);
        QVERIFY2(got.kind == want.kind && got.range == want.range && got.address == want.address,
                 std::to_string(line).c_str());
    }
    QVERIFY(answers.asked.isEmpty());
}

// The drawn view selects by Shift and the mouse, copies, cuts and pastes,
// types over a selection, takes what an input method commits (and not what
// it composes), and tells assistive technology the caret's line.
void ProgramEditorTest::theBigFilesViewSelectsCopiesAndTakesAnInputMethod() {
    Program p;
    ProgramEditorWindow& editor = p.desktop.editor();
    Answers answers(editor);
    std::string bytes = ">P1\n; \xB8\xEB\xEA\xE0 mw\n";  // "; ёлка mw" in Windows-1251
    for (int i = 0; i < 25000; ++i) bytes += "1\n";
    QVERIFY(editor.openFile(WriteFile(m_dir, "big.zy", bytes)));
    editor.show();
    // The mouse part needs real positions of characters, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    zynt::gui::LineView* view = editor.lineView();
    const auto& a = editor.codeEditor()->analysis();
    // Remembered to check that cutting takes away one line and that pasting and undoing bring it
    // back.
    const std::size_t lines = a.lineCount();
    const QString comment = QStringLiteral("; ёлка mw");
    QClipboard* clipboard = QApplication::clipboard();

    view->goToLine(1);
    for (int i = 0; i < 3; ++i) QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(view->selectedText(), QStringLiteral("; ё"));
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("; ё"));
    // The selection now runs from the start of the comment to the end of the "1" below, as that
    // line is shorter than the caret's column of 3. Cutting it leaves one empty line where two
    // stood.
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), comment + QStringLiteral("\n1"));
    QCOMPARE(a.text(1), "");
    QCOMPARE(a.lineCount(), lines - 1);
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(a.text(1), comment.toStdString());
    QCOMPARE(a.text(2), "1");
    QCOMPARE(a.lineCount(), lines);
    // Two steps, the paste and the cut. The text is then as in the file, and the unsaved mark has
    // to be gone.
    view->undo();
    view->undo();
    QCOMPARE(a.text(1), comment.toStdString());
    QVERIFY(!editor.hasUnsavedChanges());

    // A drag from the third character to the sixth, and typing over it.
    view->goToLine(1);
    // Gives the point just inside a character's left edge, so that a click there puts the caret
    // before it. characterRect is in the view's coordinates and mouse events go to the viewport,
    // hence the mapping.
    const auto at = [&](int column) {
        const QRect r = view->characterRect(column);
        return view->viewport()->mapFrom(view, QPoint(r.left() + 1, r.center().y()));
    };
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(2));
    // The event is built by hand so that it says the left button is held during the move. That is
    // what makes it a drag; the changed button is NoButton, as in any move.
    QMouseEvent drag(QEvent::MouseMove, at(5), view->viewport()->mapToGlobal(at(5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drag);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at(5));
    // From column 2 to column 5 are the three letters behind "; ". The caret's end of the drag
    // lies before the sixth character, which stays out.
    QCOMPARE(view->selectedText(), QStringLiteral("ёлк"));
    Type(view, QStringLiteral("е"));
    QCOMPARE(a.text(1), "; еа mw");

    // The screen reader's text is the caret's line, with the caret and the selection on it.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(view);
    // Checked before use, because the calls below go through both pointers.
    QVERIFY(reader && reader->textInterface());
    QCOMPARE(reader->role(), QAccessible::EditableText);
    QCOMPARE(reader->textInterface()->text(0, reader->textInterface()->characterCount()),
             QStringLiteral("; еа mw"));
    QCOMPARE(reader->textInterface()->cursorPosition(), 3);
    // The caret stood at 3 behind the typed letter, so Shift+Left selects from 2 to 3. The reader
    // gets the lower end first although the selection was made backwards.
    QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier);
    int start = -1, end = -1;
    reader->textInterface()->selection(0, &start, &end);
    QCOMPARE(std::make_pair(start, end), std::make_pair(2, 3));
    QCOMPARE(reader->text(QAccessible::Description), editor.statusText->text());

    // An input method: what it composes is not text yet; its commit is, in
    // place of the characters it names.
    view->goToLine(2);
    QTest::keyClick(view, Qt::Key_End);
    // An event with composing text but no commit string must leave the line as it is.
    QInputMethodEvent composing(QStringLiteral("ж"), {});
    QApplication::sendEvent(view, &composing);
    QCOMPARE(a.text(2), "1");
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("ё"));
    QApplication::sendEvent(view, &committed);
    QCOMPARE(a.text(2), "1ё");
    QInputMethodEvent replaced;
    // The position is relative to the caret: one character back, one character long. So "Ж" takes
    // the place of the "ё" just committed.
    replaced.setCommitString(QStringLiteral("Ж"), -1, 1);
    QApplication::sendEvent(view, &replaced);
    QCOMPARE(a.text(2), "1Ж");
    // The input method is told the caret's line rather than the whole text, with the caret's place
    // inside that line.
    QCOMPARE(view->inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("1Ж"));
    QCOMPARE(view->inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);

    // Everything selected and typed over is one step of undo.
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    // More than 25000 lines give way to one letter, and a single undo must bring them all back,
    // the earlier edits included.
    Type(view, QStringLiteral("W"));
    QCOMPARE(a.lineCount(), std::size_t(1));
    QCOMPARE(a.text(0), "W");
    view->undo();
    QCOMPARE(a.lineCount(), lines);
    QCOMPARE(a.text(2), "1Ж");
    QVERIFY(answers.asked.isEmpty());
}

// Makes the main function, which creates the application object that widgets need and then runs
// the slots. The moc include below it is required because a class with Q_OBJECT is defined in a
// source file.
QTEST_MAIN(ProgramEditorTest)
#include "program_editor_test.moc"
