// The timeline window inside the whole program, offscreen: its button and
// place, the picture after a run and during a deadlock, going back to a
// tick with every window following, the keys, and saving.
#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

#include "controlled_machine.h"
#include "loader.h"
#include "program_fixture.h"
#include "timeline_canvas.h"
#include "timeline_placement.h"

namespace {

using zynt::Tick;
using zynt_test::Examples;

// Picks one kind of shape out of the picture's variant list and copies it, keeping the order of
// p.shapes. The deadlock test relies on that order to tell the band's title from the reasons after
// it. Copies also outlive the picture, which callers often pass as a temporary straight from
// visiblePicture().
template <typename S>
std::vector<S> All(const zynt::TimelinePicture& p) {
    std::vector<S> found;
    for (const zynt::Shape& s : p.shapes) {
        if (const auto* one = std::get_if<S>(&s)) found.push_back(*one);
    }
    return found;
}

// Tells transfers from the grid and cursor lines by their arrow head, so the result can be
// compared with the number of transfers in the run's record.
std::size_t ArrowCount(const zynt::TimelinePicture& p) {
    const auto lines = All<zynt::LineShape>(p);
    return std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.arrowHead; });
}

// The headless run of the same file, stopped after tick t.
struct Reference : zynt::ControlledMachine {
    // Ticks are taken by direct calls, with no clock or window involved, so after construction m
    // holds the state at the end of tick t. With t = 0 the run is started but no tick is taken.
    Reference(const QString& file, Tick t) {
        zynt::LoadProgramFile(m, file.toStdString());
        control.StartRun();
        for (Tick i = 0; i < t; ++i) control.takeTick();
    }
};

// The centre of tick t's column in unit u's row of the canvas.
QPoint CellPoint(TimelineWindow& w, Tick t, int u) {
    // Tick t must lie in the visible columns: nothing here scrolls the view, and for another tick
    // the x would fall outside the picture's tick area.
    const zynt::TimelineView view = w.view();
    // The added half aims at the middle of the column, so cutting to whole pixels cannot slip into
    // a neighbour. With firstTick 1, tick 3 lies 2.5 tick widths right of the label strip.
    const double x =
        zynt::kTimelineLabelWidth + (double(t - view.firstTick) + 0.5) * view.tickWidth;
    const auto names = All<zynt::TextShape>(w.visiblePicture());
    const std::string name = "ПУ" + std::to_string(u);
    // The row is found through its label as drawn, not from an assumed row height, so the point
    // stays right when the rows are squeezed. The bold and x conditions keep out texts inside the
    // tick area that happen to read the same.
    for (const auto& text : names) {
        if (text.text == name && text.bold && text.x < zynt::kTimelineLabelWidth)
            return QPoint(int(x), int(text.y) - 4);
    }
    // A unit without a row in the picture gives the null point (0, 0).
    return {};
}

// Ends the test's program with a finished run of the file, the timeline shown.
void RunToEnd(zynt_test::Program& p, const char* file) {
    p.f.show();
    // The program table need not be up the moment the main form is shown, so the helper waits for
    // it before it clicks anything.
    QTRY_VERIFY(p.windows.programTable.isVisible());
    p.click(p.f.timelineButton);
    p.load(Examples(file));
    p.veryFast();
    p.click(p.f.startButton);
    QVERIFY(zynt_test::WaitFor([&] { return p.idle(); }));
}

}  // namespace

// Qt Test calls each private slot as a test of its own, in the order declared here. Each test
// builds its own Program, so none depends on what an earlier one left behind.
class TimelineWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opensFromButtonAtItsPlaceAndHidesOnClose();
    void pictureOfWorkedExampleMatchesRecord();
    void liveGrowthShowsTheWholePicture();
    void followsUnlessScrolledAwayAndZooms();
    void deadlockBandWhileRunGoesOn();
    void clickOnTickPutsEveryWindowThere();
    void squeezedRowsAreHitWhereTheyAreDrawn();
    void keysAndButtonsMoveOneTick();
    void keysShowTheCursorWhereverTheViewWas();
    void rangeAndZoomEndWithTheRun();
    void endOfStepRunBoxSeesOneTickCountEverywhere();
    void keysDoNothingDuringAutoRun();
    void tabReachesSaveAndArrowsStillStep();
    void savesSvgAndPng();
};

