#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "loader.h"
#include "translate.h"

namespace {

namespace fs = std::filesystem;

fs::path makeFile(const std::string& name, const std::string& header, int lines) {
    const fs::path path = fs::temp_directory_path() / name;
    std::ofstream out(path, std::ios::binary);
    out << header;
    for (int i = 0; i < lines; ++i) out << (i % 2 ? "1\r\n" : "M+\r\n");
    return path;
}

long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void loadAndTranslate(benchmark::State& state, const std::string& header, int lines) {
    const fs::path path = makeFile("zynt_bench_load.zy", header, static_cast<int>(lines));
    for (auto _ : state) {
        zynt::NullUi ui;
        zynt::Machine m(ui);
        zynt::LoadProgramFile(m, path.string());
        zynt::Translate(m);
        benchmark::DoNotOptimize(m.ProgramTable.rowCount());
    }
    state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
    state.counters["peak_rss_MB"] = static_cast<double>(peakRssKb()) / 1e3;
    fs::remove(path);
}

void BM_LoadMillionLinesForHub(benchmark::State& state) {
    loadAndTranslate(state, "", 1'000'000);
}
void BM_LoadHundredThousandLinesForAllUnits(benchmark::State& state) {
    loadAndTranslate(state, ">P09\r\n", 100'000);
}

// The larger file first, so that the peak it reports is its own.
BENCHMARK(BM_LoadMillionLinesForHub)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadHundredThousandLinesForAllUnits)->Unit(benchmark::kMillisecond);

}  // namespace
