// What a screen reader and a keyboard-only user get: a name for every
// control, lights in words, the timeline picture described at its cursor,
// the editor's caret line in words, and keys for the buttons that take no
// focus. Offscreen there is no bridge to assistive technology, so the tree
// is read directly; the change events that Qt sends with a new name or
// description cannot be watched here.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

#include "code_editor.h"
#include "editor_texts.h"
#include "light.h"
#include "program_fixture.h"
#include "timeline_canvas.h"

using namespace zynt_test;

namespace {

// The roles of what a user acts on or reads a state from.
bool MustBeNamed(QAccessible::Role role) {
    switch (role) {
        case QAccessible::PushButton:
        case QAccessible::RadioButton:
        case QAccessible::CheckBox:
        case QAccessible::ComboBox:
        case QAccessible::EditableText:
        case QAccessible::List:
        case QAccessible::Table:
        case QAccessible::Indicator:
        case QAccessible::Chart:
        case QAccessible::Graphic:
        case QAccessible::Slider:
        case QAccessible::SpinBox:
            return true;
        default:
            return false;
    }
}

QString Describe(QAccessibleInterface* node) {
    const QObject* object = node->object();
    const QString name = object ? object->objectName() : QString();
    return QStringLiteral("%1 (%2, role 0x%3)")
        .arg(name.isEmpty() ? QStringLiteral("?") : name,
             object ? QString::fromLatin1(object->metaObject()->className()) : QString(),
             QString::number(node->role(), 16));
}

void CollectUnnamed(QAccessibleInterface* node, QStringList& unnamed) {
    if (!node) return;
    if (MustBeNamed(node->role()) && node->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << Describe(node);
    for (int i = 0; i < node->childCount(); ++i) CollectUnnamed(node->child(i), unnamed);
}

QStringList Unnamed(Program& p) {
    QStringList unnamed;
    for (QWidget* window :
         std::initializer_list<QWidget*>{&p.f, &p.windows.unitState, &p.windows.programTable,
                                         &p.timeline, &p.desktop.editor()}) {
        CollectUnnamed(QAccessible::queryAccessibleInterface(window), unnamed);
    }
    return unnamed;
}

QString NameOf(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void everyControlHasANameAtStartAndAfterARun();
    void lightsSayTheirStateInWords();
    void timelineDescribesItsCursorAndFrameShowsFocus();
    void keysBringUpTheWindowsTheButtonsShow();
    void editorSaysTheCaretsLineWhereItIsRead();

private:
    QTemporaryDir m_dir;
};

void AccessibilityTest::everyControlHasANameAtStartAndAfterARun() {
    Program p;
    QVERIFY(p.showAll());
    p.click(p.f.timelineButton);
    QVERIFY(QTest::qWaitForWindowExposed(&p.timeline));
    p.desktop.bringUpEditor();
    QVERIFY(QTest::qWaitForWindowExposed(&p.desktop.editor()));
    QStringList unnamed = Unnamed(p);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));

    p.load(Examples("worked_example.zy"));
    p.veryFast();
    p.click(p.f.startButton);
    QVERIFY(WaitFor([&] { return p.idle(); }));
    unnamed = Unnamed(p);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    QCOMPARE(NameOf(p.f.unitStateButton), QStringLiteral("Состояние ПУ0-ПУ9"));
    QCOMPARE(NameOf(p.windows.unitState.ShowButton[4]), QStringLiteral("показать команду ПУ4"));
}