void TimelineWindowTest::opensFromButtonAtItsPlaceAndHidesOnClose() {
    zynt_test::Program p;
    p.f.show();
    QTRY_VERIFY(p.windows.programTable.isVisible());
    // The timeline has to stay hidden at the start, although the program table is already showing.
    QVERIFY(!p.timeline.isVisible());
    QCOMPARE(p.timeline.windowTitle(), QStringLiteral(" Диаграмма работы ПУ0 - ПУ9"));

    p.click(p.f.timelineButton);
    QVERIFY(p.timeline.isVisible());
    const QRect units = p.windows.unitState.frameGeometry();
    // The thickness of the window frame: outer size minus client size, measured on the main form.
    // TimelinePlacement takes it separately because pos() counts the frame and size() does not.
    const QSize frame = p.f.frameGeometry().size() - p.f.size();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const zynt::TimelinePlace expected = zynt::TimelinePlacement(
        {units.left(), units.top(), units.width(), units.height()}, {frame.width(), frame.height()},
        {screen.left(), screen.top(), screen.width(), screen.height()},
        TimelineWindow::kMinClientHeight);
    QCOMPARE(p.timeline.pos(), QPoint(expected.pos.left, expected.pos.top));
    QCOMPARE(p.timeline.size(), QSize(expected.client.width, expected.client.height));
    // The checks above would agree with any answer TimelinePlacement gives. These compare with the
    // unit window directly: same left edge, same width, and a height not below the minimum.
    QCOMPARE(p.timeline.x(), p.windows.unitState.x());
    QCOMPARE(p.timeline.width(), p.windows.unitState.width());
    QVERIFY(p.timeline.height() >= TimelineWindow::kMinClientHeight);

    // Closed it only hides; moved by the user, it comes back where it was left.
    QVERIFY(p.timeline.close());
    QVERIFY(!p.timeline.isVisible());
    QVERIFY(p.f.isVisible() && p.windows.unitState.isVisible());
    // The window is moved while hidden, to a place the first placement would not be expected to
    // give. If the button placed it again on each click, the position check below would fail.
    p.timeline.move(30, 40);
    p.click(p.f.timelineButton);
    QVERIFY(p.timeline.isVisible());
    QCOMPARE(p.timeline.pos(), QPoint(30, 40));
}

void TimelineWindowTest::pictureOfWorkedExampleMatchesRecord() {
    zynt_test::Program p;
    RunToEnd(p, "worked_example.zy");
    const zynt::RunRecord& record = p.control.record();
    const Tick last = record.lastTick();
    // Right after a run the machine's clock, the tick being viewed and the end of the record
    // agree. They part only when the user goes back, so this is the starting point for the other
    // checks.
    QCOMPARE(Tick(p.m.ClockCount), last);
    QCOMPARE(p.control.currentTick(), last);
    QCOMPARE(p.timeline.TickLabel->text(), QStringLiteral("Такт %1 из %1").arg(last));

    const zynt::TimelinePicture picture = p.timeline.visiblePicture();
    QCOMPARE(ArrowCount(picture), record.transfers().size());
    // The fixed number guards the comparison above, which would also hold if both the record and
    // the picture were empty.
    QCOMPARE(ArrowCount(picture), std::size_t(4));
    std::vector<std::string> rows;
    for (const auto& t : All<zynt::TextShape>(picture)) {
        // Row labels are recognised as in CellPoint: bold and inside the label strip. Just the
        // units this program uses get a row, in order of their numbers.
        if (t.bold && t.x < zynt::kTimelineLabelWidth) rows.push_back(t.text);
    }
    QCOMPARE(rows, (std::vector<std::string>{"ПУ0", "ПУ1", "ПУ2"}));
    // The cursor after the last tick, drawn on the canvas too.
    const zynt::TimelineView view = p.timeline.view();
    // The cursor stands at the right edge of its tick's column, which is the left edge of the next
    // one, hence last + 1. With firstTick 1 and last 10 it is 10 tick widths from the label strip.
    // The x is compared exactly below, so this formula must match the picture's own.
    const double cursorX =
        zynt::kTimelineLabelWidth + double(last + 1 - view.firstTick) * view.tickWidth;
    const auto lines = All<zynt::LineShape>(picture);
    QVERIFY(std::any_of(lines.begin(), lines.end(), [&](const auto& l) {
        return l.x1 == cursorX && l.width == 2 && !l.dashed;
    }));
    const QImage shown = p.timeline.Canvas->grab().toImage();
    // Reads a pixel of the painted widget, so the check covers the drawing as well as the list of
    // shapes.
    QCOMPARE(shown.pixelColor(int(cursorX), 30), QColor(0x1E, 0x3C, 0xDC));

    // Hovering the first transfer's cell tells its tick, unit and value.
    const zynt::Transfer first = record.transfers().front();
    // Unit 1 is the receiving side of the first transfer, so its cell in that tick is where the
    // tip must mention it.
    const QPoint at = CellPoint(p.timeline, first.tick, 1);
    // The help event is sent straight to the canvas, so the test does not depend on a real pointer
    // resting there long enough.
    QHelpEvent hover(QEvent::ToolTip, at, p.timeline.Canvas->mapToGlobal(at));
    QCoreApplication::sendEvent(p.timeline.Canvas, &hover);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().startsWith(QStringLiteral("Такт %1, ПУ1").arg(first.tick)),
             qPrintable(QToolTip::text()));
    QVERIFY(QToolTip::text().contains(QStringLiteral("передача: ПУ0 → ПУ1, значение 3")));

    // A load starts the picture afresh: the new file's rows, no ticks yet.
    p.load(Examples("relay.zy"));
    const zynt::TimelinePicture loaded = p.timeline.visiblePicture();
    QCOMPARE(ArrowCount(loaded), std::size_t(0));
    QCOMPARE(p.timeline.TickLabel->text(), QStringLiteral("Такт 0 из 0"));
    QVERIFY(std::none_of(loaded.shapes.begin(), loaded.shapes.end(), [](const zynt::Shape& s) {
        // Boxes inside the label strip are allowed. One that begins at or beyond its right edge
        // would be a drawn tick, and after a load there must be none.
        const auto* box = std::get_if<zynt::BoxShape>(&s);
        return box && box->x >= zynt::kTimelineLabelWidth;
    }));
    // And so does "Пуск", with the new run.
    p.click(p.f.startButton);
    QVERIFY(zynt_test::WaitFor([&] { return p.idle(); }));
    const zynt::TimelineView now = p.timeline.view();
    // The first tick past the visible columns, so the range is half open. With firstTick 11 and 40
    // columns, end is 51 and ticks 11 to 50 count. The run may be longer than the window, so only
    // transfers in that range are expected to have arrows.
    const Tick end = now.firstTick + zynt::ColumnsFor(now, p.timeline.Canvas->width());
    const auto& transfers = p.control.record().transfers();
    QCOMPARE(transfers.size(), std::size_t(18));
    QCOMPARE(ArrowCount(p.timeline.visiblePicture()),
             std::size_t(std::count_if(transfers.begin(), transfers.end(), [&](const auto& t) {
                 return t.tick >= now.firstTick && t.tick < end;
             })));
}

