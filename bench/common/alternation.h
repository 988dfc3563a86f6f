// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_BENCH_ALTERNATION_H
#define QT_RAVLIN_BENCH_ALTERNATION_H

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

// A ratio measured from its two sides run alternately: every iteration of
// the benchmark is one round in which each side runs `batch` times, the side
// that goes first changing from round to round (A B, B A, A B, ...). So both
// sides see the same machine, the same caches and the same warm-up, and
// neither profits from going first. Each repetition reports the counter
// "ratio" (the measured side's time over the baseline's, summed over its
// rounds) with the time of one run of either side in microseconds;
// RatioReporter prints the median ratio with its min-max over repetitions.
//
// A side returns false when it failed; the benchmark then stops with an
// error instead of reporting a ratio.
template <typename Measured, typename Baseline>
void runAlternately(benchmark::State &state, Measured &&measured, Baseline &&baseline, int batch = 1)
{
    using Clock = std::chrono::steady_clock;
    double measuredNs = 0;
    double baselineNs = 0;
    const char *failed = nullptr;
    auto timeSide = [&](auto &side, double &total, const char *failure) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < batch && !failed; ++i) {
            if (!side())
                failed = failure;
        }
        total += double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count());
    };
    bool measuredFirst = false;
    for (auto _ : state) {
        measuredFirst = !measuredFirst;
        if (measuredFirst) {
            timeSide(measured, measuredNs, "the measured side failed");
            timeSide(baseline, baselineNs, "the baseline failed");
        } else {
            timeSide(baseline, baselineNs, "the baseline failed");
            timeSide(measured, measuredNs, "the measured side failed");
        }
        if (failed) {
            state.SkipWithError(failed);
            return;
        }
    }
    const double runs = double(state.iterations()) * batch;
    state.counters["ratio"] = baselineNs > 0 ? measuredNs / baselineNs : 0.0;
    state.counters["ours_us"] = measuredNs / runs / 1000.0;
    state.counters["floor_us"] = baselineNs / runs / 1000.0;
}

// The same with an untimed preparation before each run of a side (building
// the data the side then works on); each side runs once per round.
template <typename PrepareMeasured, typename Measured, typename PrepareBaseline, typename Baseline>
void runAlternatelyPrepared(benchmark::State &state, PrepareMeasured &&prepareMeasured, Measured &&measured,
    PrepareBaseline &&prepareBaseline, Baseline &&baseline)
{
    auto timedMeasured = [&] { return measured(); };
    auto timedBaseline = [&] { return baseline(); };
    using Clock = std::chrono::steady_clock;
    double measuredNs = 0;
    double baselineNs = 0;
    auto timeSide = [&](auto &prepare, auto &side, double &total) {
        prepare();
        const Clock::time_point start = Clock::now();
        const bool ok = side();
        total += double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count());
        return ok;
    };
    bool measuredFirst = false;
    for (auto _ : state) {
        measuredFirst = !measuredFirst;
        bool ok = true;
        if (measuredFirst) {
            ok = timeSide(prepareMeasured, timedMeasured, measuredNs)
                && timeSide(prepareBaseline, timedBaseline, baselineNs);
        } else {
            ok = timeSide(prepareBaseline, timedBaseline, baselineNs)
                && timeSide(prepareMeasured, timedMeasured, measuredNs);
        }
        if (!ok) {
            state.SkipWithError("a side of the ratio failed");
            return;
        }
    }
    const double runs = double(state.iterations());
    state.counters["ratio"] = baselineNs > 0 ? measuredNs / baselineNs : 0.0;
    state.counters["ours_us"] = measuredNs / runs / 1000.0;
    state.counters["floor_us"] = baselineNs / runs / 1000.0;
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
