// Runs from the control panel: "Пуск", "Стоп", "Дальше", the speed list and
// the modes, through real clicks, key presses and timer events, offscreen.

#include <QAccessible>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "control_panel_fixture.h"
#include "program_fixture.h"

using namespace zynt_test;

class ControlPanelRunTest : public QObject {
    Q_OBJECT

private slots:
    void speedListChangesIntervalOnlyWhenUserPicks();
    void eventTableThroughClicksAndTimer_data();
    void eventTableThroughClicksAndTimer();
    void workedExampleRunsInAutoMode();
    void stepModeEndsWithCompletionBox();
    void runTimeErrorInStepMode();
    void deadlockPausesTheRunWithItsExplanation();
    void translationErrorAtStartChangesNothing();

private:
    QTemporaryDir m_dir;
};

void ControlPanelRunTest::speedListChangesIntervalOnlyWhenUserPicks() {
    Program p;
    QCOMPARE(p.f.speedList->currentIndex(), kNormal);
    QCOMPARE(p.control.timer().interval(), 200);
    p.f.speedList->setCurrentIndex(3);  // not the user: nothing happens
    QCOMPARE(p.control.timer().interval(), 200);
    for (const auto& [index, interval] : {std::pair{kVerySlow, 3000}, {kVeryFast, 10}, {1, 200}}) {
        p.chooseSpeed(index);
        QCOMPARE(p.control.timer().interval(), interval);
    }
    QCOMPARE(p.timer.isActive(), false);  // choosing a speed does not start the clock
}

void ControlPanelRunTest::eventTableThroughClicksAndTimer_data() {
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("clicks") << false;
    QTest::newRow("keys") << true;
}

namespace {

// Presses every disabled run button, or its key; names the first one whose
// press changed anything.
QString DisabledPressChanges(Program& p) {
    const auto state = [&p] {
        return std::tuple(p.buttons(), p.timer.isActive(), p.m.ClockCount, p.f.focusWidget(),
                          p.f.fileName->text(), p.ui.boxes.size(), p.ui.dialogs);
    };
    for (QAbstractButton* button :
         {p.f.loadButton, p.f.startButton, p.f.stopButton, p.f.continueButton}) {
        if (button->isEnabled()) continue;
        const auto before = state();
        p.press(button);
        if (state() != before) return button->text();
    }
    return {};
}

}  // namespace

// The event table through the run buttons, clicked or by their keys: each key
// does what its click does, and in every state a disabled button and its key
// do nothing. The focus that run control leaves alone stays where it is: on
// the clicked button after a click, wherever it was after a key.
void ControlPanelRunTest::eventTableThroughClicksAndTimer() {
    QFETCH(bool, byKeys);
    Program p;
    ControlPanel& f = p.f;
    p.byKeys = byKeys;
    if (byKeys) QVERIFY(p.showActive(f));
    p.load(WriteFile(m_dir, "ones.zy", ">P1\n1\n1\n1\n1\n1\n1\n1\n1\n"));
    QCOMPARE(f.focusWidget(), f.startButton);
    QCOMPARE(DisabledPressChanges(p), QString());
    p.chooseSpeed(kVerySlow);  // no tick comes while the states are read

    // A key reaches its button also from the input line.
    f.inputLine->setFocus();
    p.press(f.startButton);
    QVERIFY(p.timer.isActive());
    QCOMPARE(p.buttons(), kRunning);
    QCOMPARE(f.focusWidget(), f.stopButton);
    QCOMPARE(DisabledPressChanges(p), QString());

    f.inputLine->setFocus();
    p.press(f.stopButton);
    QVERIFY(!p.timer.isActive());
    QCOMPARE(p.buttons(), kPaused);
    QCOMPARE(f.focusWidget(), f.continueButton);
    QCOMPARE(DisabledPressChanges(p), QString());

    p.press(f.continueButton);
    QVERIFY(p.timer.isActive());
    QCOMPARE(p.buttons(), kRunning);
    QCOMPARE(f.focusWidget(), f.stopButton);

    // The new interval applies at once, during the run.
    p.chooseSpeed(kVeryFast);
    QVERIFY(p.timer.remainingTime() <= 10);
    QVERIFY(WaitFor([&] { return p.idle(); }));
    QCOMPARE(p.buttons(), kIdle);
    QCOMPARE(f.focusWidget(), f.startButton);
    QCOMPARE(f.clockCounter->text(), QString::number(p.m.ClockCount));
    QCOMPARE(f.unitCounters->cellText(2, 2), QStringLiteral("8"));  // ПУ1's commands
    QVERIFY(p.ui.boxes.empty());

    // Step mode: every press of "Пуск" or "Дальше" gives one tick.
    p.click(f.stepMode);
    QCOMPARE(p.m.RunMode, zynt::RunMode::Step);
    p.chooseSpeed(kNormal);
    QWidget* const focusBefore = f.focusWidget();
    p.press(f.startButton);
    QVERIFY(p.timer.isActive());
    QCOMPARE(p.buttons(), kPaused);
    QCOMPARE(f.focusWidget(), byKeys ? focusBefore : f.startButton);  // unchanged
    QCOMPARE(DisabledPressChanges(p), QString());
    QTest::qWait(60);
    // A second press while the step is pending neither adds nor delays a tick.
    p.press(f.continueButton);
    QVERIFY(p.timer.remainingTime() < 480);
    QVERIFY(WaitFor([&] { return !p.timer.isActive(); }));
    QCOMPARE(p.m.ClockCount, 1);
    QCOMPARE(f.clockCounter->text(), QStringLiteral("1"));
    QCOMPARE(p.buttons(), kPaused);
    QCOMPARE(f.focusWidget(), f.continueButton);

    // Back to auto while paused: "Дальше" runs on to the end.
    p.click(f.autoMode);
    p.chooseSpeed(kVeryFast);
    p.press(f.continueButton);
    QCOMPARE(p.buttons(), kRunning);
    QVERIFY(WaitFor([&] { return p.idle(); }));
    QCOMPARE(p.buttons(), kIdle);
    QCOMPARE(f.focusWidget(), f.startButton);

    // "Загрузить" while a step is pending leaves the timer alone: the tick
    // still comes, on the new program.
    p.click(f.stepMode);
    p.chooseSpeed(kNormal);
    p.press(f.startButton);
    p.load(WriteFile(m_dir, "threes.zy", ">P2\n1\n1\n1\n"));
    QVERIFY(p.timer.isActive());
    QCOMPARE(p.buttons(), kIdle);
    QCOMPARE(f.focusWidget(), f.startButton);
    QVERIFY(WaitFor([&] { return !p.timer.isActive(); }));
    QCOMPARE(p.buttons(), kPaused);
    QCOMPARE(p.m.Acc[2], 1);
}

