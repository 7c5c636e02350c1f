// The control panel and the program as a whole, driven through real clicks,
// key presses and timer events, offscreen.

#include <QAccessible>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QDir>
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

#include "file_dialog.h"
#include "placement_rule.h"
#include "program_fixture.h"
#include "string_grid.h"
#include "zynt_application.h"

using namespace zynt_test;

namespace {

QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

// Tab from the first control visits the others in order and comes back to
// it; Shift+Tab goes the same way back.
void CheckTabCycle(QWidget& window, const QList<QWidget*>& order) {
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    order.front()->setFocus(Qt::TabFocusReason);
    QCOMPARE(FocusName(), order.front()->objectName());
    const qsizetype n = order.size();
    for (qsizetype i = 1; i <= n; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(FocusName(), order[i % n]->objectName());
    }
    for (qsizetype i = n - 1; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(FocusName(), order[i]->objectName());
    }
}

// Grid cell (column, row), headers counted, in the grid's own coordinates:
// cells of 32 x 24 between one-pixel lines, inside the grid's frame.
QRect GridCell(const QTableView& grid, int column, int row) {
    const int frame = grid.frameWidth();
    return {frame + column * 33, frame + row * 25, 32, 24};
}

// The colour a grid cell shows away from its text.
QColor GridCellColour(QTableView& grid, int column, int row) {
    return grid.grab().toImage().pixelColor(GridCell(grid, column, row).bottomRight() -
                                            QPoint(2, 2));
}

void ClickGridCell(QTableView& grid, int column, int row) {
    const QPoint at = GridCell(grid, column, row).center();
    QWidget* target = grid.childAt(at);
    if (!target) target = &grid;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&grid, at));
}

// How many pixels of a button's outermost ring differ from the window
// around it: a drawn button frame changes most of them, a flat button none.
int FramePixels(QWidget& button) {
    QWidget* window = button.window();
    const QRect place(button.mapTo(window, QPoint(0, 0)), button.size());
    const QImage image = window->grab(place.adjusted(-1, -1, 1, 1)).toImage();
    const QColor around = image.pixelColor(0, 0);
    int differ = 0;
    for (int x = 1; x <= place.width(); ++x) {
        for (int y : {1, place.height()}) differ += image.pixelColor(x, y) != around;
    }
    for (int y = 2; y < place.height(); ++y) {
        for (int x : {1, place.width()}) differ += image.pixelColor(x, y) != around;
    }
    return differ;
}

// The style's hint for how long the pointer rests before a tool tip shows,
// shortened; tool tips still come through the same timer and events.
class QuickTipStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return 20;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// The application's style with quick tool tips while it lives.
class QuickTips {
public:
    QuickTips() : m_name(QApplication::style()->name()) {
        QApplication::setStyle(new QuickTipStyle(QStyleFactory::create(m_name)));
    }
    ~QuickTips() { QApplication::setStyle(m_name); }
    QuickTips(const QuickTips&) = delete;
    QuickTips& operator=(const QuickTips&) = delete;

private:
    QString m_name;
};

}  // namespace

class PultTest : public QObject {
    Q_OBJECT

private slots:
    void startUpLayoutAndTexts();
    void startUpStateAndTabOrder();
    void toolTipsAndWindowButtons();
    void tabCyclesThroughEveryWindow();
    void countersGridBehavesLikeTheProgramTable();
    void toolTipsShowInInactiveWindows();
    void everyShowButtonRestoresAMinimisedWindow();
    void windowButtonsHaveAFrame();
    void runTakesWhateverTheInputLineHolds();
    void loadedInputLineShowsItsBeginning();
    void wrappedNumbersReadAsOne();
    void longScreenScrolledAnywhereStartsWithAWholeNumber();
    void toolkitTextsAreRussian();
    void outputScreenShowsItsFocus();
    void fileDialogShowsRussianDetailsInWideColumns();
    void speedListChangesIntervalOnlyWhenUserPicks();
    void eventTableThroughClicksAndTimer_data();
    void eventTableThroughClicksAndTimer();
    void workedExampleRunsInAutoMode();
    void stepModeEndsWithCompletionBox();
    void runTimeErrorInStepMode();
    void deadlockPausesTheRunWithItsExplanation();
    void translationErrorAtStartChangesNothing();
    void longInputAndHugeMessagesAreCut();
    void longTextsRunUnderNeighbouringControls();
    void tickRefreshCostsTheSameForAnyInputLine();
    void placementOnFirstShow();
    void uncaughtErrorIsReportedAndProgramGoesOn();

private:
    QTemporaryDir m_dir;
};

