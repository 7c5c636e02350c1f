// The statistics window inside the whole program, offscreen: its button,
// key and place, the bars' figures at the machine's tick also after going
// back, the links' table, and the marks it asks of the timeline.
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QCoreApplication>
#include <algorithm>
#include <optional>

#include "controlled_machine.h"
#include "figures_text.h"
#include "loader.h"
#include "program_fixture.h"
#include "stats_bar.h"
#include "stats_layout.h"
#include "timeline_placement.h"
#include "use_look.h"

namespace {

using zynt::Tick;
using zynt_test::Examples;

// The headless run of the same file, stopped after tick t.
struct Reference : zynt::ControlledMachine {
    Reference(const QString& file, Tick t) {
        zynt::LoadProgramFile(m, file.toStdString());
        control.StartRun();
        for (Tick i = 0; i < t && control.timer().enabled(); ++i) control.takeTick();
    }
};

void RunToEnd(zynt_test::Program& p, const char* file) {
    p.f.show();
    QTRY_VERIFY(p.windows.programTable.isVisible());
    p.click(p.f.statsButton);
    p.load(Examples(file));
    p.veryFast();
    p.click(p.f.startButton);
    QVERIFY(zynt_test::WaitFor([&] { return p.idle(); }));
}

// What the window shows agrees with the figures in words and as a table.
void CheckShows(const StatsWindow& w, const zynt::RunFigures& f, const zynt::Machine& m) {
    QCOMPARE(w.Summary->text().toStdString(), zynt::RunSummaryText(f));
    QCOMPARE(w.PathLine->text().toStdString(), zynt::PathLineText(f));
    for (const zynt::gui::StatsBar* bar : w.Bars) {
        if (!bar->isVisible()) continue;
        QCOMPARE(bar->accessibleName().toStdString(), zynt::UnitFiguresSentence(f, bar->unit()));
    }
    const zynt::TextTable table = zynt::LinkTable(f, m.PanelVisible);
    QCOMPARE(w.Links->rowCount(), int(table.size()) - 1);
    for (int r = 1; r < int(table.size()); ++r) {
        QCOMPARE(w.Links->verticalHeaderItem(r - 1)->text().toStdString(), table[r][0]);
        for (int c = 1; c < int(table[r].size()); ++c)
            QCOMPARE(w.Links->item(r - 1, c - 1)->text().toStdString(), table[r][c]);
    }
}

template <typename S>
std::vector<S> All(const zynt::TimelinePicture& p) {
    std::vector<S> found;
    for (const zynt::Shape& s : p.shapes) {
        if (const auto* one = std::get_if<S>(&s)) found.push_back(*one);
    }
    return found;
}

}  // namespace

class StatsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void opensByButtonAndKeyWhereTheTimelineGoes();
    void barsFollowTheTickAlsoGoingBack();
    void choosingABarMarksItsWaitsInTheTimeline();
    void criticalPathToggleInTheTimeline();
    void followsAJumpInAMillionTicks();
};

void StatsWindowTest::opensByButtonAndKeyWhereTheTimelineGoes() {
    zynt_test::Program p;
    p.f.show();
    QTRY_VERIFY(p.windows.programTable.isVisible());
    StatsWindow& w = p.windows.stats;
    QVERIFY(!w.isVisible());
    QCOMPARE(w.windowTitle(), QStringLiteral(" Статистика работы ПУ0 - ПУ9"));
    QVERIFY(p.f.statsButton->toolTip().contains(QStringLiteral("Ctrl+4")));
    p.click(p.f.statsButton);
    QVERIFY(w.isVisible());
    const QRect units = p.windows.unitState.frameGeometry();
    const QSize frame = p.f.frameGeometry().size() - p.f.size();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const zynt::TimelinePlace expected = zynt::TimelinePlacement(
        {units.left(), units.top(), units.width(), units.height()}, {frame.width(), frame.height()},
        {screen.left(), screen.top(), screen.width(), screen.height()}, w.minimumHeight());
    QCOMPARE(w.pos(), QPoint(expected.pos.left, expected.pos.top));
    QCOMPARE(w.size(), QSize(expected.client.width, expected.client.height));
    // Closed, Ctrl+4 in any window brings it back.
    QVERIFY(w.close());
    p.windows.unitState.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.windows.unitState));
    QTest::keyClick(&p.windows.unitState, Qt::Key_4, Qt::ControlModifier);
    QVERIFY(w.isVisible());
}

void StatsWindowTest::barsFollowTheTickAlsoGoingBack() {
    zynt_test::Program p;
    RunToEnd(p, "worked_example.zy");
    StatsWindow& w = p.windows.stats;
    const Tick last = p.control.record().lastTick();
    CheckShows(w, Reference(Examples("worked_example.zy"), last).control.figures(), p.m);
    // ПУ0 to ПУ2 named by the file, each with its bar; the others hidden.
    QVERIFY(w.Bars[2]->isVisible());
    QVERIFY(!w.Bars[3]->isVisible());
    QVERIFY(w.Summary->text().contains(QString::number(last)));
    for (const Tick t : {last / 2, Tick(1), Tick(0), last}) {
        QElapsedTimer took;
        took.start();
        p.timeline.goToTick(t);
        const qint64 ms = took.elapsed();
        qInfo("tick %lld: every window followed in %lld ms", static_cast<long long>(t),
              static_cast<long long>(ms));
        const zynt::RunFigures f = Reference(Examples("worked_example.zy"), t).control.figures();
        QCOMPARE(w.figures(), f);
        CheckShows(w, f, p.m);
    }
    // A new file: no figures of the old run, the new file's units.
    p.load(Examples("relay.zy"));
    QCOMPARE(w.figures(), zynt::RunFigures{});
    CheckShows(w, zynt::RunFigures{}, p.m);
}

