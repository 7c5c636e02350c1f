// The two machine windows under load, drawn offscreen: one clock tick with
// every refresh, and a million-line program file loaded into the shown grid.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "loader.h"
#include "program_table_window.h"
#include "repeated_timing.h"
#include "unit_state_window.h"
#include "workloads.h"

namespace {

namespace fs = std::filesystem;

// Passes the machine's refreshes to the windows, as the application's UI does.
class WindowsBenchUi : public zynt::MachineUi {
public:
    void ShowUnit(int u) override { units->ShowUnit(u); }
    void markCell(int column, int row) override { programs->markCell(column, row); }
    void showBox(zynt::BoxKind, const std::string&) override { ++boxes; }

    UnitStateWindow* units = nullptr;
    ProgramTableWindow* programs = nullptr;
    int boxes = 0;
};

// The machine and both windows, shown as after start-up.
struct Shown {
    Shown() {
        ui.units = &units;
        ui.programs = &programs;
        units.show();
        programs.show();
        QCoreApplication::processEvents();
    }

    WindowsBenchUi ui;
    zynt::Machine m{ui};
    ProgramTableWindow programs{m};
    UnitStateWindow units{m, programs};
    zynt::NullTimerBackend backend;
    zynt::RunControl control{m, backend};
};

enum class Work { Ordinary, Links };

Shown& ShownWith(Work work) {
    auto make = [](void (*load)(zynt::Machine&)) {
        auto* shown = new Shown;  // lives to the end, as the windows do
        load(shown->m);
        shown->programs.tableChanged();
        return shown;
    };
    static Shown* ordinary = make(zynt::LoadOrdinaryWork);
    static Shown* links = make(zynt::LoadLinkWork);
    switch (work) {
        case Work::Ordinary:
            return *ordinary;
        case Work::Links:
            return *links;
    }
    return *ordinary;
}

// Every repetition is one tick, so the median of the repetitions is the
// median tick. With paint, the tick also runs the event loop that repaints
// what changed.
void TickWithWindowsShown(benchmark::State& state, Work work, bool paint) {
    Shown& shown = ShownWith(work);
    for (auto _ : state) {
        zynt::TickOrRestart(shown.m);
        shown.units.refreshLive();
        if (paint) QCoreApplication::processEvents();
    }
}

fs::path WriteMillionLines() {
    const fs::path path = fs::temp_directory_path() / "zynt_windows_bench.zy";
    std::ofstream out(path, std::ios::binary);
    out << ">P0\r\n";
    for (int i = 0; i < 1'000'000; ++i) out << (i % 2 ? "1\r\n" : "M+\r\n");
    return path;
}

void LoadMillionLines(benchmark::State& state) {
    const fs::path path = WriteMillionLines();
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<Shown>();
        state.ResumeTiming();

        zynt::LoadProgramPath(shown->m, shown->control, path.string());
        shown->programs.tableChanged();
        shown->programs.refreshFileName();
        shown->units.refreshLive();
        QCoreApplication::processEvents();
        state.PauseTiming();
        state.counters["grid_rows"] = shown->programs.programGrid->model()->rowCount();
        shown.reset();
        state.ResumeTiming();
    }
    fs::remove(path);
}

// In the grid of a million rows: mark a far cell, scroll the user's way to
// it, and repaint.
void MarkAndScrollMillionRows(benchmark::State& state) {
    static Shown* shown = [] {
        const fs::path path = WriteMillionLines();
        auto* s = new Shown;
        zynt::LoadProgramFile(s->m, path.string());
        s->programs.tableChanged();
        fs::remove(path);
        return s;
    }();
    ProgramTableWindow& programs = shown->programs;
    QScrollBar& scroll = *programs.programGrid->verticalScrollBar();
    int row = 1;
    for (auto _ : state) {
        row = (row * 7919 + 104729) % 1'000'000 + 1;
        programs.markCell(1 + row % 10, row);
        scroll.setValue(row - 1);
        QCoreApplication::processEvents();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zynt::RegisterRepeated("Tick/ordinary/refresh", 3000, TickWithWindowsShown, Work::Ordinary,
                           false);
    zynt::RegisterRepeated("Tick/ordinary/refresh+paint", 3000, TickWithWindowsShown,
                           Work::Ordinary, true);
    zynt::RegisterRepeated("Tick/links/refresh", 3000, TickWithWindowsShown, Work::Links, false);
    zynt::RegisterRepeated("Tick/links/refresh+paint", 3000, TickWithWindowsShown, Work::Links,
                           true);
    benchmark::RegisterBenchmark("LoadMillionLinesIntoShownGrid", LoadMillionLines)
        ->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
    zynt::RegisterRepeated("MarkAndScrollMillionRows", 300, MarkAndScrollMillionRows);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
