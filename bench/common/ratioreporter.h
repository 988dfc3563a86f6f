// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_BENCH_RATIOREPORTER_H
#define QT_RAVLIN_BENCH_RATIOREPORTER_H

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Console output as usual, and the medians kept for the ratios.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> medians;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.aggregate_name == "median" && !run.error_occurred)
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    void printRatio(const char *what, const std::string &measured, const std::string &baseline, const char *target)
    {
        const auto m = medians.find(measured);
        const auto b = medians.find(baseline);
        if (m == medians.end() || b == medians.end() || b->second <= 0) {
            std::printf("%s: not measured\n", what);
            return;
        }
        std::printf("%s: %.3fx (median %s / median %s)%s\n", what, m->second / b->second, measured.c_str(),
            baseline.c_str(), target);
    }
};

#endif
