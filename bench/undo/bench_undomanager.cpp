// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// Costs of the undo manager, each against a baseline measured in the same run:
// - event delivery with the manager's application-wide filter installed,
//   against delivery without it and against an empty filter;
// - trimming a long history to the undo limit in one refresh against as
//   many plain removeFirstCmd() calls.
// The two sides of each ratio run alternately (alternation.h).
#include <qt_ravlin_core/qtundocommand.h>
#include <qt_ravlin_core/qtundostack.h>
#include <qt_ravlin_gui/comundomanager.h>

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <benchmark/benchmark.h>

#include "alternation.h"
#include "ratioreporter.h"

#include <cstdio>
#include <memory>

namespace {

constexpr int eventsPerIteration = 10000;
constexpr int historyLength = 100000;
constexpr unsigned int trimmedLimit = 10;
constexpr int removedSteps = historyLength - static_cast<int>(trimmedLimit);

// The cheapest deliveries there are (a timer event to a plain object) and
// an ordinary one for a widget (a mouse move over it), so that the filter's
// share shows at its largest and as an application sees it.
enum class Receiver { Object, Widget };

// Delivers a batch of events of the kind, with the filter (if any) installed
// on the application for the batch only.
class Delivery
{
public:
    Delivery(Receiver kind, QObject *filter)
        : m_kind(kind)
        , m_filter(filter)
    {
        m_widget.resize(100, 100);
    }

    bool operator()()
    {
        if (m_filter)
            QCoreApplication::instance()->installEventFilter(m_filter);
        QObject *const receiver = m_kind == Receiver::Object ? &m_object : static_cast<QObject *>(&m_widget);
        QEvent *const event = m_kind == Receiver::Object ? static_cast<QEvent *>(&m_timer) : &m_move;
        for (int i = 0; i < eventsPerIteration; ++i)
            QCoreApplication::sendEvent(receiver, event);
        if (m_filter)
            QCoreApplication::instance()->removeEventFilter(m_filter);
        return true;
    }

private:
    Receiver m_kind;
    QObject *m_filter;
    QObject m_object;
    QWidget m_widget;
    QTimerEvent m_timer { 1 };
    // With a global position: the one constructor that Qt 5 and Qt 6 share.
    QMouseEvent m_move { QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton,
        Qt::NoModifier };
};

// Qt's own cost of one application-wide filter, with nothing inside it.
class EmptyFilter : public QObject
{
    Q_OBJECT

public:
    bool eventFilter(QObject *, QEvent *) override { return false; }
};

// The manager's filter against no filter at all, alternately.
void BM_ManagerVsNone(benchmark::State &state)
{
    const Receiver kind = static_cast<Receiver>(state.range(0));
    COMUndoManager *const manager = COMUndoManager::manager();
    // Made while the application exists, the manager filters every event;
    // here it does so only during its own side's batches.
    QCoreApplication::instance()->removeEventFilter(manager);
    Delivery withManager(kind, manager);
    Delivery without(kind, nullptr);
    runAlternately(state, withManager, without);
    state.SetItemsProcessed(state.iterations() * eventsPerIteration);
}

// The manager's filter against an empty filter: the manager's own share.
void BM_ManagerVsEmptyFilter(benchmark::State &state)
{
    const Receiver kind = static_cast<Receiver>(state.range(0));
    COMUndoManager *const manager = COMUndoManager::manager();
    QCoreApplication::instance()->removeEventFilter(manager);
    EmptyFilter empty;
    Delivery withManager(kind, manager);
    Delivery withEmpty(kind, &empty);
    runAlternately(state, withManager, withEmpty);
    state.SetItemsProcessed(state.iterations() * eventsPerIteration);
}

std::unique_ptr<QtUndoStack> longHistory()
{
    auto stack = std::make_unique<QtUndoStack>();
    for (int i = 0; i < historyLength; ++i)
        stack->push(new QtUndoCommand(QStringLiteral("step")));
    return stack;
}

// Trimming the history to the limit in one refresh against removing the same
// steps one removeFirstCmd() call at a time; both build the history untimed.
void BM_TrimVsRemoveFirst(benchmark::State &state)
{
    COMUndoManager *const manager = COMUndoManager::manager();
    QObject view;
    std::unique_ptr<QtUndoStack> trimmed;
    std::unique_ptr<QtUndoStack> removed;
    runAlternatelyPrepared(
        state,
        [&] {
            if (trimmed)
                manager->disassociateView(&view);
            manager->setUndoLimit(0);
            trimmed = longHistory();
            manager->associateView(&view, trimmed.get());
            manager->setActiveView(&view);
            manager->setUndoLimit(trimmedLimit);
        },
        [&] {
            manager->updateActions();
            return trimmed->undoList().size() == static_cast<int>(trimmedLimit);
        },
        [&] { removed = longHistory(); },
        [&] {
            for (int i = 0; i < removedSteps; ++i)
                removed->removeFirstCmd();
            return true;
        });
    manager->disassociateView(&view);
    manager->setUndoLimit(0);
}

// Without the manager's filter for the other benchmarks of the run.
void dropManager()
{
    delete COMUndoManager::manager();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    for (const auto &entry : { std::make_pair("BM_ManagerVsNone", &BM_ManagerVsNone),
             std::make_pair("BM_ManagerVsEmptyFilter", &BM_ManagerVsEmptyFilter) })
        alternatingRatio(benchmark::RegisterBenchmark(entry.first, entry.second)->Arg(0)->Arg(1))->MinTime(0.1);
    alternatingRatio(benchmark::RegisterBenchmark("BM_TrimVsRemoveFirst", BM_TrimVsRemoveFirst), 5)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(4);
    return runBenchmarksWithRatios(argc, argv, [](RatioReporter &reporter) {
        dropManager();
        std::printf("\nRatios to the baselines of this run, sides alternated (times: one batch of 10000 events):\n");
        reporter.printRatio("mouse moves to a widget, manager / none", "BM_ManagerVsNone/1", "(target <= 1.05x)");
        reporter.printRatio(
            "timer events to an object, manager / none", "BM_ManagerVsNone/0", "(cheapest delivery: worst case)");
        reporter.printRatio("timer events to an object, manager / empty filter", "BM_ManagerVsEmptyFilter/0",
            "(the manager's own share)");
        reporter.printRatio("mouse moves to a widget, manager / empty filter", "BM_ManagerVsEmptyFilter/1",
            "(the manager's own share)");
        reporter.printRatio("trimming 100000 steps to a limit of 10 in one refresh / as many removeFirstCmd() calls",
            "BM_TrimVsRemoveFirst", "");
    });
}

#include "bench_undomanager.moc"
