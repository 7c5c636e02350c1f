// The whole program under a seeded stream of random events: clicks on every
// button of the control panel in every state, mode and speed changes, timer
// events, loads of good and bad files, jumps to random ticks and the keys of
// the timeline window. After each event the machine, the buttons and the
// record agree with a headless run control driven by the same events.
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <random>
#include <string>
#include <vector>

#include "controlled_machine.h"
#include "loader.h"
#include "program_fixture.h"
#include "same_machine.h"

namespace {

using zynt::Tick;

// A few seconds also under the sanitizers.
constexpr int kSteps = 4000;

std::vector<std::string> Files() {
    std::vector<std::string> files;
    for (const char* name : {"worked_example.zy", "relay.zy", "small_deadlock.zy", "fan_out.zy",
                             "exchange_both_ways.zy", "sum_of_inputs.zy"})
        files.push_back(ZYNT_EXAMPLES "/" + std::string(name));
    for (const char* name : {"both_sides_send.zy", "console_command_in_worker.zy",
                             "read_past_input.zy", "writes_then_waits.zy",
                             "cyrillic_lookalike_command.zy", "load_and_translate_warnings.zy"})
        files.push_back(ZYNT_FIXTURES "/" + std::string(name));
    files.push_back(ZYNT_FIXTURES "/no_such_file.zy");
    return files;
}

// What the timeline window's keys do, told the headless way.
void HeadlessKey(zynt::ControlledMachine& ref, Qt::Key key) {
    zynt::RunControl& c = ref.control;
    const Tick now = c.currentTick(), last = c.record().lastTick();
    switch (key) {
        case Qt::Key_Left:
            if (now > 0) c.goToTick(now - 1);
            return;
        case Qt::Key_Right:
            if (now < last) {
                c.goToTick(now + 1);
            } else {
                c.takeNextTick();
            }
            return;
        case Qt::Key_Home:
            c.goToTick(0);
            return;
        case Qt::Key_End:
            c.goToTick(last);
            return;
        default:
            return;
    }
}

void CompareMachines(const zynt::Machine& pm, const zynt::Machine& rm) {
    zynt::ForEachFieldOfBoth(pm, rm, [](std::string_view name, const auto& x, const auto& y) {
        if (QTest::currentTestFailed()) return;
        QVERIFY2(x == y, std::string(name).c_str());
    });
}

void CompareRecords(const zynt::RunControl& pc, const zynt::RunControl& rc) {
    QCOMPARE(pc.record().lastTick(), rc.record().lastTick());
    QCOMPARE(pc.currentTick(), rc.currentTick());
    QCOMPARE(pc.recordReplayable(), rc.recordReplayable());
    QVERIFY(pc.record().transfers() == rc.record().transfers());
    for (int u = 0; u < zynt::kUnits; ++u) QVERIFY(pc.record().runs(u) == rc.record().runs(u));
    QCOMPARE(pc.deadlock().has_value(), rc.deadlock().has_value());
    if (pc.deadlock()) QCOMPARE(pc.deadlock()->tick, rc.deadlock()->tick);
}

}  // namespace

class RandomEventsTest : public QObject {
    Q_OBJECT

private slots:
    void programAgreesWithHeadlessRunControl();
};