void TimelineWindowTest::liveGrowthShowsTheWholePicture() {
    // Each tick redraws only the newest columns; what the screen shows must
    // still be the whole picture, drawn afresh, at every tick and page turn.
    zynt_test::Program p;
    p.f.show();
    QTRY_VERIFY(p.windows.programTable.isVisible());
    p.click(p.f.timelineButton);
    // The comparison below reads the screen itself, which has nothing to show until the window is
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&p.timeline));
    p.load(Examples("relay.zy"));
    p.click(p.f.startButton);
    p.timer.stop();  // the test delivers the clock's events
    QScreen* screen = p.timeline.screen();
    int pageTurns = 0;
    // The control's own timer tells whether the run goes on. The Qt timer cannot, because the test
    // has stopped it.
    while (p.control.timer().enabled()) {
        const Tick first = p.timeline.view().firstTick;
        p.windows.onClockTimer();
        // Lets the repaint asked for by the tick take place; otherwise the screen would still hold
        // the picture of the tick before.
        QCoreApplication::processEvents();
        // Adds 1 when the tick moved the first visible column and 0 when it did not.
        pageTurns += p.timeline.view().firstTick != first;
        QVERIFY(p.timeline.following());
        // This image is what the partial repaints have left on the screen, cut to the canvas. The
        // grab() below paints the whole canvas anew. Both are brought to one pixel format so that
        // == compares only the picture. A column left stale by a partial repaint makes them
        // differ.
        const QImage onScreen = screen->grabWindow(p.timeline.winId())
                                    .copy(p.timeline.Canvas->geometry())
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
        const QImage fresh =
            p.timeline.Canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY2(onScreen == fresh, qPrintable(QStringLiteral("tick %1").arg(p.m.ClockCount)));
    }
    // Without a page turn the loop would have tested only growth within one page.
    QVERIFY(pageTurns >= 1);
}