// ПУ0 offers a number to ПУ1, which is busy with its own commands first.
void AccessibilityTest::lightsSayTheirStateInWords() {
    Program p;
    UnitStateWindow& units = p.windows.unitState;
    const auto light = [&units](const char* name) {
        return units.findChild<zynt::gui::Light*>(QString::fromLatin1(name));
    };
    QCOMPARE(NameOf(light("reg3")), QStringLiteral("режим ПУ3: простаивает"));
    QCOMPARE(NameOf(light("O_01")), QStringLiteral("передача ПУ0 → ПУ1: не горит"));

    p.load(WriteFile(m_dir, "offers.zy", ">P0\nO1\n>P1\n1\n1\nI\n"));
    p.click(p.f.stepMode);
    p.click(p.f.startButton);
    QVERIFY(WaitFor([&] { return p.m.ClockCount == 1 && !p.timer.isActive(); }));
    const struct {
        const char* light;
        const char* name;
    } expected[] = {
        {"reg0", "режим ПУ0: выполняет обмен"}, {"reg1", "режим ПУ1: выполняет команду"},
        {"reg2", "режим ПУ2: простаивает"},     {"O_01", "передача ПУ0 → ПУ1: горит"},
        {"I1", "приём ПУ0 → ПУ1: не горит"},    {"O1", "передача ПУ1 → ПУ0: не горит"},
        {"I_01", "приём ПУ1 → ПУ0: не горит"},
    };
    for (const auto& e : expected) {
        QCOMPARE(NameOf(light(e.light)), QString::fromUtf8(e.name));
    }
}

// ПУ0 waits for ПУ1, which finishes after one command: the run pauses at tick 3.
void AccessibilityTest::timelineDescribesItsCursorAndFrameShowsFocus() {
    Program p;
    QVERIFY(p.showAll());
    p.click(p.f.timelineButton);
    QVERIFY(QTest::qWaitForWindowExposed(&p.timeline));
    zynt::gui::TimelineCanvas* canvas = p.timeline.Canvas;
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(canvas);
    QCOMPARE(picture->role(), QAccessible::Chart);
    QCOMPARE(picture->text(QAccessible::Name), QStringLiteral("Диаграмма работы ПУ0 - ПУ9"));

    p.load(WriteFile(m_dir, "waits.zy", ">P0\nI1\n>P1\n1\n"));
    p.veryFast();
    p.click(p.f.startButton);
    QVERIFY(WaitFor([&] { return !p.ui.boxes.empty(); }));
    const QString deadlock = QStringLiteral(
        "Взаимная блокировка на такте 3:\n"
        "ПУ0 ждёт ПУ1 (адрес 0, команда I1): ПУ1 уже закончил программу.");
    QCOMPARE(picture->text(QAccessible::Description),
             QStringLiteral("Такт 3 из 3.\n"
                            "ПУ0: адрес 0, команда I1, ждёт ПУ1.\n"
                            "ПУ1: закончил программу.\n") +
                 deadlock);

    p.timeline.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.timeline));
    p.timeline.setFocus(Qt::TabFocusReason);
    QVERIFY(canvas->hasFocus());
    QTest::keyClick(canvas, Qt::Key_Home);
    QCOMPARE(p.control.currentTick(), zynt::Tick(0));
    QCOMPARE(picture->text(QAccessible::Description),
             QStringLiteral("Такт 0 из 3: перед первым тактом.\n") + deadlock);
    QTest::keyClick(canvas, Qt::Key_Right);
    QCOMPARE(picture->text(QAccessible::Description),
             QStringLiteral("Такт 1 из 3.\n"
                            "ПУ0: адрес 0, команда I1, ждёт ПУ1.\n"
                            "ПУ1: адрес 0, команда 1, выполняет команду.\n") +
                 deadlock);

    // The frame: the same picture with and without the focus differs only at its edge.
    const QImage focused = canvas->grab().toImage();
    p.timeline.SaveButton->setFocus(Qt::TabFocusReason);
    const QImage unfocused = canvas->grab().toImage();
    QVERIFY(unfocused != focused);
    const QRect inside = canvas->rect().adjusted(4, 4, -4, -4);
    QCOMPARE(unfocused.copy(inside), focused.copy(inside));
}

