#ifndef QT_RAVLIN_BENCH_BENCHMAIN_H
#define QT_RAVLIN_BENCH_BENCHMAIN_H

#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

// main() of a widget benchmark: a QApplication on the offscreen platform
// (unless the environment names another one), then every registered benchmark.
#define QT_RAVLIN_WIDGET_BENCHMARK_MAIN()                                                                              \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                            \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                                   \
        QApplication app(argc, argv);                                                                                  \
        benchmark::Initialize(&argc, argv);                                                                            \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))                                                        \
            return 1;                                                                                                  \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
        benchmark::Shutdown();                                                                                         \
        return 0;                                                                                                      \
    }

#endif