void TimelineWindowTest::followsUnlessScrolledAwayAndZooms() {
    zynt_test::Program p;
    p.f.show();
    QTRY_VERIFY(p.windows.programTable.isVisible());
    p.click(p.f.timelineButton);
    p.load(Examples("small_deadlock.zy"));  // runs for ever
    p.click(p.f.startButton);
    p.timer.stop();  // the test delivers the clock's events
    TimelineWindow& w = p.timeline;
    const auto ticks = [&p](int n) {
        for (int i = 0; i < n; ++i) p.windows.onClockTimer();
        QCoreApplication::processEvents();
    };
    // The tick's own column must be in view: with firstTick 461 and 40 columns, ticks 461 to 500
    // pass.
    const auto cursorShown = [&w, &p] {
        const Tick columns = zynt::ColumnsFor(w.view(), w.Canvas->width());
        const Tick now = p.control.currentTick();
        return now >= w.view().firstTick && now < w.view().firstTick + columns;
    };
    ticks(500);
    QVERIFY(w.following());
    QVERIFY(cursorShown());
    // Shows that the run outgrew the first page; otherwise the cursor would be visible even if the
    // view did not follow.
    QVERIFY(w.view().firstTick > 1);

    // Scrolled back to the start by the user, the view stays there.
    w.Scroll->triggerAction(QScrollBar::SliderToMinimum);
    // The scroll was made with triggerAction because it emits actionTriggered as a user's scroll
    // does, while a plain setValue does not.
    QCoreApplication::processEvents();
    QVERIFY(!w.following());
    // The run goes on while the view is scrolled away. Any following would move firstTick off 1.
    ticks(300);
    QCOMPARE(w.view().firstTick, Tick(1));
    QVERIFY(!cursorShown());
    // Scrolled to the cursor again, it follows again.
    w.Scroll->setValue(int(p.control.currentTick()) - 5);
    // The setValue before it only brings the view near the cursor. This step is the user's action
    // that lets the window take up following again.
    w.Scroll->triggerAction(QScrollBar::SliderSingleStepAdd);
    QCoreApplication::processEvents();
    QVERIFY(w.following());
    ticks(300);
    QVERIFY(cursorShown());

    // Ctrl + wheel zooms along the ticks; the wheel alone scrolls.
    const double width = w.view().tickWidth;
    // A delta of 120 is one notch of an ordinary mouse wheel, so -240 is two notches back.
    const auto wheel = [&w](int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF at(w.Canvas->width() / 2, 50);
        QWheelEvent event(at, w.Canvas->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w.Canvas, &event);
        QCoreApplication::processEvents();
    };
    wheel(120, Qt::ControlModifier);
    QVERIFY(w.view().tickWidth > width);
    // Two notches out after one in leave the zoom one notch below where it began, so the width
    // must be less than the starting one and not just less than the last.
    wheel(-240, Qt::ControlModifier);
    QVERIFY(w.view().tickWidth < width);
    const Tick first = w.view().firstTick;
    // A positive delta scrolls towards earlier ticks.
    wheel(120, Qt::NoModifier);
    QVERIFY(w.view().firstTick < first);
    // This program runs for ever, so the test ends the run itself.
    p.click(p.f.stopButton);
}

void TimelineWindowTest::deadlockBandWhileRunGoesOn() {
    zynt_test::Program p;
    p.f.show();
    QTRY_VERIFY(p.windows.programTable.isVisible());
    p.click(p.f.timelineButton);
    p.load(Examples("small_deadlock.zy"));
    p.veryFast();
    p.click(p.f.startButton);
    QVERIFY(zynt_test::WaitFor([&] { return p.control.deadlock().has_value(); }));
    const Tick still = p.control.deadlock()->tick;
    QCOMPARE(p.ui.boxes.size(), std::size_t(1));  // the still tick paused the run
    QVERIFY(!p.timer.isActive());
    p.click(p.f.continueButton);
    // New ticks recorded well past the still one show that "Дальше" resumed the run, although the
    // deadlock lasts.
    QVERIFY(zynt_test::WaitFor([&] { return p.control.record().lastTick() > still + 5; }));
    QVERIFY(p.timer.isActive());
    // The same deadlock must not open a second box after the user has chosen to go on.
    QCOMPARE(p.ui.boxes.size(), std::size_t(1));

    std::vector<std::string> band;
    for (const auto& t : All<zynt::TextShape>(p.timeline.visiblePicture())) {
        // White is the colour of the band's texts, and this is how they are told from the rest.
        // They come in drawing order: first the title, then the reasons of the waiting units.
        if (t.colour == 0xFFFFFF) band.push_back(t.text);
    }
    QVERIFY(!band.empty());
    QCOMPARE(band.front(), zynt::DeadlockTitle(still));
    QCOMPARE(band.at(1), p.control.deadlock()->waits.front().reason);
    QVERIFY(band.at(1).find("ПУ1") != std::string::npos);
    // A point near the top left corner must have the band's red, which shows that the band is
    // really painted.
    QCOMPARE(p.timeline.Canvas->grab().toImage().pixelColor(3, 3), QColor(200, 0, 0));
    p.click(p.f.stopButton);
}