void PultTest::startUpLayoutAndTexts() {
    Program p;
    ControlPanel& f = p.f;
    QCOMPARE(f.windowTitle(), QStringLiteral(" ZYNT - Зинтра"));
    QCOMPARE(f.size(), QSize(992, 145));
    QCOMPARE(f.minimumSize(), f.maximumSize());
    QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(f.font().pixelSize(), 13);

    struct Place {
        const char* name;
        QRect rect;  // an empty size: sized to its text, only the place is fixed
        QString text;
    };
    const Place places[] = {
        {"BitBtn3", {8, 8, 105, 35}, "Загрузить"},
        {"BitBtn1", {124, 8, 89, 35}, "Пуск"},
        {"BitBtn2", {124, 64, 89, 35}, "Стоп"},
        {"BitBtn4", {124, 104, 89, 35}, "Дальше"},
        {"FN1", {8, 44, 0, 0}, "нет файла"},
        {"Regim", {32, 72, 81, 65}, " режим "},
        {"Label4", {232, 20, 0, 0}, "Скорость выполнения"},
        {"ComboBox1", {232, 40, 145, 24}, "нормально"},
        {"Label6", {264, 84, 0, 0}, "Показ окон"},
        {"SpeedButton1", {264, 104, 25, 25}, ""},
        {"SpeedButton2", {312, 104, 25, 25}, ""},
        {"Panel1", {392, 8, 209, 129}, ""},
        {"Label1", {80, 8, 0, 0}, "Вывод"},
        {"MyScreen", {128, 8, 73, 113}, ""},
        {"Label2", {8, 40, 0, 0}, "Строка ввода"},
        {"InputLine", {8, 60, 113, 24}, ""},
        {"forInput", {10, 94, 0, 0}, ""},
        {"Label3", {652, 8, 0, 0}, "Тактов:"},
        {"ClockCounter", {708, 8, 0, 0}, "0"},
        {"Label5", {652, 30, 0, 0}, "Для каждого ПУ:"},
        {"takts", {616, 48, 366, 81}, ""},
    };
    for (const Place& place : places) {
        auto* w = f.findChild<QWidget*>(QString::fromLatin1(place.name));
        QVERIFY2(w, place.name);
        QCOMPARE(w->pos(), place.rect.topLeft());
        if (!place.rect.size().isEmpty()) QCOMPARE(w->size(), place.rect.size());
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w)) text = label->text();
        if (auto* button = qobject_cast<QPushButton*>(w)) text = button->text();
        if (auto* box = qobject_cast<QGroupBox*>(w)) text = box->title();
        if (auto* combo = qobject_cast<QComboBox*>(w)) text = combo->currentText();
        if (auto* edit = qobject_cast<QLineEdit*>(w)) text = edit->text();
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) text = memo->toPlainText();
        QCOMPARE(text, place.text);
    }
    for (const char* inPanel : {"Label1", "MyScreen", "Label2", "InputLine", "forInput"})
        QCOMPARE(f.findChild<QWidget*>(QString::fromLatin1(inPanel))->parentWidget(),
                 f.consolePanel);
    QCOMPARE(f.consolePanel->frameShadow(), QFrame::Raised);

    QCOMPARE(f.autoMode->text(), QStringLiteral("авто"));
    QCOMPARE(f.stepMode->text(), QStringLiteral("такт"));
    QCOMPARE(f.autoMode->parentWidget(), f.modeGroup);

    QStringList items;
    for (int i = 0; i < f.speedList->count(); ++i) items << f.speedList->itemText(i);
    QCOMPARE(items,
             (QStringList{"очень быстро", "быстро", "нормально", "медленно", "очень медленно"}));
    QVERIFY(!f.speedList->isEditable());
    QCOMPARE(f.speedList->maxVisibleItems(), 9);

    QVERIFY(f.outputScreen->isReadOnly());
    QCOMPARE(f.outputScreen->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(f.outputScreen->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(!f.inputLine->isReadOnly());
    QVERIFY(f.inputLine->maxLength() > 100'000'000);

    // The counter grid: headers filled, counters empty, the corner marked.
    // 11 columns and 3 rows with the header row and column.
    QCOMPARE(f.unitCounters->model()->columnCount(), 10);
    QCOMPARE(f.unitCounters->model()->rowCount(), 2);
    QCOMPARE(f.unitCounters->cellText(0, 0), QStringLiteral(" \\ПУ"));
    QCOMPARE(f.unitCounters->cellText(0, 1), QStringLiteral("так."));
    QCOMPARE(f.unitCounters->cellText(0, 2), QStringLiteral("ком."));
    for (int n = 0; n < 10; ++n) {
        QCOMPARE(f.unitCounters->cellText(n + 1, 0), QStringLiteral("   %1").arg(n));
        QVERIFY(f.unitCounters->cellText(n + 1, 1).isEmpty());
        QVERIFY(f.unitCounters->cellText(n + 1, 2).isEmpty());
    }
    QCOMPARE(f.unitCounters->markedCell(), QPoint(0, 0));
    QVERIFY(f.unitCounters->editTriggers() == QAbstractItemView::NoEditTriggers);
    // All cells visible without scrolling.
    const QRect lastCell = f.unitCounters->visualRect(f.unitCounters->model()->index(1, 9));
    QVERIFY(f.unitCounters->viewport()->rect().contains(lastCell));
}

void PultTest::startUpStateAndTabOrder() {
    Program p;
    ControlPanel& f = p.f;
    QCOMPARE(p.buttons(), kIdle);
    QVERIFY(f.autoMode->isChecked());
    QCOMPARE(p.m.RunMode, zynt::RunMode::Auto);
    QVERIFY(!p.timer.isActive());
    QCOMPARE(p.control.timer().interval(), 200);
    QVERIFY(!p.windows.unitState.isVisible());
    QVERIFY(!p.windows.programTable.isVisible());

    const QList<QWidget*> order{f.loadButton,     f.startButton,  f.speedList,
                                f.stopButton,     f.unitCounters, f.autoMode,
                                f.continueButton, f.outputScreen, f.inputLine};
    for (qsizetype i = 0; i + 1 < order.size(); ++i) {
        QWidget* next = order[i]->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
        QCOMPARE(next, order[i + 1]);
    }

    // Run control sets no focus at start-up: the tab order gives it to "Загрузить".
    f.show();
    QTRY_VERIFY(p.windows.programTable.isVisible());
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QCOMPARE(f.focusWidget(), f.loadButton);
}

void PultTest::toolTipsAndWindowButtons() {
    Program p;
    ControlPanel& f = p.f;
    QCOMPARE(f.unitStateButton->toolTip(), QStringLiteral("Состояние ПУ0-ПУ9 (Ctrl+1)"));
    QCOMPARE(f.programTableButton->toolTip(), QStringLiteral("Программы для ПУ0-ПУ9 (Ctrl+2)"));
    QCOMPARE(f.timelineButton->toolTip(), QStringLiteral("Диаграмма работы ПУ0-ПУ9 (Ctrl+3)"));
    for (QWidget* w : f.findChildren<QWidget*>()) {
        if (w == f.unitStateButton || w == f.programTableButton || w == f.timelineButton) continue;
        QVERIFY2(w->toolTip().isEmpty(), qPrintable(w->objectName()));
    }
    QCOMPARE(f.unitStateButton->focusPolicy(), Qt::NoFocus);
    QCOMPARE(f.programTableButton->focusPolicy(), Qt::NoFocus);
    QCOMPARE(f.timelineButton->focusPolicy(), Qt::NoFocus);
    QCOMPARE(f.timelineButton->geometry(), QRect(360, 104, 25, 25));
    QVERIFY(!f.unitStateButton->icon().isNull());
    QVERIFY(!f.timelineButton->icon().isNull());

    // Closed, the windows only hide; the buttons bring them back where they were.
    f.show();
    QTRY_VERIFY(p.windows.programTable.isVisible());
    const QPoint unitsAt = p.windows.unitState.pos();
    const QPoint programsAt = p.windows.programTable.pos();
    QVERIFY(p.windows.unitState.close());
    QVERIFY(p.windows.programTable.close());
    QVERIFY(!p.windows.unitState.isVisible());
    QVERIFY(f.isVisible());
    p.click(f.unitStateButton);
    QVERIFY(p.windows.unitState.isVisible());
    QVERIFY(!p.windows.programTable.isVisible());
    QCOMPARE(p.windows.unitState.pos(), unitsAt);
    p.click(f.programTableButton);
    QVERIFY(p.windows.programTable.isVisible());
    QCOMPARE(p.windows.programTable.pos(), programsAt);
}

void PultTest::tabCyclesThroughEveryWindow() {
    Program p;
    ControlPanel& f = p.f;
    QVERIFY(p.showAll());
    // All four buttons enabled, so that the cycle passes every control.
    for (QPushButton* button : {f.loadButton, f.startButton, f.stopButton, f.continueButton})
        button->setEnabled(true);
    // The mode group is one stop, at its chosen item.
    CheckTabCycle(f, {f.loadButton, f.startButton, f.speedList, f.stopButton, f.unitCounters,
                      f.autoMode, f.continueButton, f.outputScreen, f.inputLine});
    if (QTest::currentTestFailed()) return;
    f.stepMode->setChecked(true);
    CheckTabCycle(f, {f.loadButton, f.startButton, f.speedList, f.stopButton, f.unitCounters,
                      f.stepMode, f.continueButton, f.outputScreen, f.inputLine});
    if (QTest::currentTestFailed()) return;
    // As at start-up: the disabled buttons are passed over.
    f.stopButton->setEnabled(false);
    f.continueButton->setEnabled(false);
    CheckTabCycle(f, {f.loadButton, f.startButton, f.speedList, f.unitCounters, f.stepMode,
                      f.outputScreen, f.inputLine});
    if (QTest::currentTestFailed()) return;

    ProgramTableWindow& programs = p.windows.programTable;
    CheckTabCycle(programs, {programs.closeButton, programs.programGrid});
    if (QTest::currentTestFailed()) return;
    CheckTabCycle(p.windows.unitState, {p.windows.unitState.logo});
}

void PultTest::countersGridBehavesLikeTheProgramTable() {
    Program p;
    ControlPanel& f = p.f;
    QVERIFY(p.showAll());
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QTableView& takts = *f.unitCounters;
    const QColor highlight = takts.palette().color(QPalette::Highlight);
    QCOMPARE(GridCellColour(takts, 0, 0), highlight);

    // Clicks on header cells select nothing: the corner stays marked.
    ClickGridCell(takts, 0, 1);
    ClickGridCell(takts, 4, 0);
    f.speedList->setFocus();
    QCOMPARE(GridCellColour(takts, 0, 1), GridCellColour(takts, 0, 2));
    QVERIFY(GridCellColour(takts, 4, 0) != highlight);
    QCOMPARE(GridCellColour(takts, 0, 0), highlight);

    // With the focus a marked counter cell shows a focus frame, not the highlight.
    ClickGridCell(takts, 2, 2);
    QVERIFY(takts.hasFocus());
    QVERIFY(GridCellColour(takts, 2, 2) != highlight);
    QVERIFY(GridCellColour(takts, 0, 0) != highlight);
    // Arrow keys stop at the headers.
    QTest::keyClick(&takts, Qt::Key_Up);
    QTest::keyClick(&takts, Qt::Key_Up);
    QTest::keyClick(&takts, Qt::Key_Left);
    QTest::keyClick(&takts, Qt::Key_Left);
    QTest::keyClick(&takts, Qt::Key_Left);
    f.speedList->setFocus();
    QCOMPARE(GridCellColour(takts, 1, 1), highlight);
    for (const QPoint header : {QPoint(0, 0), QPoint(0, 1), QPoint(1, 0)})
        QVERIFY(GridCellColour(takts, header.x(), header.y()) != highlight);

    // Header cells are drawn as the program table draws its own.
    QTableView& prog = *p.windows.programTable.programGrid;
    const QImage ours = takts.grab(GridCell(takts, 1, 0)).toImage();
    const QImage theirs = prog.grab(GridCell(prog, 1, 0)).toImage();
    for (int y = 0; y < ours.height(); ++y)
        QCOMPARE(ours.pixelColor(29, y), theirs.pixelColor(29, y));
}

void PultTest::toolTipsShowInInactiveWindows() {
    const QuickTips quick;
    Program p;
    ControlPanel& f = p.f;
    QVERIFY(p.showAll());
    p.click(f.timelineButton);
    UnitStateWindow& units = p.windows.unitState;
    TimelineWindow& timeline = p.windows.timeline;
    // The pointer goes to the first window under it: the timeline's own
    // place overlaps the others on the small offscreen screen.
    timeline.move(0, units.geometry().bottom() + 1);
    const struct {
        QWidget* button;
        QWidget* active;
        QString tip;
    } cases[] = {
        {f.unitStateButton, &p.windows.programTable, "Состояние ПУ0-ПУ9 (Ctrl+1)"},
        {f.programTableButton, &units, "Программы для ПУ0-ПУ9 (Ctrl+2)"},
        {f.timelineButton, &timeline, "Диаграмма работы ПУ0-ПУ9 (Ctrl+3)"},
        {units.findChild<QToolButton*>("SpeedButton3"), &f, "показать команду (клавиша 0)"},
        {units.findChild<QToolButton*>("SpeedButton10"), &p.windows.programTable,
         "показать команду (клавиша 9)"},
        {timeline.BackButton, &f, "На такт назад (стрелка влево)"},
    };
    for (const auto& c : cases) {
        c.active->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(c.active));
        QVERIFY(!c.button->window()->isActiveWindow());
        QToolTip::hideText();
        QTest::mouseMove(c.button->window(), QPoint(1, 1));
        QTest::mouseMove(c.button, c.button->rect().center());
        QTRY_VERIFY2(QToolTip::isVisible(), qPrintable(c.button->objectName()));
        QCOMPARE(QToolTip::text(), c.tip);
    }
    QToolTip::hideText();
}

