// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_BENCH_BENCHMAIN_H
#define QT_RAVLIN_BENCH_BENCHMAIN_H

#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include "ratioreporter.h"

// The scale factor of the screen a widget benchmark runs on: 1 unless the
// binary is built with QT_RAVLIN_BENCH_SCALE_FACTOR (a string such as "2").
#ifdef QT_RAVLIN_BENCH_SCALE_FACTOR
#define QT_RAVLIN_BENCH_SET_SCALE_FACTOR() qputenv("QT_SCALE_FACTOR", QT_RAVLIN_BENCH_SCALE_FACTOR)
#else
#define QT_RAVLIN_BENCH_SET_SCALE_FACTOR()
#endif

// The device pixel ratio the widgets of the benchmark are painted at.
inline qreal benchPixelRatio()
{
    return qApp->devicePixelRatio();
}

// main() of a widget benchmark: a QApplication on the offscreen platform
// (unless the environment names another one), registerAll() to register the
// benchmarks, then every selected one with a RatioReporter, handed to
// printRatios(reporter) at the end.
#define QT_RAVLIN_WIDGET_BENCHMARK_MAIN(registerAll, printRatios)                                                     \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                            \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                                   \
        QT_RAVLIN_BENCH_SET_SCALE_FACTOR();                                                                            \
        QApplication app(argc, argv);                                                                                  \
        registerAll();                                                                                                 \
        return runBenchmarksWithRatios(argc, argv, printRatios);                                                       \
    }

#endif