void ControlPanelRunTest::workedExampleRunsInAutoMode() {
    Program p;
    ControlPanel& f = p.f;
    p.load(Examples("worked_example.zy"));
    QCOMPARE(p.ui.shownFilters, (QStringList{"программы для ZYNT (*.zy)", "текстовые файлы (*.txt)",
                                             "все файлы (*)"}));
    QCOMPARE(p.ui.shownLast.filter, QStringLiteral("программы для ZYNT (*.zy)"));
    QCOMPARE(f.fileName->text(), QStringLiteral("worked_example.zy"));
    QCOMPARE(p.windows.programTable.fileName->text(), QStringLiteral("worked_example.zy"));
    QCOMPARE(f.inputLine->text(), QStringLiteral("3 4"));
    QCOMPARE(f.focusWidget(), f.startButton);
    QVERIFY(p.ui.boxes.empty());

    // The dialog opens again on the last file and filter.
    p.ui.nextFile.reset();
    p.click(f.loadButton);
    QCOMPARE(p.ui.shownLast.path, Examples("worked_example.zy"));
    QCOMPARE(p.ui.shownLast.filter, QStringLiteral("текстовые файлы (*.txt)"));
    QCOMPARE(f.fileName->text(), QStringLiteral("worked_example.zy"));

    p.chooseSpeed(kVeryFast);
    p.click(f.startButton);
    QCOMPARE(f.unreadInput->text(), QStringLiteral("3 4"));
    QVERIFY(WaitFor([&] { return p.idle(); }));
    QCOMPARE(f.outputScreen->toPlainText(), QStringLiteral("9"));
    QCOMPARE(f.unreadInput->text(), QString());
    for (int u = 0; u < 10; ++u) {
        QCOMPARE(p.m.ModeColor[u], zynt::Colour::Silver);
        QCOMPARE(p.windows.unitState.ModeLight[u]->colour(), zynt::Colour::Silver);
    }
    QCOMPARE(p.buttons(), kIdle);
    QCOMPARE(f.focusWidget(), f.startButton);
    QCOMPARE(f.clockCounter->text(), QString::number(p.m.ClockCount));
    QCOMPARE(f.unitCounters->cellText(1, 1), QString::number(p.m.TickCount[0]));
    QCOMPARE(f.unitCounters->cellText(1, 2), QStringLiteral("7"));
    QCOMPARE(f.unitCounters->cellText(4, 2), QStringLiteral("0"));  // ПУ3 has no program
    QVERIFY(p.ui.boxes.empty());

    // A second run starts with a cleared screen.
    p.click(f.startButton);
    QCOMPARE(f.outputScreen->toPlainText(), QString());
    QVERIFY(WaitFor([&] { return p.idle(); }));
    QCOMPARE(f.outputScreen->toPlainText(), QStringLiteral("9"));
}

