#include <benchmark/benchmark.h>

#include "workloads.h"

namespace zynt {
namespace {

void runTicks(benchmark::State& state, void (*load)(Machine&)) {
    NullUi ui;
    Machine m(ui);
    load(m);
    if (!m.ErrorText.empty()) {
        state.SkipWithError(m.ErrorText.c_str());
        return;
    }
    for (auto _ : state) TickOrRestart(m);
    benchmark::DoNotOptimize(m.Acc);
    state.counters["ticks"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ClockTickOrdinary(benchmark::State& state) {
    runTicks(state, LoadOrdinaryWork);
}
void BM_ClockTickExchange(benchmark::State& state) {
    runTicks(state, LoadLinkWork);
}

BENCHMARK(BM_ClockTickOrdinary);
BENCHMARK(BM_ClockTickExchange);

}  // namespace
}  // namespace zynt