void TimelineWindowTest::clickOnTickPutsEveryWindowThere() {
    zynt_test::Program p;
    RunToEnd(p, "worked_example.zy");
    const Tick t = p.control.record().transfers().at(1).tick;  // ПУ0 has read both numbers
    // The tick must lie inside the run. Going to the last one would change nothing, and the
    // comparisons below would pass without any going back.
    QVERIFY(t > 2 && t < p.control.record().lastTick());
    QTest::mouseClick(p.timeline.Canvas, Qt::LeftButton, {}, CellPoint(p.timeline, t, 1));
    QCOMPARE(p.control.currentTick(), t);

    // A separate machine run to the same tick gives the expected values, so the restored state is
    // checked against a real run and not against the record it was restored from.
    Reference ref(Examples("worked_example.zy"), t);
    UnitStateWindow& units = p.windows.unitState;
    for (int u = 0; u < zynt::kUnits; ++u) {
        QCOMPARE(units.ValueLabel[u][UnitStateWindow::kPc]->text(), QString::number(ref.m.PC[u]));
        QCOMPARE(units.ValueLabel[u][UnitStateWindow::kAcc]->text(), QString::number(ref.m.Acc[u]));
        QCOMPARE(units.ModeLight[u]->colour(), ref.m.ModeColor[u]);
        // Unit numbers start at 0 and table rows for units at 1, so ПУ3 is in row 4. Column 1
        // holds the ticks and column 2 the commands.
        QCOMPARE(p.f.unitCounters->cellText(u + 1, 1), QString::number(ref.m.TickCount[u]));
        QCOMPARE(p.f.unitCounters->cellText(u + 1, 2), QString::number(ref.m.CommandCount[u]));
    }
    QCOMPARE(units.ValueLabel[1][UnitStateWindow::kInReg]->text(), QString::number(ref.m.InReg[1]));
    QCOMPARE(p.f.clockCounter->text(), QString::number(t));
    // The result is not yet printed at this tick, so going back has to clear the output screen.
    // The End key below brings it back.
    QCOMPARE(p.f.outputScreen->toPlainText(), QString());
    QCOMPARE(p.f.unreadInput->text(), QString::fromStdString(ref.m.InputRest.text()));
    // The program table marks the command ПУ1 stood on in that tick.
    const zynt::UnitRun* run = p.control.record().at(1, t);
    QVERIFY(run);
    // The cell is (column, row), and both are one more than the unit and the address: ПУ1 at
    // address 4 is column 2, row 5.
    QCOMPARE(p.windows.programTable.programGrid->markedCell(), QPoint(2, run->address + 1));
    // As after "Стоп": "Дальше" goes on from here.
    QVERIFY(p.f.continueButton->isEnabled() && p.f.startButton->isEnabled() &&
            !p.f.stopButton->isEnabled());

    // Back at the end, the screen shows the result again.
    QTest::keyClick(&p.timeline, Qt::Key_End);
    QCOMPARE(p.f.outputScreen->toPlainText(), QStringLiteral("9"));
    QCOMPARE(p.f.clockCounter->text(), QString::number(p.control.record().lastTick()));
}

void TimelineWindowTest::squeezedRowsAreHitWhereTheyAreDrawn() {
    zynt_test::Program p;
    RunToEnd(p, "relay.zy");
    // The window's first size on a 1366×768 screen squeezes ten rows.
    p.timeline.resize(992, 200);
    QTRY_COMPARE(p.timeline.size(), QSize(992, 200));
    // Makes sure that the rows really are squeezed; at their normal spacing the checks below would
    // prove little.
    QVERIFY(CellPoint(p.timeline, 20, 1).y() - CellPoint(p.timeline, 20, 0).y() < 26);
    // Rows far down show a wrong row height best, because the error adds up. If rows drawn 15
    // pixels apart were hit as if 26 apart, ПУ9, 135 pixels below ПУ0, would be taken for ПУ5.
    for (const int u : {5, 9}) {
        const QPoint at = CellPoint(p.timeline, 20, u);
        QHelpEvent hover(QEvent::ToolTip, at, p.timeline.Canvas->mapToGlobal(at));
        QCoreApplication::sendEvent(p.timeline.Canvas, &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().startsWith(QStringLiteral("Такт 20, ПУ%1:").arg(u)),
                 qPrintable(QToolTip::text()));
        QToolTip::hideText();
        QTest::mouseClick(p.timeline.Canvas, Qt::LeftButton, {}, at);
        // A click chooses the unit as well as the tick: the program table marks a command in the
        // column of the row clicked, so ПУ9 gives column 10.
        QCOMPARE(p.windows.programTable.programGrid->markedCell().x(), u + 1);
    }
}