void ControlPanelRunTest::stepModeEndsWithCompletionBox() {
    Program p;
    ControlPanel& f = p.f;
    p.load(Examples("worked_example.zy"));
    p.click(f.stepMode);
    p.chooseSpeed(kVeryFast);
    p.click(f.startButton);
    QVERIFY(WaitFor([&] { return !p.timer.isActive(); }));
    QCOMPARE(p.m.ClockCount, 1);
    QCOMPARE(f.focusWidget(), f.continueButton);

    // The box opens with the windows already showing the end of the run.
    ButtonStates atBox;
    p.ui.onBox = [&] { atBox = p.buttons(); };
    for (int presses = 0; p.ui.boxes.empty() && presses < 100; ++presses) {
        QVERIFY(f.continueButton->isEnabled());
        p.click(f.continueButton);
        QVERIFY(WaitFor([&] { return !p.timer.isActive(); }));
    }
    QCOMPARE(p.ui.boxes.size(), std::size_t(1));
    const TestUi::Box& box = p.ui.boxes.front();
    QCOMPARE(box.icon, QMessageBox::Information);
    QCOMPARE(box.text, QStringLiteral("Выполнение программы завершено."));
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!box.timerOn);
    QCOMPARE(atBox, kIdle);

    QCOMPARE(f.outputScreen->toPlainText(), QStringLiteral("9"));
    QCOMPARE(p.buttons(), kIdle);
    QCOMPARE(f.focusWidget(), f.startButton);
    QCOMPARE(p.windows.unitState.findChild<zynt::gui::Light*>("reg0")->colour(),
             zynt::Colour::Silver);
}

void ControlPanelRunTest::runTimeErrorInStepMode() {
    Program p;
    ControlPanel& f = p.f;
    p.load(WriteFile(m_dir, "no_input.zy", ">D\n\n>P0\nR\nW\n"));
    p.click(f.stepMode);
    p.chooseSpeed(kVeryFast);
    p.click(f.startButton);
    QVERIFY(WaitFor([&] { return p.ui.boxes.size() == 2; }));

    QCOMPARE(p.ui.boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(p.ui.boxes[0].text, QStringLiteral("Нет данных в строке ввода!!!"));
    QVERIFY(!p.ui.boxes[0].timerOn);
    QCOMPARE(p.ui.boxes[1].icon, QMessageBox::Information);
    QCOMPARE(p.ui.boxes[1].text, QStringLiteral("Выполнение программы завершено."));
    QCOMPARE(p.buttons(), kIdle);  // the run cannot be continued
    QCOMPARE(f.focusWidget(), f.startButton);
    QCOMPARE(p.m.ClockCount, 1);
}

// ПУ0 waits for ПУ1, which has already finished; the timeline window,
// where the band would explain it, stays closed.
void ControlPanelRunTest::deadlockPausesTheRunWithItsExplanation() {
    Program p;
    ControlPanel& f = p.f;
    p.load(WriteFile(m_dir, "waits.zy", ">P0\nI1\n>P1\n1\n"));
    p.chooseSpeed(kVeryFast);
    ButtonStates atBox;
    p.ui.onBox = [&] { atBox = p.buttons(); };
    p.click(f.startButton);
    QVERIFY(WaitFor([&] { return !p.ui.boxes.empty(); }));
    QVERIFY(!p.timeline.isVisible());

    const TestUi::Box& box = p.ui.boxes.front();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.text, QStringLiteral("Взаимная блокировка на такте 3:\n"
                                      "ПУ0 ждёт ПУ1 (адрес 0, команда I1): "
                                      "ПУ1 уже закончил программу."));
    QVERIFY(!box.timerOn);
    QCOMPARE(atBox, kPaused);
    QTest::qWait(100);
    QCOMPARE(p.m.ClockCount, 3);
    QCOMPARE(f.clockCounter->text(), QStringLiteral("3"));
    QCOMPARE(p.buttons(), kPaused);
    QCOMPARE(f.focusWidget(), f.continueButton);

    // "Дальше" lets the clock count on, without a second box.
    p.click(f.continueButton);
    QVERIFY(WaitFor([&] { return p.m.ClockCount > 10; }));
    QCOMPARE(p.ui.boxes.size(), std::size_t(1));
    QCOMPARE(p.buttons(), kRunning);
}

void ControlPanelRunTest::translationErrorAtStartChangesNothing() {
    Program p;
    ControlPanel& f = p.f;
    p.load(WriteFile(m_dir, "bad.zy", ">P2\n1\nX\n"));
    QCOMPARE(p.ui.boxes.size(), std::size_t(1));
    QCOMPARE(p.ui.boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(p.windows.programTable.programGrid->markedCell(), QPoint(3, 2));
    QCOMPARE(f.focusWidget(), f.loadButton);  // no clean translation: the focus stays

    p.click(f.startButton);
    QCOMPARE(p.ui.boxes.size(), std::size_t(2));
    QVERIFY(!p.timer.isActive());
    QCOMPARE(p.buttons(), kIdle);
    QCOMPARE(f.unitCounters->cellText(1, 1), QString());  // the counters never started
}

int main(int argc, char** argv) {
    ControlPanelRunTest test;
    return RunOnLabMachine(test, argc, argv);
}

#include "control_panel_run_test.moc"
