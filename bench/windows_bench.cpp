// The two machine windows under load, drawn offscreen: one clock tick with
// every refresh, and a million-line program file loaded into the shown grid.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "loader.h"
#include "p0.h"
#include "showprog.h"
#include "workloads.h"

namespace {

namespace fs = std::filesystem;

// Passes the machine's refreshes to the windows, as the application's UI does.
class WindowsBenchUi : public zynt::MachineUi {
public:
    void ShowUnit(int u) override { units->ShowUnit(u); }
    void markCell(int column, int row) override { programs->markCell(column, row); }
    void showBox(zynt::BoxKind, const std::string&) override { ++boxes; }
    void stopTimer() override {}
    std::optional<std::string> chooseFile(const std::string&) override { return file; }

    TForm_p0* units = nullptr;
    TForm2* programs = nullptr;
    std::string file;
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
    TForm2 programs{m};
    TForm_p0 units{m, programs};
    zynt::NullTimerBackend backend;
    zynt::RunControl control{m, backend};
};

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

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
        shown->ui.file = path.string();
        state.ResumeTiming();

        zynt::LoadProgram(shown->m, shown->control);
        shown->programs.tableChanged();
        shown->programs.refreshFileName();
        shown->units.refreshLive();
        QCoreApplication::processEvents();
        state.PauseTiming();
        state.counters["grid_rows"] = shown->programs.prog->model()->rowCount();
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
    TForm2& programs = shown->programs;
    QScrollBar& scroll = *programs.prog->verticalScrollBar();
    int row = 1;
    for (auto _ : state) {
        row = (row * 7919 + 104729) % 1'000'000 + 1;
        programs.markCell(1 + row % 10, row);
        scroll.setValue(row - 1);
        QCoreApplication::processEvents();
    }
}

double P90(const std::vector<double>& v) {
    return Percentile(v, 0.9);
}
double Max(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

void RegisterTick(const char* name, Work work, bool paint) {
    benchmark::RegisterBenchmark(name, TickWithWindowsShown, work, paint)
        ->Iterations(1)
        ->Repetitions(3000)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("p90", P90)
        ->ComputeStatistics("max", Max)
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterTick("Tick/ordinary/refresh", Work::Ordinary, false);
    RegisterTick("Tick/ordinary/refresh+paint", Work::Ordinary, true);
    RegisterTick("Tick/links/refresh", Work::Links, false);
    RegisterTick("Tick/links/refresh+paint", Work::Links, true);
    benchmark::RegisterBenchmark("LoadMillionLinesIntoShownGrid", LoadMillionLines)
        ->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MarkAndScrollMillionRows", MarkAndScrollMillionRows)
        ->Iterations(1)
        ->Repetitions(300)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("p90", P90)
        ->ComputeStatistics("max", Max)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