void StatsWindowTest::choosingABarMarksItsWaitsInTheTimeline() {
    zynt_test::Program p;
    RunToEnd(p, "worked_example.zy");
    StatsWindow& w = p.windows.stats;
    const int waited = int(std::find_if(w.figures().units.begin(), w.figures().units.end(),
                                        [](const zynt::UnitFigures& u) {
                                            return u.of(zynt::TickUse::Waiting) > 0;
                                        }) -
                           w.figures().units.begin());
    QVERIFY2(waited < zynt::kUnits, "a unit of the example waits");
    const auto marks = [&p] {
        const auto boxes = All<zynt::BoxShape>(p.timeline.visiblePicture());
        return std::count_if(boxes.begin(), boxes.end(),
                             [](const auto& b) { return b.outline == zynt::kWaitMarkColour; });
    };
    QCOMPARE(marks(), 0);
    p.click(w.Bars[waited]);
    QVERIFY(w.Bars[waited]->isChecked());
    QCOMPARE(p.timeline.marks().waitsOf, waited);
    QVERIFY(p.timeline.isVisible());
    QTRY_VERIFY(marks() > 0);
    // Space on another bar chooses that one instead; one unit at a time.
    w.Bars[0]->setFocus();
    QTest::keyClick(w.Bars[0], Qt::Key_Space);
    QCOMPARE(p.timeline.marks().waitsOf, 0);
    QVERIFY(!w.Bars[waited]->isChecked() || waited == 0);
    // The chosen bar again takes the marks away.
    p.click(w.Bars[0]);
    QCOMPARE(p.timeline.marks().waitsOf, -1);
    QCOMPARE(marks(), 0);
}

void StatsWindowTest::criticalPathToggleInTheTimeline() {
    zynt_test::Program p;
    RunToEnd(p, "worked_example.zy");
    p.click(p.f.timelineButton);
    // Where the path's lines end on the right: after the cursor's tick.
    const auto pathEnd = [&p]() -> std::optional<double> {
        std::optional<double> end;
        for (const auto& l : All<zynt::LineShape>(p.timeline.visiblePicture())) {
            if (l.colour == zynt::kPathColour) end = std::max(end.value_or(0), l.x2);
        }
        return end;
    };
    const auto afterTick = [&p](Tick t) { return zynt::ColumnLeft(p.timeline.view(), t + 1); };
    QCOMPARE(pathEnd(), std::nullopt);
    p.click(p.timeline.PathButton);
    QVERIFY(p.timeline.marks().path);
    const Tick last = p.control.record().lastTick();
    QTRY_COMPARE(pathEnd(), std::optional(afterTick(last)));
    // Back at tick 3 the path is that of the run so far.
    p.timeline.goToTick(3);
    QCOMPARE(pathEnd(), std::optional(afterTick(3)));
    // Its key, as the button takes no Tab stop.
    p.timeline.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p.timeline));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::ControlModifier);
    QVERIFY(!p.timeline.PathButton->isChecked());
    QCOMPARE(pathEnd(), std::nullopt);
}

// A run that stands still and is let count on for a million ticks; then
// jumps to ticks all over it with the statistics window and the timeline's
// path shown. The time each jump takes, every window following, is told.
void StatsWindowTest::followsAJumpInAMillionTicks() {
    zynt_test::Program p;
    RunToEnd(p, "small_deadlock.zy");
    p.click(p.f.timelineButton);
    p.click(p.timeline.PathButton);
    constexpr Tick kLong = 1'000'000;
    p.click(p.f.continueButton);
    while (p.control.record().lastTick() < kLong) p.control.takeTick();
    p.click(p.f.stopButton);
    QVERIFY(p.idle());
    std::vector<qint64> took;
    for (int i = 0; i < 20; ++i) {
        const Tick t = Tick(i) * (kLong / 19);
        QElapsedTimer clock;
        clock.start();
        p.timeline.goToTick(t);
        QCoreApplication::processEvents();  // the windows' repaints
        took.push_back(clock.nsecsElapsed() / 1000);
        QCOMPARE(p.windows.stats.figures().ticks, t);
    }
    std::sort(took.begin(), took.end());
    qInfo("a jump with the statistics and the path followed: median %lld µs, longest %lld µs",
          static_cast<long long>(took[took.size() / 2]), static_cast<long long>(took.back()));
    CheckShows(p.windows.stats, p.control.figures(), p.m);
}

QTEST_MAIN(StatsWindowTest)
#include "stats_window_test.moc"