void AccessibilityTest::keysBringUpTheWindowsTheButtonsShow() {
    Program p;
    QVERIFY(p.showActive(p.f));
    const struct {
        Qt::Key key;
        QToolButton* button;
        QWidget* window;
        const char* tip;
    } keys[] = {
        {Qt::Key_1, p.f.unitStateButton, &p.windows.unitState, "Состояние ПУ0-ПУ9 (Ctrl+1)"},
        {Qt::Key_2, p.f.programTableButton, &p.windows.programTable,
         "Программы для ПУ0-ПУ9 (Ctrl+2)"},
        {Qt::Key_3, p.f.timelineButton, &p.timeline, "Диаграмма работы ПУ0-ПУ9 (Ctrl+3)"},
        {Qt::Key_4, p.f.statsButton, &p.windows.stats, "Статистика работы ПУ0-ПУ9 (Ctrl+4)"},
    };
    for (const auto& k : keys) {
        QCOMPARE(k.button->toolTip(), QString::fromUtf8(k.tip));
        QCOMPARE(k.button->focusPolicy(), Qt::NoFocus);
        k.window->close();
        QVERIFY(!k.window->isVisible());
        QTest::keyClick(QApplication::focusWidget(), k.key, Qt::ControlModifier);
        QTRY_VERIFY(k.window->isVisible());
    }
    // From another window too: the program table brings the unit state window back.
    p.windows.unitState.close();
    p.windows.programTable.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.windows.programTable));
    QTest::keyClick(
        QApplication::focusWidget() ? QApplication::focusWidget() : &p.windows.programTable,
        Qt::Key_1, Qt::ControlModifier);
    QTRY_VERIFY(p.windows.unitState.isVisible());
}

// The margin's words for the caret's line, which a mouse gets as a tip, are
// the status line's description and the text's, so that they are read out.
void AccessibilityTest::editorSaysTheCaretsLineWhereItIsRead() {
    Program p;
    zynt::gui::ProgramEditorWindow& editor = p.desktop.editor();
    p.desktop.bringUpEditor();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    zynt::gui::CodeEditor& code = *editor.codeEditor();
    code.setPlainText(QStringLiteral(">P19\nI\n1\n;x"));
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(editor.statusText);
    QAccessibleInterface* text = QAccessible::queryAccessibleInterface(&code);
    const struct {
        int line;
        const char* said;
    } steps[] = {
        {1, "Строка файла 2: ПУ1–ПУ9, адрес 0"},
        {2, "Строка файла 3: ПУ1–ПУ9, адрес 1"},
        {3, "Строка файла 4"},
        {1, "Строка файла 2: ПУ1–ПУ9, адрес 0"},
    };
    for (const auto& step : steps) {
        code.setTextCursor(QTextCursor(code.document()->findBlockByNumber(step.line)));
        const QString said = QString::fromUtf8(step.said);
        QCOMPARE(editor.statusText->text(), said);
        QCOMPARE(status->text(QAccessible::Description), said);
        QCOMPARE(text->text(QAccessible::Description), said);
    }
    QCOMPARE(status->text(QAccessible::Name), QString::fromUtf8(zynt::layout::kEditorStatusName));
    // The header above changed while the caret stays: the line is said anew.
    QTextCursor header(code.document());
    header.setPosition(2);
    header.setPosition(3, QTextCursor::KeepAnchor);
    header.insertText(QStringLiteral("3"));
    QCOMPARE(code.currentLine(), 1);
    QCOMPARE(status->text(QAccessible::Description),
             QStringLiteral("Строка файла 2: ПУ3–ПУ9, адрес 0"));
    // The margin's tip over a command line has the same words.
    const QRect line2 = code.cursorRect(QTextCursor(code.document()->findBlockByNumber(1)));
    QCOMPARE(code.marginTip(QPoint(2, line2.center().y())),
             QStringLiteral("Строка файла 2: ПУ3–ПУ9, адрес 0"));
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