void TimelineWindowTest::keysAndButtonsMoveOneTick() {
    zynt_test::Program p;
    RunToEnd(p, "relay.zy");
    const Tick last = p.control.record().lastTick();
    TimelineWindow& w = p.timeline;
    QTest::keyClick(&w, Qt::Key_Left);
    QCOMPARE(p.control.currentTick(), last - 1);
    QTest::keyClick(&w, Qt::Key_Right);
    QCOMPARE(p.control.currentTick(), last);
    QTest::keyClick(&w, Qt::Key_Right);  // the run has ended: nothing follows
    QCOMPARE(p.control.currentTick(), last);
    QTest::keyClick(&w, Qt::Key_Home);
    QCOMPARE(p.control.currentTick(), Tick(0));
    // The machine itself goes back to its state before the first tick, not just the number on the
    // label.
    QCOMPARE(p.m.ClockCount, 0);
    QCOMPARE(w.Scroll->value(), 0);
    // The buttons must move the same current tick as the keys, so the test mixes the two in one
    // sequence.
    p.click(w.ForwardButton);
    p.click(w.ForwardButton);
    QCOMPARE(p.control.currentTick(), Tick(2));
    p.click(w.BackButton);
    QCOMPARE(p.control.currentTick(), Tick(1));
    QTest::keyClick(&w, Qt::Key_End);
    QCOMPARE(p.control.currentTick(), last);
    QCOMPARE(p.f.outputScreen->toPlainText(), QStringLiteral("14"));

    // In step mode, Right at the end of the record takes one new tick.
    p.click(p.f.stepMode);
    QTest::keyClick(&w, Qt::Key_Home);
    p.click(p.f.continueButton);  // "Дальше": the ticks after 0 run anew
    QVERIFY(zynt_test::WaitFor([&] { return !p.timer.isActive(); }));
    // Going on from tick 0 drops the old record after it, and step mode then takes a single tick.
    // The record's end therefore falls from the old last tick to 1.
    QCOMPARE(p.control.record().lastTick(), Tick(1));
    // The same key did nothing at the end of the finished run above. Here the run can go on, so it
    // takes tick 2 and the record grows with it.
    QTest::keyClick(&w, Qt::Key_Right);
    QCOMPARE(p.control.record().lastTick(), Tick(2));
    QCOMPARE(p.control.currentTick(), Tick(2));
    QCOMPARE(p.f.clockCounter->text(), QStringLiteral("2"));
}

namespace {

// A run of small_deadlock.zy stopped after about 220 ticks, the timeline shown.
void RunAndStop(zynt_test::Program& p, Tick ticks) {
    p.f.show();
    QTRY_VERIFY(p.windows.programTable.isVisible());
    p.click(p.f.timelineButton);
    QVERIFY(QTest::qWaitForWindowExposed(&p.timeline));
    p.load(Examples("small_deadlock.zy"));
    p.click(p.f.startButton);
    p.timer.stop();  // the test delivers the clock's events
    // Each call delivers one clock event, so the length of the run is set by the count and not by
    // the machine's speed.
    for (Tick t = 0; t < ticks; ++t) p.windows.onClockTimer();
    p.click(p.f.stopButton);
    // Lets the view and the scroll bar settle before the caller measures them.
    QCoreApplication::processEvents();
}

// Unlike a test for the tick's column, this one also accepts the tick just before the view, whose
// line falls on the left edge. With firstTick 1 and 40 columns, cursors 0 to 40 are shown; tick 0
// has no column but does have a line.
bool CursorShown(const TimelineWindow& w, Tick cursor) {
    const Tick columns = zynt::ColumnsFor(w.view(), w.Canvas->width());
    // The cursor line stands at the right edge of its tick's column.
    return cursor + 1 >= w.view().firstTick && cursor < w.view().firstTick + columns;
}

}  // namespace

void TimelineWindowTest::keysShowTheCursorWhereverTheViewWas() {
    zynt_test::Program p;
    RunAndStop(p, 220);
    TimelineWindow& w = p.timeline;
    QCOMPARE(p.control.record().lastTick(), Tick(220));
    // Scrolls as the user would and lets the view follow, so that the next key starts from a view
    // without the cursor.
    const auto scrollAway = [&w](QAbstractSlider::SliderAction to) {
        w.Scroll->triggerAction(to);
        QCoreApplication::processEvents();
    };
    const auto press = [&w](Qt::Key key) {
        QTest::keyClick(&w, key);
        QCoreApplication::processEvents();
    };
    press(Qt::Key_Home);
    QCOMPARE(w.TickLabel->text(), QStringLiteral("Такт 0 из 220"));
    QVERIFY(CursorShown(w, 0));
    // The tick does not change, the view does.
    scrollAway(QScrollBar::SliderToMaximum);
    // Confirms that the cursor is out of sight; otherwise the next check would pass even if Home
    // did nothing.
    QVERIFY(!CursorShown(w, 0));
    press(Qt::Key_Home);
    QVERIFY(CursorShown(w, 0));
    QCOMPARE(w.Scroll->value(), 0);

    press(Qt::Key_End);
    QVERIFY(CursorShown(w, 220));
    scrollAway(QScrollBar::SliderToMinimum);
    press(Qt::Key_End);
    QVERIFY(CursorShown(w, 220));
    // Left goes from 220 to 219 and Right back to 220. Each time the view starts at the far end
    // and must come to the new cursor.
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right}) {
        scrollAway(QScrollBar::SliderToMinimum);
        press(key);
        QVERIFY2(CursorShown(w, p.control.currentTick()), qPrintable(QString::number(key)));
    }
    for (QPushButton* button : {w.BackButton, w.ForwardButton}) {
        scrollAway(QScrollBar::SliderToMinimum);
        p.click(button);
        QVERIFY2(CursorShown(w, p.control.currentTick()), qPrintable(button->text()));
    }
}

