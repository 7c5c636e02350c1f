#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace zynt {

inline double P90(const std::vector<double>& v) {
    std::vector<double> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    return sorted[static_cast<std::size_t>(0.9 * static_cast<double>(sorted.size() - 1))];
}

inline double Max(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

// Times each call on its own, so that the slow ones a window may take now and
// then show in p90 and max instead of vanishing in a mean.
template <typename Run, typename... Args>
void RegisterRepeated(const char* name, int repetitions, Run run, Args... args) {
    benchmark::RegisterBenchmark(name, run, args...)
        ->Iterations(1)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("p90", P90)
        ->ComputeStatistics("max", Max)
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace zynt
