// All four windows shown offscreen, the timeline among them: one clock tick
// at the fastest speed with the record, every window's refresh and the
// timeline's repaint, on a short run and after a million recorded ticks; and
// a jump to a random tick of that million with every window following.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <memory>
#include <random>
#include <vector>

#include "repeated_timing.h"
#include "timeline_canvas.h"
#include "window_set.h"

namespace {

// Boxes are answered at once, the open dialog with the file to load.
class BenchUi : public zynt::WindowsUi {
public:
    QString file;

protected:
    void execBox(QMessageBox&) override {}
    std::optional<FileChoice> execFileDialog(const QStringList& filters,
                                             const FileChoice&) override {
        return FileChoice{file, filters.value(0)};
    }
};

// The program with all four windows shown and a file loaded.
struct Program {
    explicit Program(const char* example) {
        ui.file = QStringLiteral(ZYNT_EXAMPLES "/") + QString::fromLatin1(example);
        windows.controlPanel.show();
        while (!windows.programTable.isVisible()) QCoreApplication::processEvents();
        windows.controlPanel.timelineButton->click();
        windows.controlPanel.loadButton->click();
        windows.controlPanel.speedList->setCurrentIndex(0);
        control.chooseSpeed(0);  // "очень быстро"
        start();
    }
    void start() {
        windows.controlPanel.startButton->click();
        timer.stop();  // the benchmark delivers the clock's events itself
        QCoreApplication::processEvents();
    }
    // One event of the clock timer and the repaint that follows it.
    void tick() {
        windows.onClockTimer();
        QCoreApplication::processEvents();
    }

    BenchUi ui;
    zynt::QtTimerBackend timer;
    zynt::Machine m{ui};
    zynt::RunControl control{m, timer};
    zynt::WindowSet windows{m, control, ui, timer};
};

// The relay through all nine units, started afresh whenever it ends.
void TickShortRun(benchmark::State& state, bool timelineShown) {
    static Program* program = new Program("relay.zy");  // lives to the end, as the windows do
    program->windows.timeline.setVisible(timelineShown);
    for (auto _ : state) {
        program->tick();
        if (!program->control.timer().enabled()) {
            state.PauseTiming();
            program->start();
            state.ResumeTiming();
        }
    }
    state.counters["recorded"] = double(program->control.record().lastTick());
}

constexpr zynt::Tick kLong = 1'000'000;

// ПУ0 waits for ПУ1, which has finished: the run goes on for ever.
Program& MillionTicks() {
    static Program* program = [] {
        auto* p = new Program("small_deadlock.zy");
        for (zynt::Tick t = 0; t < kLong; ++t) {
            p->windows.onClockTimer();
            if (t % 10'000 == 0) QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        return p;
    }();
    return *program;
}

void TickAfterMillion(benchmark::State& state) {
    Program& program = MillionTicks();
    if (program.control.timer().enabled() == false) program.start();
    for (auto _ : state) program.tick();
    state.counters["recorded"] = double(program.control.record().lastTick());
}

void JumpInMillion(benchmark::State& state) {
    Program& program = MillionTicks();
    if (program.control.timer().enabled()) {
        program.windows.controlPanel.stopButton->click();  // "Стоп": jumps need the clock off
        QCoreApplication::processEvents();
    }
    std::mt19937_64 random(7);
    const zynt::Tick last = program.control.record().lastTick();
    for (auto _ : state) {
        program.windows.timeline.goToTick(zynt::Tick(random() % std::uint64_t(last + 1)));
        QCoreApplication::processEvents();
    }
    state.counters["recorded"] = double(last);
}

// The timeline's own work on the relay's finished picture: the layout alone,
// and a repaint of the whole visible picture (what a scroll or a jump costs).
void TimelineParts(benchmark::State& state, int part) {
    static Program* program = [] {
        auto* p = new Program("relay.zy");
        while (p->control.timer().enabled()) p->tick();
        return p;
    }();
    TimelineWindow& w = program->windows.timeline;
    w.show();
    for (auto _ : state) {
        if (part == 0) benchmark::DoNotOptimize(w.visiblePicture());
        if (part == 1) w.Canvas->repaint();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zynt::RegisterRepeated("Timeline/layout", 300, TimelineParts, 0);
    zynt::RegisterRepeated("Timeline/whole canvas repaint", 300, TimelineParts, 1);
    zynt::RegisterRepeated("Tick/three windows, timeline hidden/short run", 3000, TickShortRun,
                           false);
    zynt::RegisterRepeated("Tick/four windows/short run", 3000, TickShortRun, true);
    zynt::RegisterRepeated("Tick/four windows/after 1000000 recorded ticks", 3000,
                           TickAfterMillion);
    zynt::RegisterRepeated("Jump/four windows/any of 1000000 ticks", 300, JumpInMillion);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