void TimelineWindowTest::rangeAndZoomEndWithTheRun() {
    zynt_test::Program p;
    RunAndStop(p, 220);
    TimelineWindow& w = p.timeline;
    const Tick last = p.control.record().lastTick();
    // The last visible tick, counted inclusively: firstTick 181 with 40 columns gives 220.
    const auto lastShown = [&w] {
        return w.view().firstTick + zynt::ColumnsFor(w.view(), w.Canvas->width()) - 1;
    };
    // The pointer's x is a parameter so that the test can zoom at the right edge, where empty
    // ticks after the run would most easily come into view.
    const auto wheel = [&w](int delta, double x) {
        const QPointF at(x, 50);
        QWheelEvent event(at, w.Canvas->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w.Canvas, &event);
        QCoreApplication::processEvents();
    };
    // Scrolled to its end, the view shows the last ticks and little after them.
    w.Scroll->triggerAction(QScrollBar::SliderToMaximum);
    QCoreApplication::processEvents();
    // Together the two bounds allow at most three empty ticks after the run: for last = 220 the
    // view may end at 220 to 223.
    QVERIFY(lastShown() >= last);
    QVERIFY2(lastShown() <= last + 3, qPrintable(QString::number(lastShown())));

    // Zoomed out as far as it goes: the whole run, no more.
    for (int i = 0; i < 12; ++i) wheel(-120, w.Canvas->width() - 10);
    QCOMPARE(w.view().firstTick, Tick(1));
    QVERIFY(lastShown() >= last);
    QVERIFY2(lastShown() <= last + 3, qPrintable(QString::number(lastShown())));
    // With the whole run in view there is nothing left to scroll to.
    QCOMPARE(w.Scroll->maximum(), 0);
    // And in again at the right edge: still no empty ticks past the run.
    for (int i = 0; i < 3; ++i) wheel(120, w.Canvas->width() - 10);
    // Makes sure that the last three notches did widen the columns, so that the bounds below are
    // tested on a zoomed view.
    QVERIFY(w.view().tickWidth > 8);
    QVERIFY(lastShown() >= last);
    QVERIFY2(lastShown() <= last + 3, qPrintable(QString::number(lastShown())));
}

// The box at the end of a step-mode run opens with every window at the last tick.
void TimelineWindowTest::endOfStepRunBoxSeesOneTickCountEverywhere() {
    zynt_test::Program p;
    p.f.show();
    QTRY_VERIFY(p.windows.programTable.isVisible());
    p.click(p.f.timelineButton);
    QVERIFY(QTest::qWaitForWindowExposed(&p.timeline));
    p.load(Examples("worked_example.zy"));
    p.click(p.f.stepMode);
    QString timeline, panel;
    // The start value of -1 cannot come from a run, so if the box never opens, the clock check
    // below fails.
    Tick clock = -1, recorded = -1;
    // Takes the readings at the moment the box opens. Read after the run, a window that lagged
    // behind could have caught up and the difference would be lost.
    p.ui.onBox = [&] {
        timeline = p.timeline.TickLabel->text();
        panel = p.f.clockCounter->text();
        clock = p.m.ClockCount;
        recorded = p.control.record().lastTick();
    };
    p.click(p.f.startButton);
    // Step mode pauses after each tick, so the loop presses "Дальше" until the box comes. The
    // limit of 1000 makes a run that never ends fail the test instead of hanging it.
    for (int i = 0; i < 1000 && p.ui.boxes.empty(); ++i) {
        QVERIFY(zynt_test::WaitFor([&] { return !p.timer.isActive(); }));
        // The tick just waited for may have been the last and opened the box, so this is asked
        // again before going on.
        if (p.ui.boxes.empty()) p.click(p.f.continueButton);
    }
    QCOMPARE(p.ui.boxes.size(), std::size_t(1));
    QVERIFY(clock > 2);
    QCOMPARE(recorded, clock);
    QCOMPARE(panel, QString::number(clock));
    QCOMPARE(timeline, QStringLiteral("Такт %1 из %1").arg(clock));
}

// "Сохранить…" has no key of its own, so the keyboard must reach it; the
// arrows keep moving through the ticks while it has the focus.
void TimelineWindowTest::tabReachesSaveAndArrowsStillStep() {
    zynt_test::Program p;
    RunToEnd(p, "relay.zy");
    const Tick last = p.control.record().lastTick();
    TimelineWindow& w = p.timeline;
    QVERIFY(p.showAll());
    p.click(p.f.timelineButton);
    w.activateWindow();
    // Keyboard focus belongs to the active window, so the focus checks below need the timeline to
    // be active first.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.setFocus(Qt::TabFocusReason);
    // The key goes to whichever widget has the focus, not to the window, because Tab moves on from
    // there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.SaveButton);
    // The key is sent to the button itself, so the window has to get hold of it before the button
    // uses it to move the focus.
    QTest::keyClick(w.SaveButton, Qt::Key_Left);
    QCOMPARE(p.control.currentTick(), last - 1);
    QTest::keyClick(w.SaveButton, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.Canvas);  // the picture holds the window's focus
}