void PultTest::everyShowButtonRestoresAMinimisedWindow() {
    Program p;
    ControlPanel& f = p.f;
    QVERIFY(p.showAll());
    UnitStateWindow& units = p.windows.unitState;
    ProgramTableWindow& programs = p.windows.programTable;
    const struct {
        QAbstractButton* button;
        QWidget* window;
    } cases[] = {
        {f.unitStateButton, &units},
        {f.programTableButton, &programs},
        {units.findChild<QToolButton*>("SpeedButton3"), &programs},
        {units.findChild<QToolButton*>("SpeedButton7"), &programs},
        {f.timelineButton, &p.windows.timeline},
    };
    for (const auto& c : cases) {
        c.window->showMinimized();
        QTRY_VERIFY(c.window->isMinimized());
        c.button->click();
        QTRY_VERIFY2(!c.window->isMinimized(), qPrintable(c.button->objectName()));
        QVERIFY(c.window->isVisible());
        QTRY_VERIFY(c.window->isActiveWindow());
    }
}

void PultTest::windowButtonsHaveAFrame() {
    Program p;
    ControlPanel& f = p.f;
    QVERIFY(p.showAll());
    QToolButton* const buttons[] = {f.unitStateButton, f.programTableButton, f.timelineButton,
                                    p.windows.unitState.findChild<QToolButton*>("SpeedButton3")};
    for (QToolButton* button : buttons) {
        const int ring = 2 * (button->width() + button->height()) - 4;
        QVERIFY2(FramePixels(*button) > ring / 2, qPrintable(button->objectName()));
    }
}

