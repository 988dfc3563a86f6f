// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// Costs of the undo manager, each against a baseline measured in the same run:
// - event delivery with the manager's application-wide filter installed,
//   against delivery without it;
// - trimming a long history to the undo limit in one refresh, per removed
//   step, against one plain removeFirstCmd() call.
#include <qt_ravlin_core/qtundocommand.h>
#include <qt_ravlin_core/qtundostack.h>
#include <qt_ravlin_gui/comundomanager.h>

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int eventsPerIteration = 10000;
constexpr int historyLength = 100000;
constexpr unsigned int trimmedLimit = 10;
constexpr int removedSteps = historyLength - static_cast<int>(trimmedLimit);

// The cheapest deliveries there are (a timer event to a plain object) and
// an ordinary one for a widget (a mouse move over it), so that the filter's
// share shows at its largest and as an application sees it.
enum class Receiver { Object, Widget };

void deliverEvents(benchmark::State &state, Receiver kind)
{
    QObject object;
    QWidget widget;
    widget.resize(100, 100);
    QTimerEvent timer(1);
    // With a global position: the one constructor that Qt 5 and Qt 6 share.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QObject *const receiver = kind == Receiver::Object ? &object : static_cast<QObject *>(&widget);
    QEvent *const event = kind == Receiver::Object ? static_cast<QEvent *>(&timer) : &move;
    for (auto _ : state) {
        for (int i = 0; i < eventsPerIteration; ++i)
            QCoreApplication::sendEvent(receiver, event);
    }
    state.SetItemsProcessed(state.iterations() * eventsPerIteration);
}

// Qt's own cost of one application-wide filter, with nothing inside it.
class EmptyFilter : public QObject
{
    Q_OBJECT

public:
    bool eventFilter(QObject *, QEvent *) override { return false; }
};

void BM_EventsWithoutManager(benchmark::State &state)
{
    deliverEvents(state, static_cast<Receiver>(state.range(0)));
}

void BM_EventsWithEmptyFilter(benchmark::State &state)
{
    EmptyFilter filter;
    QCoreApplication::instance()->installEventFilter(&filter);
    deliverEvents(state, static_cast<Receiver>(state.range(0)));
}

void BM_EventsWithManager(benchmark::State &state)
{
    // Made while the application exists, so it filters every event.
    COMUndoManager::manager();
    deliverEvents(state, static_cast<Receiver>(state.range(0)));
    delete COMUndoManager::manager();
}

std::unique_ptr<QtUndoStack> longHistory()
{
    auto stack = std::make_unique<QtUndoStack>();
    for (int i = 0; i < historyLength; ++i)
        stack->push(new QtUndoCommand(QStringLiteral("step")));
    return stack;
}

void BM_RemoveFirstCmd(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<QtUndoStack> stack = longHistory();
        state.ResumeTiming();
        for (int i = 0; i < removedSteps; ++i)
            stack->removeFirstCmd();
        state.PauseTiming();
        stack.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * removedSteps);
}

void BM_TrimToLimitInOneRefresh(benchmark::State &state)
{
    COMUndoManager *const manager = COMUndoManager::manager();
    QObject view;
    for (auto _ : state) {
        state.PauseTiming();
        manager->setUndoLimit(0);
        std::unique_ptr<QtUndoStack> stack = longHistory();
        manager->associateView(&view, stack.get());
        manager->setActiveView(&view);
        manager->setUndoLimit(trimmedLimit);
        state.ResumeTiming();
        manager->updateActions();
        state.PauseTiming();
        if (stack->undoList().size() != static_cast<int>(trimmedLimit))
            state.SkipWithError("the history was not trimmed to the limit");
        manager->disassociateView(&view);
        stack.reset();
        state.ResumeTiming();
    }
    manager->setUndoLimit(0);
    delete manager;
    state.SetItemsProcessed(state.iterations() * removedSteps);
}

// Prints the runs as usual and keeps each benchmark's fastest repetition for
// the ratios: on a shared machine the minimum is the figure least disturbed by
// other work.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "min")
                m_time[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
        }
    }

    void printRatio(const char *what, const std::string &measured, const std::string &baseline, const char *note)
    {
        const auto m = m_time.find(measured);
        const auto b = m_time.find(baseline);
        if (m == m_time.end() || b == m_time.end() || b->second <= 0)
            return;
        std::printf("%-58s %6.3fx  %s\n", what, m->second / b->second, note);
    }

private:
    std::map<std::string, double> m_time;
};

double fastest(const std::vector<double> &times)
{
    return *std::min_element(times.begin(), times.end());
}

} // namespace

BENCHMARK(BM_EventsWithoutManager)
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(9)
    ->ComputeStatistics("min", fastest)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EventsWithEmptyFilter)
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(9)
    ->ComputeStatistics("min", fastest)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EventsWithManager)
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(9)
    ->ComputeStatistics("min", fastest)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RemoveFirstCmd)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", fastest)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TrimToLimitInOneRefresh)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", fastest)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRatios to the baselines of this run:\n");
    reporter.printRatio("mouse moves to a widget, manager / none", "BM_EventsWithManager/1",
        "BM_EventsWithoutManager/1", "(target <= 1.05)");
    reporter.printRatio("timer events to an object, manager / none", "BM_EventsWithManager/0",
        "BM_EventsWithoutManager/0", "(cheapest delivery: worst case)");
    reporter.printRatio("timer events to an object, manager / empty filter", "BM_EventsWithManager/0",
        "BM_EventsWithEmptyFilter/0", "(the manager's own share)");
    reporter.printRatio("trimming, per removed step / one removeFirstCmd() call", "BM_TrimToLimitInOneRefresh/",
        "BM_RemoveFirstCmd/", "(100000 steps to a limit of 10)");
    benchmark::Shutdown();
    return 0;
}

#include "bench_undomanager.moc"