void TimelineWindowTest::keysDoNothingDuringAutoRun() {
    zynt_test::Program p;
    p.f.show();
    QTRY_VERIFY(p.windows.programTable.isVisible());
    p.click(p.f.timelineButton);
    p.load(Examples("small_deadlock.zy"));
    p.click(p.f.startButton);  // 200 ms a tick: the test acts between them
    QVERIFY(p.timer.isActive());
    // With at least two ticks recorded, Left, Home and the click would have an earlier tick to go
    // to if they were not ignored.
    QVERIFY(zynt_test::WaitFor([&] { return p.control.record().lastTick() >= 2; }));
    const Tick before = p.control.record().lastTick();
    for (auto key : {Qt::Key_Left, Qt::Key_Home, Qt::Key_End, Qt::Key_Right}) {
        QTest::keyClick(&p.timeline, key);
    }
    p.click(p.timeline.BackButton);
    QTest::mouseClick(p.timeline.Canvas, Qt::LeftButton, {}, CellPoint(p.timeline, 1, 0));
    // The run may take more ticks during the key presses, so the tick is only required not to
    // fall. The next check is the strict one: the current tick is still the end of the record, so
    // nothing went back.
    QVERIFY(p.control.currentTick() >= before);
    QCOMPARE(p.control.currentTick(), p.control.record().lastTick());
    QVERIFY(p.timer.isActive());
    QVERIFY(p.f.stopButton->isEnabled());
    p.click(p.f.stopButton);
}

void TimelineWindowTest::savesSvgAndPng() {
    zynt_test::Program p;
    RunToEnd(p, "relay.zy");
    QTemporaryDir dir;
    QStringList offered;
    QString answer = dir.filePath(QStringLiteral("run.svg"));
    // Stands in for the file dialog. It keeps the offered filters for checking and returns answer,
    // captured by reference, so changing that variable later sends the second save to another
    // file.
    p.timeline.setSaveDialog([&](const QStringList& filters) -> std::optional<QString> {
        offered = filters;
        return answer;
    });
    p.click(p.timeline.SaveButton);
    QCOMPARE(offered.size(), 2);
    QVERIFY(offered.at(0).contains(QStringLiteral("*.svg")));
    QVERIFY(offered.at(1).contains(QStringLiteral("*.png")));
    QProcess lint;
    // Needs the xmllint program on the machine. It also proves that the file is well-formed XML.
    // Matching on local-name() finds the elements in spite of the SVG namespace.
    lint.start(
        QStringLiteral("xmllint"),
        {QStringLiteral("--xpath"), QStringLiteral("count(//*[local-name()=\"path\"])"), answer});
    QVERIFY(lint.waitForFinished());
    QCOMPARE(lint.exitCode(), 0);
    // The number of path elements must equal the number of transfers in the whole record, for
    // relay.zy 18, so the file is not limited to the ticks in view. trimmed() removes the line end
    // that xmllint prints.
    QCOMPARE(lint.readAllStandardOutput().trimmed(),
             QByteArray::number(qsizetype(p.control.record().transfers().size())));

    answer = dir.filePath(QStringLiteral("run.png"));
    p.timeline.resize(p.timeline.width(), 600);  // taller than the rows need
    // The canvas must have its new height before the save and the grab, since the two pictures are
    // compared.
    QCoreApplication::processEvents();
    p.click(p.timeline.SaveButton);
    const QImage png(answer);
    QVERIFY(!png.isNull());
    // What the picture shows, cut under the rows: the band below is empty.
    const QImage shown = p.timeline.Canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(png.width(), shown.width());
    // The image must be clearly shorter than the canvas. This also leaves a strip of more than 20
    // pixel rows for the check of the empty band below.
    QVERIFY2(png.height() < shown.height() - 20, qPrintable(QString::number(png.height())));
    // The saved image must equal the top part of the canvas pixel for pixel. Both are in the same
    // format, so a different way of storing the file does not count as a difference.
    QCOMPARE(png.convertToFormat(QImage::Format_RGB32),
             shown.copy(0, 0, png.width(), png.height()));
    const QImage below = shown.copy(0, png.height(), shown.width(), shown.height() - png.height());
    for (int y = 0; y < below.height(); ++y) {
        // The part cut off must be plain white; any other pixel would mean that the save had lost
        // some of the picture.
        for (int x = 0; x < below.width(); ++x) QCOMPARE(below.pixel(x, y), qRgb(255, 255, 255));
    }
}

// Supplies main() with an application object, which widgets need before they are created. The moc
// file is included after it because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(TimelineWindowTest)
#include "timeline_window_test.moc"