void PultTest::runTakesWhateverTheInputLineHolds() {
    Program p;
    ControlPanel& f = p.f;
    p.load(WriteFile(m_dir, "reads.zy", ">P0\nR\nW\n"));
    p.chooseSpeed(kVeryFast);

    // A screen reader sets the field through the accessibility interface.
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(f.inputLine);
    QVERIFY(field);
    field->setText(QAccessible::Value, QStringLiteral("5"));
    QCOMPARE(f.inputLine->text(), QStringLiteral("5"));
    p.click(f.startButton);
    QVERIFY(WaitFor([&] { return p.idle(); }));
    QVERIFY(p.ui.boxes.empty());
    QCOMPARE(f.outputScreen->toPlainText(), QStringLiteral("5"));

    // So does code, and the user's pasting.
    f.inputLine->setText(QStringLiteral("7"));
    p.click(f.startButton);
    QVERIFY(WaitFor([&] { return p.idle(); }));
    QCOMPARE(f.outputScreen->toPlainText(), QStringLiteral("7"));

    // A load that sets the line still sets the field, and the run reads it.
    p.load(WriteFile(m_dir, "reads_eight.zy", ">D\n8\n>P0\nR\nW\n"));
    QCOMPARE(f.inputLine->text(), QStringLiteral("8"));
    p.click(f.startButton);
    QVERIFY(WaitFor([&] { return p.idle(); }));
    QCOMPARE(f.outputScreen->toPlainText(), QStringLiteral("8"));
    QVERIFY(p.ui.boxes.empty());
}

