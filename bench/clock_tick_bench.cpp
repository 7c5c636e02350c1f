#include <benchmark/benchmark.h>

#include "workloads.h"

namespace zynt {
namespace {

// Ticks per second on a workload, alone or with the run record kept around
// each tick, as run control keeps it.
void runTicks(benchmark::State& state, void (*load)(Machine&), bool recorded) {
    NullUi ui;
    Machine m(ui);
    load(m);
    if (!m.ErrorText.empty()) {
        state.SkipWithError(m.ErrorText.c_str());
        return;
    }
    if (recorded) {
        RecordedRun run(m);
        for (auto _ : state) run.tickOrRestart();
    } else {
        for (auto _ : state) TickOrRestart(m);
    }
    benchmark::DoNotOptimize(m.Acc);
    state.counters["ticks"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ClockTickOrdinary(benchmark::State& state) {
    runTicks(state, LoadOrdinaryWork, false);
}
void BM_ClockTickExchange(benchmark::State& state) {
    runTicks(state, LoadLinkWork, false);
}
void BM_ClockTickRecordedOrdinary(benchmark::State& state) {
    runTicks(state, LoadOrdinaryWork, true);
}
void BM_ClockTickRecordedExchange(benchmark::State& state) {
    runTicks(state, LoadLinkWork, true);
}

BENCHMARK(BM_ClockTickOrdinary);
BENCHMARK(BM_ClockTickExchange);
BENCHMARK(BM_ClockTickRecordedOrdinary);
BENCHMARK(BM_ClockTickRecordedExchange);

}  // namespace
}  // namespace zynt