void RandomEventsTest::programAgreesWithHeadlessRunControl() {
    const unsigned seed = qEnvironmentVariableIsSet("ZYNT_SEED")
                              ? qEnvironmentVariableIntValue("ZYNT_SEED")
                              : 20261215u;
    qInfo("seed %u, %d events", seed, kSteps);
    std::mt19937 random(seed);
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    const std::vector<std::string> files = Files();

    zynt_test::Program p;
    zynt::ControlledMachine ref;
    p.f.show();
    QTRY_VERIFY(p.windows.programTable.isVisible());
    p.click(p.f.timelineButton);
    p.timer.stop();  // the test delivers the clock's events itself

    int ticks = 0, jumps = 0, loads = 0;
    Tick longest = 0;
    for (int step = 0; step < kSteps; ++step) {
        const int event = pick(100);
        if (event < 5) {  // "Загрузить", with a good or bad file, or cancelled
            const int choice = pick(int(files.size()) + 1);
            const std::optional<std::string> file =
                choice < int(files.size()) ? std::optional(files[choice]) : std::nullopt;
            p.ui.nextFile = file ? std::optional(QString::fromStdString(*file)) : std::nullopt;
            if (ref.control.buttons().load && file)
                loads +=
                    zynt::LoadProgramPath(ref.m, ref.control, *file) == zynt::LoadResult::Loaded;
            p.click(p.f.loadButton);
        } else if (event < 10) {  // "Пуск"
            if (ref.control.buttons().start) ref.control.StartRun();
            p.click(p.f.startButton);
        } else if (event < 16) {  // "Стоп"
            if (ref.control.buttons().stop) ref.control.StopRun();
            p.click(p.f.stopButton);
        } else if (event < 22) {  // "Дальше"
            if (ref.control.buttons().next) ref.control.ContinueRun();
            p.click(p.f.continueButton);
        } else if (event < 26) {  // mode
            const bool step = pick(2) == 1;
            ref.m.RunMode = step ? zynt::RunMode::Step : zynt::RunMode::Auto;
            p.click(step ? p.f.stepMode : p.f.autoMode);
        } else if (event < 28) {  // speed, with the keyboard
            const bool down = pick(2) == 1;
            const int from = p.f.speedList->currentIndex();
            const int to = std::clamp(from + (down ? 1 : -1), 0, 4);
            if (to != from) ref.control.chooseSpeed(to);
            QTest::keyClick(p.f.speedList, down ? Qt::Key_Down : Qt::Key_Up);
        } else if (event < 30) {  // the window buttons
            QToolButton* buttons[] = {p.f.unitStateButton, p.f.programTableButton,
                                      p.f.timelineButton};
            p.click(buttons[pick(3)]);
        } else if (event < 70) {  // a burst of timer events while the timer is on
            for (int burst = 1 + pick(40); burst > 0 && ref.control.timer().enabled(); --burst) {
                ++ticks;
                ref.control.takeTick();
                if (p.control.timer().enabled()) p.windows.onClockTimer();
            }
        } else if (event < 80) {  // a jump to any tick, recorded or not
            const Tick last = ref.control.record().lastTick();
            const Tick t = Tick(pick(int(last) + 2));
            jumps += ref.control.goToTick(t);
            p.timeline.goToTick(t);
        } else {  // the timeline window's keys and buttons
            const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End};
            const Qt::Key key = keys[pick(4)];
            HeadlessKey(ref, key);
            if (key == Qt::Key_Left && pick(2)) {
                p.click(p.timeline.BackButton);
            } else if (key == Qt::Key_Right && pick(2)) {
                p.click(p.timeline.ForwardButton);
            } else {
                QTest::keyClick(&p.timeline, key);
            }
        }
        p.timer.stop();
        longest = std::max(longest, ref.control.record().lastTick());

        CompareMachines(p.m, ref.m);
        QCOMPARE(p.control.timer().enabled(), ref.control.timer().enabled());
        QCOMPARE(p.control.timer().interval(), ref.control.timer().interval());
        QVERIFY(p.control.buttons() == ref.control.buttons());
        const zynt::ButtonStates& b = p.control.buttons();
        QCOMPARE(p.f.loadButton->isEnabled(), b.load);
        QCOMPARE(p.f.startButton->isEnabled(), b.start);
        QCOMPARE(p.f.stopButton->isEnabled(), b.stop);
        QCOMPARE(p.f.continueButton->isEnabled(), b.next);
        QCOMPARE(p.f.clockCounter->text(), QString::number(p.m.ClockCount));
        CompareRecords(p.control, ref.control);
        QCOMPARE(p.ui.boxes.size(), ref.ui.boxes.size());
        if (QTest::currentTestFailed()) {
            qWarning("failed at event %d (seed %u)", step, seed);
            return;
        }
    }
    qInfo("%d ticks, %d jumps, %d loads, %zu boxes, longest record %lld ticks", ticks, jumps, loads,
          ref.ui.boxes.size(), static_cast<long long>(longest));
    // The stream must reach the states it is meant to try.
    QVERIFY(ticks > kSteps / 4 && jumps > kSteps / 200 && loads > kSteps / 200);
}

QTEST_MAIN(RandomEventsTest)
#include "random_events_test.moc"
