// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_BENCH_ALTERNATION_H
#define QT_RAVLIN_BENCH_ALTERNATION_H

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace AlternationDetail {

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The rounds of both sides, each side prepared (untimed) and then timed.
template <typename PrepareMeasured, typename Measured, typename PrepareBaseline, typename Baseline>
void run(benchmark::State &state, PrepareMeasured &prepareMeasured, Measured &measured,
    PrepareBaseline &prepareBaseline, Baseline &baseline, int batch)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> measuredNs;
    std::vector<double> baselineNs;
    std::vector<double> ratios;
    const char *failed = nullptr;
    auto timeSide = [&](auto &prepare, auto &side, const char *failure) {
        prepare();
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < batch && !failed; ++i) {
            if (!side())
                failed = failure;
        }
        return double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count());
    };
    bool measuredFirst = false;
    for (auto _ : state) {
        measuredFirst = !measuredFirst;
        double m = 0;
        double b = 0;
        if (measuredFirst) {
            m = timeSide(prepareMeasured, measured, "the measured side failed");
            b = timeSide(prepareBaseline, baseline, "the baseline failed");
        } else {
            b = timeSide(prepareBaseline, baseline, "the baseline failed");
            m = timeSide(prepareMeasured, measured, "the measured side failed");
        }
        if (failed) {
            state.SkipWithError(failed);
            return;
        }
        measuredNs.push_back(m / batch);
        baselineNs.push_back(b / batch);
        ratios.push_back(b > 0 ? m / b : 0.0);
    }
    state.counters["ratio"] = median(ratios);
    state.counters["ours_us"] = median(measuredNs) / 1000.0;
    state.counters["floor_us"] = median(baselineNs) / 1000.0;
}

} // namespace AlternationDetail

// A ratio measured from its two sides run alternately: every iteration of
// the benchmark is one round in which each side runs `batch` times, the side
// that goes first changing from round to round (A B, B A, A B, ...). So both
// sides see the same machine, the same caches and the same warm-up, and
// neither profits from going first. Each repetition reports the counter
// "ratio", the median over its rounds of the measured side's time over the
// baseline's in the same round (neighbours in time, so a burst of load on
// the machine touches both or is left out), and the median time of one run
// of either side in microseconds; RatioReporter prints the median ratio with
// its min-max over repetitions.
//
// A side returns false when it failed; the benchmark then stops with an
// error instead of reporting a ratio.
template <typename Measured, typename Baseline>
void runAlternately(benchmark::State &state, Measured &&measured, Baseline &&baseline, int batch = 1)
{
    auto nothing = [] {};
    AlternationDetail::run(state, nothing, measured, nothing, baseline, batch);
}

// The same with an untimed preparation before each run of a side (building
// the data the side then works on); each side runs once per round.
template <typename PrepareMeasured, typename Measured, typename PrepareBaseline, typename Baseline>
void runAlternatelyPrepared(benchmark::State &state, PrepareMeasured &&prepareMeasured, Measured &&measured,
    PrepareBaseline &&prepareBaseline, Baseline &&baseline)
{
    AlternationDetail::run(state, prepareMeasured, measured, prepareBaseline, baseline, 1);
}

inline double benchMinimum(const std::vector<double> &values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

inline double benchMaximum(const std::vector<double> &values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

// Repetitions with the statistics RatioReporter reads: median, min and max.
inline benchmark::internal::Benchmark *alternatingRatio(benchmark::internal::Benchmark *b, int repetitions = 9)
{
    return b->UseRealTime()
        ->Repetitions(repetitions)
        ->ComputeStatistics("min", benchMinimum)
        ->ComputeStatistics("max", benchMaximum)
        ->ReportAggregatesOnly(true);
}

#endif
