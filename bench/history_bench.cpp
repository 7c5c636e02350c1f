#include <benchmark/benchmark.h>

#include <time.h>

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

// The figures at any tick of the million, as after going back to it: a
// search per unit and a walk over the runs of the critical path.
void BM_FiguresAtAnyTick(benchmark::State& state) {
    const LongRecordedRun& run = longRun();
    std::mt19937_64 rng(42);
    std::uniform_int_distribution<Tick> anyTick(0, kRecordedTicks);
    for (auto _ : state) {
        const RunFigures f = run.history.statistics().figuresAt(anyTick(rng), run.history.record());
        benchmark::DoNotOptimize(f.ticks);
    }
}

// What the record notes of each tick of one whole run of a workload: the
// opcodes the tick starts from, what each unit did, and what changed.
struct NotedTick {
    PerUnit<Word> ops;
    PerUnit<Activity> what;
    TickChanges changes;
};

std::vector<NotedTick> TicksOfOneRun(void (*load)(Machine&)) {
    NullUi ui;
    Machine m(ui);
    load(m);
    RunHistory history;
    history.begin(m);
    bool finished = false;
    while (!finished) {
        history.beforeTick(m);
        finished = ClockTick(m);
        history.afterTick(m, finished);
    }
    std::vector<NotedTick> ticks;
    for (Tick t = 1; t <= history.record().lastTick(); ++t) {
        NotedTick& noted = ticks.emplace_back();
        for (int u = 0; u < kUnits; ++u) {
            const UnitRun* run = history.record().at(u, t);
            noted.ops[u] = m.Code[u][run->address];
            noted.what[u] = run->what;
            const UnitRun* before = t > 1 ? history.record().at(u, t - 1) : nullptr;
            const bool sameWhat = before && before->what == run->what;
            noted.changes.slot |= unsigned(!before || before->address != run->address) << u;
            noted.changes.activity |= unsigned(!sameWhat) << u;
            noted.changes.completed |= unsigned(!sameWhat && run->what == Activity::ExchangeDone) << u;
        }
    }
    return ticks;
}

// CPU time of this thread, so that other programs' load counts less.
double SecondsOf(const auto& work) {
    const auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    const double start = now();
    work();
    return now() - start;
}

// The figures' share of a recorded tick: the same number of recorded ticks
// (which keep the figures) and of the figures' upkeep alone, taking turns so
// that both meet the same load; upkeep_percent is the upkeep over the rest
// of the recorded tick.
void statisticsUpkeep(benchmark::State& state, void (*load)(Machine&)) {
    constexpr int kTicks = 200'000;
    NullUi ui;
    Machine m(ui);
    load(m);
    const std::vector<NotedTick> noted = TicksOfOneRun(load);
    RecordedRun recorded(m);
    RunStatistics statistics;
    double recordedSeconds = 0, upkeepSeconds = 0;
    for (auto _ : state) {
        recordedSeconds += SecondsOf([&] {
            for (int i = 0; i < kTicks; ++i) recorded.tickOrRestart();
        });
        upkeepSeconds += SecondsOf([&] {
            std::size_t at = 0;
            statistics.start();
            for (int i = 0; i < kTicks; ++i) {
                statistics.noteTick(noted[at].ops, noted[at].what, noted[at].changes);
                if (++at == noted.size()) {
                    at = 0;
                    statistics.start();
                }
            }
        });
        benchmark::DoNotOptimize(statistics.lastTick());
    }
    const double ticks = static_cast<double>(state.iterations()) * kTicks;
    state.counters["recorded_ns"] = recordedSeconds / ticks * 1e9;
    state.counters["upkeep_ns"] = upkeepSeconds / ticks * 1e9;
    state.counters["upkeep_percent"] = 100 * upkeepSeconds / (recordedSeconds - upkeepSeconds);
}

void BM_StatisticsUpkeepOrdinary(benchmark::State& state) {
    statisticsUpkeep(state, LoadOrdinaryWork);
}
void BM_StatisticsUpkeepExchange(benchmark::State& state) {
    statisticsUpkeep(state, LoadLinkWork);
}

BENCHMARK(BM_GoToAnyTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FiguresAtAnyTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatisticsUpkeepOrdinary)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StatisticsUpkeepExchange)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GoToTickLongestReplay)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zynt
