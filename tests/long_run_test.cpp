// A deadlocked program left running at the fastest speed with all three
// windows shown: memory stays flat, the clock count is exact and later ticks
// cost no more than early ones.

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <optional>

#include "window_set.h"

namespace {

// Answers every box at once, counting them, so that nothing waits.
class NoBoxUi : public zynt::WindowsUi {
public:
    int boxes = 0;

protected:
    void execBox(QMessageBox&) override { ++boxes; }
    std::optional<FileChoice> execFileDialog(const QStringList& filters,
                                             const FileChoice&) override {
        return FileChoice{path, filters.value(0)};
    }

public:
    QString path;
};

// Read from /proc, so only where there is one, as on Linux.
std::optional<long> ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return std::nullopt;
    return resident * 4;
}

#ifdef ZYNT_SANITIZED
constexpr int kTicks = 100'000;  // the sanitizers make each tick several times dearer
#else
constexpr int kTicks = 1'000'000;
#endif
constexpr int kPaintEvery = 1000;

}  // namespace

class LongRunTest : public QObject {
    Q_OBJECT

private slots:
    void deadlockRunsFlatAndExact();
};

void LongRunTest::deadlockRunsFlatAndExact() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deadlock.zy"));
    // ПУ0 and ПУ2 both send on link 2; ПУ5 waits for ПУ0, which never sends to it.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(">P0\n1\nO2\n>P2\n2\nO\n>P5\nI\n");
    file.close();

    NoBoxUi ui;
    ui.path = path;
    zynt::QtTimerBackend timer;
    zynt::Machine m{ui};
    zynt::RunControl control{m, timer};
    zynt::WindowSet windows{m, control, ui, timer};
    windows.controlPanel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows.controlPanel));
    QTRY_VERIFY(windows.unitState.isVisible() && windows.programTable.isVisible());

    QTest::mouseClick(windows.controlPanel.loadButton, Qt::LeftButton);
    QTest::keyClick(windows.controlPanel.speedList, Qt::Key_Home);  // "очень быстро"
    QCOMPARE(control.timer().interval(), 10);
    QTest::mouseClick(windows.controlPanel.startButton, Qt::LeftButton);
    QVERIFY(timer.isActive());
    timer.stop();  // the test delivers the timer's events itself, as fast as it can

    std::optional<long> firstKb;
    qint64 firstNs = 0;
    QElapsedTimer clock;
    clock.start();
    for (int tick = 1; tick <= kTicks; ++tick) {
        control.takeTick();  // what each timer event does
        ui.syncAll();
        if (tick % kPaintEvery == 0) QCoreApplication::processEvents();
        if (tick == kTicks / 10) {
            firstNs = clock.nsecsElapsed();
            firstKb = ResidentKb();
        }
    }
    const qint64 lastNs = clock.nsecsElapsed() - firstNs * 9;
    const std::optional<long> lastKb = ResidentKb();

    QCOMPARE(m.ClockCount, kTicks);
    QCOMPARE(windows.controlPanel.clockCounter->text(), QString::number(kTicks));
    QVERIFY(!control.timer().enabled());  // paused at the still tick
    QCOMPARE(ui.boxes, 1);                // and explained, once
    QVERIFY(m.OutLight0[2] && m.OutLight[2]);
    QCOMPARE(m.TickCount[5], kTicks);
    QCOMPARE(m.CommandCount[5], 0);
    qInfo("%.2f us per tick", clock.nsecsElapsed() / 1e3 / kTicks);
    if (firstKb && lastKb) {
        qInfo("resident after %d ticks: %ld KB, after %d: %ld KB", kTicks / 10, *firstKb, kTicks,
              *lastKb);
#ifndef ZYNT_SANITIZED
        // AddressSanitizer holds freed memory back for a while, so only a plain build can tell.
        QVERIFY2(*lastKb - *firstKb < 4096, "memory grows with the tick count");
#endif
    } else {
        qInfo("memory not checked: the resident size comes from /proc, which this system lacks");
    }
    // The other nine tenths may cost at most a little more per tick than the first tenth.
    QVERIFY2(lastNs < firstNs * 9 * 3, "ticks get slower as the count grows");
}

QTEST_MAIN(LongRunTest)
#include "long_run_test.moc"
