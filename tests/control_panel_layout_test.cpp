// The control panel and the program as a whole: layout, texts, tool tips,
// the tab order, window buttons and placement, offscreen.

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
#include "file_dialog.h"
#include "placement_rule.h"
#include "program_fixture.h"

using namespace zynt_test;

class ControlPanelLayoutTest : public QObject {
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
    void toolkitTextsAreRussian();
    void fileDialogShowsRussianDetailsInWideColumns();
    void longTextsRunUnderNeighbouringControls();
    void placementOnFirstShow();
    void uncaughtErrorIsReportedAndProgramGoesOn();

private:
    QTemporaryDir m_dir;
};

void ControlPanelLayoutTest::startUpLayoutAndTexts() {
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

void ControlPanelLayoutTest::startUpStateAndTabOrder() {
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

void ControlPanelLayoutTest::toolTipsAndWindowButtons() {
    Program p;
    ControlPanel& f = p.f;
    QCOMPARE(f.unitStateButton->toolTip(), QStringLiteral("Состояние ПУ0-ПУ9 (Ctrl+1)"));
    QCOMPARE(f.programTableButton->toolTip(), QStringLiteral("Программы для ПУ0-ПУ9 (Ctrl+2)"));
    QCOMPARE(f.timelineButton->toolTip(), QStringLiteral("Диаграмма работы ПУ0-ПУ9 (Ctrl+3)"));
    QCOMPARE(f.statsButton->toolTip(), QStringLiteral("Статистика работы ПУ0-ПУ9 (Ctrl+4)"));
    for (QWidget* w : f.findChildren<QWidget*>()) {
        if (w == f.unitStateButton || w == f.programTableButton || w == f.timelineButton ||
            w == f.statsButton)
            continue;
        QVERIFY2(w->toolTip().isEmpty(), qPrintable(w->objectName()));
    }
    QCOMPARE(f.unitStateButton->focusPolicy(), Qt::NoFocus);
    QCOMPARE(f.programTableButton->focusPolicy(), Qt::NoFocus);
    QCOMPARE(f.timelineButton->focusPolicy(), Qt::NoFocus);
    QCOMPARE(f.timelineButton->geometry(), QRect(360, 104, 25, 25));
    QVERIFY(!f.unitStateButton->icon().isNull());
    QVERIFY(!f.timelineButton->icon().isNull());
    // The fourth a button's step left of the three, clear of "Дальше".
    QCOMPARE(f.statsButton->focusPolicy(), Qt::NoFocus);
    QCOMPARE(f.statsButton->geometry(), QRect(216, 104, 25, 25));
    QVERIFY(!f.statsButton->icon().isNull());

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

void ControlPanelLayoutTest::tabCyclesThroughEveryWindow() {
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

void ControlPanelLayoutTest::countersGridBehavesLikeTheProgramTable() {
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

void ControlPanelLayoutTest::toolTipsShowInInactiveWindows() {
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

void ControlPanelLayoutTest::everyShowButtonRestoresAMinimisedWindow() {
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

void ControlPanelLayoutTest::windowButtonsHaveAFrame() {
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

void ControlPanelLayoutTest::toolkitTextsAreRussian() {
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
void ControlPanelLayoutTest::fileDialogShowsRussianDetailsInWideColumns() {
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

void ControlPanelLayoutTest::longTextsRunUnderNeighbouringControls() {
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

void ControlPanelLayoutTest::placementOnFirstShow() {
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

void ControlPanelLayoutTest::uncaughtErrorIsReportedAndProgramGoesOn() {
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
    ControlPanelLayoutTest test;
    return RunOnLabMachine(test, argc, argv);
}

#include "control_panel_layout_test.moc"
