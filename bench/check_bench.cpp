// "Проверить" on a 250-command program and 20 cases, as a face runs it: every
// case on a fresh machine, the rows the window shows.
#include <benchmark/benchmark.h>

#include <string>

#include "clock_timer.h"
#include "link_round_program.h"
#include "loader.h"
#include "task_check.h"

namespace zynt {
namespace {

// Ten columns of 250 accumulator and memory commands each.
std::string FullTable() {
    static const char* const cycle[] = {"1", "2", "M+", "MW", "1", "MR", "m+", "0", "M0", "2", "1"};
    std::string text;
    for (int u = 0; u < kUnits; ++u) {
        text += ">P" + std::to_string(u) + "\n";
        for (int j = 0; j < kMaxCommands; ++j) text += std::string(cycle[(u + j) % 11]) + "\n";
    }
    return text;
}

std::string TwentyCases() {
    std::string cases = "# Двадцать случаев.\nтакты: 500\n";
    for (int i = 0; i < 20; ++i)
        cases += "случай " + std::to_string(i) + ": " + std::to_string(i * 7 - 50) + " -> " +
                 std::to_string(i * 7 - 50 + 117) + "\n";
    return cases;
}

void CheckTwentyCases(benchmark::State& state, const std::string& program) {
    GradingUi ui;
    Machine m(ui);
    NullTimerBackend backend;
    RunControl control(m, backend);
    LoadProgramText(m, control, program, "bench.zy");
    const CasesFile task = ReadTask(TwentyCases());
    for (auto _ : state) {
        const TaskCheck check = CheckTask(m, task);
        benchmark::DoNotOptimize(check.passed);
        if (!check.error.empty() || check.rows.size() != 20) state.SkipWithError("no check");
    }
}

void BM_CheckLinkProgram(benchmark::State& state) {
    CheckTwentyCases(state, LinkRoundProgram());
}
BENCHMARK(BM_CheckLinkProgram)->Unit(benchmark::kMillisecond);

void BM_CheckFullTable(benchmark::State& state) {
    CheckTwentyCases(state, FullTable());
}
BENCHMARK(BM_CheckFullTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zynt