void PultTest::loadedInputLineShowsItsBeginning() {
    Program p;
    ControlPanel& f = p.f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const QString line = QStringLiteral("5 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40");
    p.load(WriteFile(m_dir, "long_line.zy", ">D\n" + line.toStdString() + "\n>P0\nR\n"));
    QCOMPARE(f.inputLine->text(), line);
    QCOMPARE(f.inputLine->cursorPosition(), 0);
    // The field shows "5 26", not the end of the line.
    QLineEdit head;
    head.setFont(f.inputLine->font());
    head.resize(f.inputLine->size());
    head.setText(line);
    head.setCursorPosition(0);
    const auto shown = [](QWidget& w) {
        return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    QCOMPARE(shown(*f.inputLine), shown(head));
}

void PultTest::wrappedNumbersReadAsOne() {
    Program p;
    ControlPanel& f = p.f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    p.m.ScreenLines = {"1234567", "5", "-2147483648"};
    f.syncFromMachine();
    QTextDocument& text = *f.outputScreen->document();
    QCOMPARE(text.blockCount(), 3);
    QVERIFY(text.findBlockByNumber(0).lineCount() >= 2);  // the box still wraps
    QCOMPARE(text.findBlockByNumber(1).lineCount(), 1);
    QCOMPARE(f.outputScreen->toPlainText(), QStringLiteral("1234567\n5\n-2147483648"));

    // The margin beside a wrapped number is marked; beside a whole one it is blank.
    const QImage shown = f.outputScreen->viewport()->grab().toImage();
    const auto marked = [&](int number, int line) {
        const QTextBlock block = text.findBlockByNumber(number);
        QTextCursor at(block);
        at.setPosition(block.position() + block.layout()->lineAt(line).textStart());
        const int y = f.outputScreen->cursorRect(at).center().y();
        return shown.pixelColor(1, y).lightness() < 128;
    };
    QVERIFY(marked(0, 1));
    QVERIFY(!marked(1, 0));

    // Scrolling line by line steps over the continuation lines.
    p.m.ScreenLines.assign(30, "-2147483648");
    f.syncFromMachine();
    QScrollBar& bar = *f.outputScreen->verticalScrollBar();
    const int lines = text.findBlockByNumber(0).lineCount();
    QVERIFY(lines >= 2);
    bar.setValue(0);
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(bar.value(), lines);
    bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(bar.value(), 0);
    // The newest number stays reachable at the end.
    bar.triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(bar.value(), bar.maximum());
}

// Dragged or paged to anywhere in a long screen, the view's top line is the
// first line of a number, read from what the view lays out there.
void PultTest::longScreenScrolledAnywhereStartsWithAWholeNumber() {
    Program p;
    ControlPanel& f = p.f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    for (int i = 0; i < 600; ++i) p.m.ScreenLines.push_back(i % 3 == 0 ? "5" : "-2147483648");
    f.syncFromMachine();
    QScrollBar& bar = *f.outputScreen->verticalScrollBar();
    const auto topLineStartsANumber = [&] {
        QCoreApplication::processEvents();
        const QTextCursor top = f.outputScreen->cursorForPosition(QPoint(8, 3));
        const QTextLine line = top.block().layout()->lineForTextPosition(top.positionInBlock());
        return line.isValid() && line.lineNumber() == 0;
    };
    // The end stays reachable, and may start inside a number.
    const int end = bar.maximum();
    for (int at : {end / 7, end / 3, end / 2 + 1, 2 * end / 3 + 1, end - 5}) {
        bar.setSliderPosition(at);
        QVERIFY2(topLineStartsANumber(),
                 qPrintable(QStringLiteral("dragged to %1 of %2").arg(at).arg(end)));
    }
    bar.setValue(0);
    for (int page = 0; page < 20; ++page) {
        bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
        QVERIFY2(topLineStartsANumber(), qPrintable(QStringLiteral("page %1 down").arg(page + 1)));
    }
    for (int page = 0; page < 20; ++page) {
        bar.triggerAction(QAbstractSlider::SliderPageStepSub);
        QVERIFY2(topLineStartsANumber(), qPrintable(QStringLiteral("page %1 up").arg(page + 1)));
    }
}

void PultTest::outputScreenShowsItsFocus() {
    Program p;
    QVERIFY(p.showActive(p.f));
    p.f.inputLine->setFocus();
    QTRY_VERIFY(p.f.inputLine->hasFocus());
    const QImage unfocused = p.f.outputScreen->viewport()->grab().toImage();
    p.f.outputScreen->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(p.f.outputScreen->hasFocus());
    QVERIFY(p.f.outputScreen->viewport()->grab().toImage() != unfocused);
}

void PultTest::toolkitTextsAreRussian() {
    // Qt's own dialog and menus, whatever the language of the system.
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
    QCOMPARE(dialog.findChild<QLabel*>("fileTypeLabel")->text(), QStringLiteral("Типы файлов:"));

    Program p;
    const std::unique_ptr<QMenu> menu(p.f.inputLine->createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions()) texts << action->text();
    const QString copy = texts.filter(QStringLiteral("Ctrl+C")).value(0);
    QVERIFY2(copy.startsWith(QStringLiteral("&Копировать")), qPrintable(texts.join('|')));

    // Without the file Qt keeps its English texts and the program goes on.
    const QTemporaryDir empty;
    QVERIFY(!zynt::InstallQtRussian(*qApp, empty.path()));
}

// The test runs under LANG=C.UTF-8, as main sets it.
void PultTest::fileDialogShowsRussianDetailsInWideColumns() {
    QTemporaryDir dir;
    QFile text(dir.filePath("sum.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(85, 'R'));
    text.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("задачи")));
    QFileDialog dialog;
    zynt::gui::PrepareFileDialog(dialog);
    QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
    auto* files = dialog.findChild<QFileSystemModel*>();
    auto* details = dialog.findChild<QTreeView*>();
    QVERIFY(files && details);
    QSignalSpy loaded(files, &QFileSystemModel::directoryLoaded);
    dialog.setDirectory(dir.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(loaded.wait() || loaded.size() > 0);
    QTest::qWait(50);

    const QModelIndex name = files->index(dir.filePath("sum.txt"));
    const auto cell = [&](int column) { return name.siblingAtColumn(column).data().toString(); };
    QCOMPARE(cell(1), QStringLiteral("85 байты"));
    QCOMPARE(cell(2), QStringLiteral("Текстовый документ"));
    QCOMPARE(files->index(dir.filePath("задачи")).siblingAtColumn(2).data().toString(),
             QStringLiteral("Папка"));
    QVERIFY2(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} ").match(cell(3)).hasMatch(),
             qPrintable(cell(3)));
    const QModelIndex shown = details->model()->index(0, 0, details->rootIndex());
    QVERIFY(shown.isValid());
    for (int column = 1; column <= 3; ++column) {
        const QString text = shown.siblingAtColumn(column).data().toString();
        const int needed = details->fontMetrics().horizontalAdvance(text);
        QVERIFY2(details->columnWidth(column) > needed, qPrintable(text));
    }
    dialog.reject();
}

void PultTest::speedListChangesIntervalOnlyWhenUserPicks() {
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

void PultTest::eventTableThroughClicksAndTimer_data() {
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
void PultTest::eventTableThroughClicksAndTimer() {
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

void PultTest::workedExampleRunsInAutoMode() {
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

void PultTest::stepModeEndsWithCompletionBox() {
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

void PultTest::runTimeErrorInStepMode() {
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
void PultTest::deadlockPausesTheRunWithItsExplanation() {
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

void PultTest::translationErrorAtStartChangesNothing() {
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

void PultTest::longInputAndHugeMessagesAreCut() {
    Program p;
    ControlPanel& f = p.f;
    std::string line;
    while (line.size() < 3'000'000) line += "1 ";
    p.load(WriteFile(m_dir, "long.zy", ">D\n" + line + "\n>P0\nR\nR+\nR+\nW\n"));
    QCOMPARE(f.inputLine->text().size(), qsizetype(line.size()));

    p.chooseSpeed(kVeryFast);
    p.click(f.startButton);
    QVERIFY(f.unreadInput->text().size() < 300);
    QVERIFY(f.unreadInput->text().endsWith(QStringLiteral("…")));
    QVERIFY(WaitFor([&] { return p.idle(); }));
    QCOMPARE(f.outputScreen->toPlainText(), QStringLiteral("3"));
    QVERIFY(f.unreadInput->text().startsWith(QStringLiteral("1 1 ")));

    // A run that stops on the million-character token reports it cut short.
    p.load(WriteFile(m_dir, "bad_token.zy", ">D\n" + std::string(1'000'000, 'x') + "\n>P0\nR\n"));
    p.click(f.startButton);
    QVERIFY(WaitFor([&] { return p.ui.boxes.size() == 1; }));
    const QString text = p.ui.boxes[0].text;
    QVERIFY(text.startsWith(QStringLiteral("Неверное число в строке ввода xxx")));
    QVERIFY(text.size() <= qsizetype(zynt::kBoxTextBytes) + 1);
    QVERIFY(text.endsWith(QStringLiteral("…")));
}

void PultTest::longTextsRunUnderNeighbouringControls() {
    Program p;
    ControlPanel& f = p.f;
    p.load(WriteFile(m_dir, "a_rather_long_name_of_a_program_file.zy",
                     ">D\n1 2 3 4 5 6 7 8 9 10 11 12\n>P0\nR\n"));
    p.click(f.startButton);
    // The rest of the input reaches under the output screen, the file name
    // under the speed list; both controls stay on top.
    const QRect underScreen = f.unreadInput->geometry() & f.outputScreen->geometry();
    QVERIFY(!underScreen.isEmpty());
    QWidget* const atScreen = f.consolePanel->childAt(underScreen.center());
    QVERIFY(atScreen == f.outputScreen || f.outputScreen->isAncestorOf(atScreen));
    const QRect underList = f.fileName->geometry() & f.speedList->geometry();
    QVERIFY(!underList.isEmpty());
    QCOMPARE(f.childAt(underList.center()), f.speedList);
}

// The fastest of a few batches of refreshes as each timer event does them,
// in microseconds per refresh.
double TickRefreshMicros(zynt::WindowsUi& ui) {
    constexpr int kBatches = 5, kRefreshes = 40;
    double best = 1e9;
    for (int batch = 0; batch < kBatches; ++batch) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kRefreshes; ++i) ui.syncAll();
        best = std::min(best, clock.nsecsElapsed() / 1e3 / kRefreshes);
    }
    return best;
}

void PultTest::tickRefreshCostsTheSameForAnyInputLine() {
    if (qEnvironmentVariableIsSet("ZYNT_SKIP_LONG")) QSKIP("a long load, run on its own");
    Program p;
    p.load(WriteFile(m_dir, "short_input.zy", ">D\n1\n>P0\nR\n"));
    const double shortLine = TickRefreshMicros(p.ui);
    std::string line;
    while (line.size() < 16'000'000) line += "1 ";
    p.load(WriteFile(m_dir, "long_input.zy", ">D\n" + line + "\n>P0\nR\n"));
    QCOMPARE(p.f.inputLine->text().size(), qsizetype(line.size()));
    const double longLine = TickRefreshMicros(p.ui);
    qInfo("refresh: %.1f us with a short input line, %.1f us with a 16 MB one", shortLine,
          longLine);
    // Reading the whole line at every tick would cost a millisecond or more.
    QVERIFY(longLine < shortLine * 4 + 50);
}

void PultTest::placementOnFirstShow() {
    Program p;
    p.f.show();
    QTRY_VERIFY(p.windows.programTable.isVisible());
    QVERIFY(p.windows.unitState.isVisible());

    const auto outer = [](const QWidget& w) {
        return zynt::WindowSize{w.frameGeometry().width(), w.frameGeometry().height()};
    };
    const zynt::Placement expected =
        zynt::PlacementRule(QGuiApplication::primaryScreen()->geometry().width(), outer(p.f),
                            outer(p.windows.unitState), outer(p.windows.programTable));
    const auto at = [](const QWidget& w) { return zynt::WindowPos{w.pos().x(), w.pos().y()}; };
    QCOMPARE(at(p.f), expected.panel);
    QCOMPARE(at(p.windows.unitState), expected.units);
    QCOMPARE(at(p.windows.programTable), expected.programs);
    QCOMPARE(p.windows.unitState.pos().y(), p.f.frameGeometry().bottom() + 1);
    QCOMPARE(p.windows.programTable.frameGeometry().bottom(),
             p.windows.unitState.frameGeometry().bottom());

    // Shown again later, the windows keep their places.
    p.f.hide();
    p.windows.unitState.move(5, 300);
    p.f.show();
    QTest::qWait(20);
    QCOMPARE(p.windows.unitState.pos(), QPoint(5, 300));
}

namespace {

class Throwing : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("Нет такого файла");
        return QObject::event(e);
    }
};

}  // namespace

void PultTest::uncaughtErrorIsReportedAndProgramGoesOn() {
    auto* app = static_cast<ZyntApplication*>(qApp);
    QStringList reported;
    const auto previous = app->reportError;
    app->reportError = [&](const QString& text) { reported << text; };
    Throwing target;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents(&target);
    app->reportError = previous;
    QCOMPARE(reported, (QStringList{"Нет такого файла", "Нет такого файла"}));
}

int main(int argc, char** argv) {
    // A lab machine's system language, not Russian.
    qputenv("LANG", "C.UTF-8");
    for (const char* category : {"LC_ALL", "LC_MESSAGES", "LC_TIME", "LC_NUMERIC"})
        qunsetenv(category);
    ZyntApplication::UseUnscaledPixels();
    ZyntApplication::UseRussianLocale();
    ZyntApplication app(argc, argv);
    PultTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pult_test.moc"
