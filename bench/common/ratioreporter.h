// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_BENCH_RATIOREPORTER_H
#define QT_RAVLIN_BENCH_RATIOREPORTER_H

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Console output as usual, and for every benchmark (by its full name, with
// its arguments) the median, min and max of each counter over its
// repetitions: the ratios of runAlternately() (alternation.h) among them.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    struct Spread
    {
        double median = 0;
        double min = 0;
        double max = 0;
        int seen = 0;
    };

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.error_occurred)
                continue;
            for (const auto &counter : run.counters) {
                Spread &spread = m_counters[nameOf(run) + "|" + counter.first];
                store(spread, run.aggregate_name, counter.second.value);
            }
        }
    }

    // "what: 1.023x (0.998-1.051), ours 12.3 us, floor 12 us  (target ...)": the
    // median ratio over the repetitions, its min-max, and the median time of one
    // run of each side.
    void printRatio(const char *what, const std::string &benchmark, const char *target = "")
    {
        const auto ratio = m_counters.find(benchmark + "|ratio");
        if (ratio == m_counters.end() || ratio->second.seen < 3) {
            std::printf("%s: not measured\n", what);
            std::fflush(stdout);
            return;
        }
        const Spread &r = ratio->second;
        std::printf("%s: %.3fx (%.3f-%.3f)", what, r.median, r.min, r.max);
        const auto ours = m_counters.find(benchmark + "|ours_us");
        const auto floor = m_counters.find(benchmark + "|floor_us");
        if (ours != m_counters.end() && floor != m_counters.end())
            std::printf(
                ", ours %s, floor %s", format(ours->second.median).c_str(), format(floor->second.median).c_str());
        std::printf("%s%s\n", *target ? "  " : "", target);
        std::fflush(stdout);
    }

    // The median of a counter over the repetitions, or a negative value.
    double median(const std::string &benchmark, const std::string &counter) const
    {
        const auto found = m_counters.find(benchmark + "|" + counter);
        return found == m_counters.end() ? -1.0 : found->second.median;
    }

    double maximum(const std::string &benchmark, const std::string &counter) const
    {
        const auto found = m_counters.find(benchmark + "|" + counter);
        return found == m_counters.end() ? -1.0 : found->second.max;
    }

private:
    // The function name and its arguments, without the run's settings.
    static std::string nameOf(const Run &run)
    {
        const std::string &args = run.run_name.args;
        return run.run_name.function_name + (args.empty() ? std::string() : "/" + args);
    }

    static void store(Spread &spread, const std::string &aggregate, double value)
    {
        if (aggregate == "median")
            spread.median = value, ++spread.seen;
        else if (aggregate == "min")
            spread.min = value, ++spread.seen;
        else if (aggregate == "max")
            spread.max = value, ++spread.seen;
    }

    static std::string format(double us)
    {
        char text[32];
        if (us >= 1000.0)
            std::snprintf(text, sizeof text, "%.3g ms", us / 1000.0);
        else
            std::snprintf(text, sizeof text, "%.3g us", us);
        return text;
    }

    std::map<std::string, Spread> m_counters;
};

// Runs the registered benchmarks, as the command line selects them, with a
// RatioReporter, then hands the reporter to print; returns main()'s exit code.
template <typename Print> int runBenchmarksWithRatios(int &argc, char **argv, Print &&print)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print(reporter);
    benchmark::Shutdown();
    return 0;
}

#endif
