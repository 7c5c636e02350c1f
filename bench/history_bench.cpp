#include <benchmark/benchmark.h>

#include <random>

#include "run_history.h"
#include "workloads.h"

namespace zynt {
namespace {

constexpr Tick kRecordedTicks = 1'000'000;

// Every unit busy for a few hundred ticks, then ПУ0 sends to the others in
// turn; its last receive is never answered, so the run stands still for the
// rest of its million ticks.
struct LongRecordedRun {
    NullUi ui;
    Machine m{ui};
    RunHistory history;
    Tick still = 0;

    LongRecordedRun() {
        std::vector<std::vector<std::string>> columns(kUnits);
        for (int u = 0; u < kUnits; ++u) {
            for (int j = 0; j < (u == 0 ? 5 : 100); ++j) columns[u].push_back(j % 3 ? "1" : "2");
        }
        for (int j = 0; j < 200; ++j) {
            columns[0].push_back("O" + std::to_string(1 + j % 9));
            columns[1 + j % 9].push_back("A");
        }
        columns[0].push_back("I9");
        for (int u = 0; u < kUnits; ++u) FillColumn(m, u, columns[u]);
        Translate(m);
        history.begin(m);
        for (Tick t = 0; t < kRecordedTicks; ++t) {
            history.beforeTick(m);
            m.ClockCount = WrapAdd(m.ClockCount, 1);
            history.afterTick(m, ClockTick(m));
        }
        still = history.deadlock() ? history.deadlock()->tick : 0;
    }
};

const LongRecordedRun& longRun() {
    static LongRecordedRun* run = new LongRecordedRun;
    return *run;
}

// Any tick of the million, drawn at random.
void BM_GoToAnyTick(benchmark::State& state) {
    LongRecordedRun& run = const_cast<LongRecordedRun&>(longRun());
    std::mt19937_64 rng(42);
    std::uniform_int_distribution<Tick> anyTick(0, kRecordedTicks);
    for (auto _ : state) run.history.goTo(run.m, anyTick(rng));
    state.counters["still_from"] = static_cast<double>(run.still);
}

// The dearest ticks: just before a checkpoint, before the run stood still,
// where the longest replay is needed.
void BM_GoToTickLongestReplay(benchmark::State& state) {
    LongRecordedRun& run = const_cast<LongRecordedRun&>(longRun());
    std::mt19937_64 rng(42);
    const Tick checkpoints = run.still / RunHistory::kCheckpointEvery;
    std::uniform_int_distribution<Tick> anyCheckpoint(1, checkpoints);
    for (auto _ : state) {
        run.history.goTo(run.m, anyCheckpoint(rng) * RunHistory::kCheckpointEvery - 1);
    }
    state.counters["still_from"] = static_cast<double>(run.still);
    state.counters["record_bytes"] = static_cast<double>(run.history.bytesUsed());
}

BENCHMARK(BM_GoToAnyTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GoToTickLongestReplay)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zynt
