// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "metaobjecttable.h"
#include "signalrecorder.h"
#include "stringlists.h"
#include "testcommand.h"
#include "testmain.h"
#include "warningcollector.h"

#include <qt_ravlin_core/qtundostack.h>
#include <qt_ravlin_gui/comundomanager.h>

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// QAction is part of QtWidgets in Qt 5 and of QtGui in Qt 6.
#include <QAction>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

// Checks the COMUndoManager singleton from outside, through the signals it emits and the state of
// real undo stacks. The usual path is to push one-letter steps on a stack, associate the stack
// with a plain QObject standing as its view, and make that view active; from then on the stack's
// own signals drive the manager's refresh and its trimming to the undo limit. SignalRecorder keeps
// the order of signals, CommandJournal what the commands went through. What a recorder logs
// depends on when it is connected, so its place among the setup calls matters. The tests share the
// singleton, which cleanup() replaces.
Q_DECLARE_METATYPE(TestCommand::Outcome)

// Reaches the protected parts; a private instance, not the singleton.
class TrimmingManager : public COMUndoManager
{
    Q_OBJECT

public:
    // Public, so that a test can hold an instance of its own as a local variable, next to the one
    // manager() hands out.
    TrimmingManager() = default;
    using COMUndoManager::removeFirstCmdFromCurStack;
    QtUndoStack *current() const { return currentStack(); }
};

using StringLists::steps;
using StringLists::texts;

// QtTest runs the private slots as tests, in declaration order. A slot whose name ends in _data
// fills the rows for the test of the same name, and cleanup() runs after every row, not just after
// every test.
class tst_COMUndoManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every test starts from a fresh singleton and no limit.
    void cleanup()
    {
        COMUndoManager::manager()->setUndoLimit(0);
        // The test's local stacks, views and recorders are already destroyed here, so the manager
        // outlives them and has to cope with their going. The next call of manager() builds a new
        // instance.
        delete COMUndoManager::manager();
    }

    void managerIsOneInstance()
    {
        COMUndoManager *const first = COMUndoManager::manager();
        QVERIFY(first);
        QCOMPARE(COMUndoManager::manager(), first);
        // Without a parent no other object deletes the singleton, which is why cleanup() can
        // delete it by hand.
        QCOMPARE(first->parent(), nullptr);
        // metaObject() is virtual, so the name is that of the object's own class. A subclass
        // without Q_OBJECT would report its base class here.
        QCOMPARE(QByteArray(first->metaObject()->className()), QByteArray("COMUndoManager"));
        QCOMPARE(first->metaObject()->superClass(), &QtUndoManager::staticMetaObject);
        QVERIFY(!first->isCurrentStackBusy());
        QCOMPARE(first->undoDescription(), QStringLiteral("Undo"));
        QCOMPARE(COMUndoManager::tr("Undo"), QCoreApplication::translate("COMUndoManager", "Undo"));
    }

    void deletingTheInstanceLetsManagerMakeANewOne()
    {
        // The second instance may be allocated at the address of the first, so comparing the two
        // pointers would prove nothing. The QPointer turns null when the object is destroyed.
        QPointer<COMUndoManager> first = COMUndoManager::manager();
        QtUndoStack stack;
        pushSteps(stack, steps("a"));
        QObject view;
        first->associateView(&view, &stack);
        first->setActiveView(&view);
        delete first.data();
        QVERIFY(first.isNull());

        COMUndoManager *const second = COMUndoManager::manager();
        QVERIFY(second);
        QCOMPARE(COMUndoManager::manager(), second);
        // The stack still holds step a and its view was active, but only in the deleted manager.
        // The new one has no current stack, hence nothing to undo and an empty list.
        QVERIFY(!second->canUndo());
        QCOMPARE(second->undoList(), QStringList());
        // A private instance going away leaves the singleton alone.
        {
            TrimmingManager own;
        }
        QCOMPARE(COMUndoManager::manager(), second);
    }

    void metaObjectAddsItsOwnMethodsInOrder()
    {
        const QMetaObject &meta = COMUndoManager::staticMetaObject;
        // A class's own methods are numbered straight after all inherited ones, so its offset
        // equals the base class's method count.
        QCOMPARE(meta.methodOffset(), QtUndoManager::staticMetaObject.methodCount());
        // An empty string means the tables agree; otherwise the text says what differs and
        // QVERIFY2 prints it. undo(int) and undo() are separate entries, because a lookup by
        // signature has to match the arguments exactly.
        const QString mismatch = metaObjectMismatch(meta,
            { "COMUndoManager", &QtUndoManager::staticMetaObject,
                { { "signalUndoCall(void*)", QMetaMethod::Signal },
                    { "signalUndoRedoStackBusy(bool)", QMetaMethod::Signal }, { "updateActions()", QMetaMethod::Slot },
                    { "undo(int)", QMetaMethod::Slot }, { "undo()", QMetaMethod::Slot },
                    { "redo(int)", QMetaMethod::Slot }, { "redo()", QMetaMethod::Slot } },
                {} });
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        // Lookups by signature find this class's slots.
        QVERIFY(meta.indexOfSlot("undo()") >= meta.methodOffset());
        // Indexes below methodOffset() belong to base classes, so a slot found only there fails
        // the check. So does one that isn't found at all, whose index is -1.
        QVERIFY(meta.indexOfSlot("updateActions()") >= meta.methodOffset());
    }

    // The busy pair encloses the warning even though no step runs, so a receiver that reacts to
    // true gets its false as well. Only undo has signalUndoCall, and it comes before the pair.
    void undoOrRedoWithNothingToDoStillHasTheBusyPair_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("undo") << false
                              << texts({ "signalUndoCall(null)", "signalUndoRedoStackBusy(true)",
                                     "warning: QtUndoManager::undo(): can't undo", "signalUndoRedoStackBusy(false)" });
        QTest::addRow("redo, no signalUndoCall")
            << true
            << texts({ "signalUndoRedoStackBusy(true)", "warning: QtUndoManager::redo(): can't redo",
                   "signalUndoRedoStackBusy(false)" });
    }

    void undoOrRedoWithNothingToDoStillHasTheBusyPair()
    {
        QFETCH(bool, forward);
        QFETCH(QStringList, expected);
        COMUndoManager *const manager = COMUndoManager::manager();
        SignalRecorder recorder(manager);
        WarningCollector collector;
        // Warnings go into the same log as the signals. That way the comparison also checks that
        // the warning falls between busy(true) and busy(false).
        collector.onWarning = [&](const QString &text) { recorder.add(QStringLiteral("warning: ") + text); };

        forward ? manager->redo() : manager->undo();

        QCOMPARE(recorder.log, expected);
        QVERIFY(!manager->isCurrentStackBusy());
    }

    // During the step the singleton answers false to canUndo() and canRedo(), whatever the stack
    // holds, while the base class's versions give the cached fields. The refresh has to update
    // those fields although the manager is busy.
    void refreshDuringAnUndoRunsWhileBusy()
    {
        QtUndoStack stack;
        pushSteps(stack, steps("ab"));
        QObject view;
        COMUndoManager *const manager = COMUndoManager::manager();
        manager->associateView(&view, &stack);
        manager->setActiveView(&view);
        SignalRecorder recorder(manager);
        QStringList seen;
        // Lambdas die with it, before what they capture.
        QObject context;
        connect(manager, &QtUndoManager::changed, &context, [&] {
            seen.append(QStringLiteral("busy %1, canUndo %2, canRedo %3, cached %4/%5")
                            .arg(manager->isCurrentStackBusy())
                            .arg(manager->canUndo())
                            .arg(manager->canRedo())
                            .arg(manager->QtUndoManager::canUndo())
                            .arg(manager->QtUndoManager::canRedo()));
        });

        manager->undo();

        // No canUndoChanged here: step a can still be undone after b, so that field stays true and
        // only changed fields are announced.
        QCOMPARE(recorder.log,
            texts({ "signalUndoCall(null)", "signalUndoRedoStackBusy(true)", "undoDescriptionChanged(Undo a)",
                "canRedoChanged(true)", "redoDescriptionChanged(Redo b)", "changed()",
                "signalUndoRedoStackBusy(false)" }));
        // Undoing b of "ab" leaves a to undo and b to redo, so both cached fields are 1, yet both
        // public answers are 0. The single entry also shows that the end of the busy state brings
        // no second refresh.
        QCOMPARE(seen, QStringList({ QStringLiteral("busy 1, canUndo 0, canRedo 0, cached 1/1") }));
        QVERIFY(manager->canUndo());
        QVERIFY(manager->canRedo());
        QCOMPARE(recorder.staleFields, QStringList());
    }

    // Two outer calls times six ways to call in give 12 rows. The test compares these strings, and
    // one it doesn't name explicitly ends up triggering the action.
    void callsWhileBusyAreDropped_data()
    {
        QTest::addColumn<QString>("outer");
        QTest::addColumn<QString>("inner");
        for (const char *outer : { "undo", "redo" }) {
            for (const char *inner : { "undo", "redo", "undo(2) slot", "undo() slot", "redo() slot", "action" })
                QTest::addRow("%s during %s", inner, outer) << QString::fromUtf8(outer) << QString::fromUtf8(inner);
        }
    }

    void callsWhileBusyAreDropped()
    {
        QFETCH(QString, outer);
        QFETCH(QString, inner);
        CommandJournal journal;
        QtUndoStack stack;
        pushSteps(stack, steps("abc"), &journal);
        // Leaves a and b to undo and c to redo, so either outer call has a step to run. Even the
        // inner undo(2) would have enough steps, so being busy is what stops it.
        QVERIFY(stack.undo(1));
        // Drops the "undo c" of the setup, so that the journal holds just what the manager causes.
        journal.events.clear();
        QObject view;
        COMUndoManager *const manager = COMUndoManager::manager();
        manager->associateView(&view, &stack);
        manager->setActiveView(&view);
        std::unique_ptr<QAction> action(manager->createUndoAction(nullptr));
        SignalRecorder recorder(manager);
        WarningCollector collector;
        // Lambdas die with it, before what they capture.
        QObject context;
        // busy(true) is emitted before the outer step runs. All objects live in one thread, so the
        // inner call happens inside the emission; invokeMethod() with its default connection type
        // also calls at once instead of queueing.
        connect(manager, &COMUndoManager::signalUndoRedoStackBusy, &context, [&](bool busy) {
            if (!busy)
                return;
            if (inner == QLatin1String("undo"))
                manager->undo();
            else if (inner == QLatin1String("redo"))
                manager->redo();
            else if (inner == QLatin1String("undo(2) slot"))
                QMetaObject::invokeMethod(manager, "undo", Q_ARG(int, 2));
            else if (inner == QLatin1String("undo() slot"))
                QMetaObject::invokeMethod(manager, "undo");
            else if (inner == QLatin1String("redo() slot"))
                QMetaObject::invokeMethod(manager, "redo");
            else
                action->trigger();
        });

        outer == QLatin1String("undo") ? manager->undo() : manager->redo();

        const QString expectedStep
            = outer == QLatin1String("undo") ? QStringLiteral("undo b") : QStringLiteral("redo c");
        QCOMPARE(journal.events, QStringList({ expectedStep }));
        // A dropped call leaves no trace in the signals: one busy(true) for the outer call, and
        // signalUndoCall only if that outer call is an undo.
        QCOMPARE(recorder.log.count(QStringLiteral("signalUndoRedoStackBusy(true)")), 1);
        QCOMPARE(recorder.log.count(QStringLiteral("signalUndoCall(null)")), outer == QLatin1String("undo") ? 1 : 0);
        // Dropping is silent, unlike a call that finds nothing to undo or redo, which warns.
        QVERIFY(collector.warnings.isEmpty());
    }

    // A receiver of signalUndoCall runs before the busy state begins.
    void receiverOfTheUndoCallMayStartAStep()
    {
        CommandJournal journal;
        QtUndoStack stack;
        pushSteps(stack, steps("ab"), &journal);
        // Leaves a to undo and b to redo, so that the receiver's redo() has a step.
        QVERIFY(stack.undo(1));
        journal.events.clear();
        QObject view;
        COMUndoManager *const manager = COMUndoManager::manager();
        manager->associateView(&view, &stack);
        manager->setActiveView(&view);
        SignalRecorder recorder(manager);
        bool once = true;
        // Lambdas die with it, before what they capture.
        QObject context;
        connect(manager, &COMUndoManager::signalUndoCall, &context, [&] {
            if (std::exchange(once, false))
                manager->redo();
        });

        manager->undo();

        // The undo takes its step only after signalUndoCall has returned. The receiver's redo
        // makes b the newest step again, so b is undone; a step chosen before the signal would
        // have been a.
        QCOMPARE(journal.events, QStringList({ QStringLiteral("redo b"), QStringLiteral("undo b") }));
        // The receiver's redo runs through its complete busy pair before the outer undo begins its
        // own, so the two pairs follow each other and don't nest.
        QCOMPARE(recorder.log,
            texts({ "signalUndoCall(null)", "signalUndoRedoStackBusy(true)", "undoDescriptionChanged(Undo b)",
                "canRedoChanged(false)", "redoDescriptionChanged(Redo)", "changed()", "signalUndoRedoStackBusy(false)",
                "signalUndoRedoStackBusy(true)", "undoDescriptionChanged(Undo a)", "canRedoChanged(true)",
                "redoDescriptionChanged(Redo b)", "changed()", "signalUndoRedoStackBusy(false)" }));
    }

    void failedUndoEndsTheBusyStateToo()
    {
        QtUndoStack stack;
        const QList<TestCommand *> commands = pushSteps(stack, steps("a"));
        // Has to be set before the undo. The push itself succeeds, and only undoing the command
        // fails.
        commands.at(0)->undoOutcome = TestCommand::FailError;
        QObject view;
        COMUndoManager *const manager = COMUndoManager::manager();
        manager->associateView(&view, &stack);
        manager->setActiveView(&view);
        SignalRecorder recorder(manager);
        recorder.watch(&stack, QStringLiteral("stack"));
        WarningCollector collector;
        collector.onWarning = [&](const QString &text) { recorder.add(QStringLiteral("warning: ") + text); };

        manager->undo();

        // The stack was watched after the manager, so its signal follows the refresh it causes.
        QCOMPARE(recorder.log,
            texts({ "signalUndoCall(null)", "signalUndoRedoStackBusy(true)",
                "warning: An error occurred, the undo redo stack is reset.", "canUndoChanged(false)",
                "undoDescriptionChanged(Undo)", "changed()", "stack.signalAfterChange()",
                "stack.signalShowErrorMsg(broken: a)", "signalUndoRedoStackBusy(false)" }));
        // A failed step empties the whole stack. There was nothing to redo before or after, which
        // is why the log above has no redo signals.
        QCOMPARE(stack.count(), 0);
        QVERIFY(!manager->isCurrentStackBusy());
    }

    void actionsReachTheSingletonsSlots()
    {
        QtUndoStack stack;
        pushSteps(stack, steps("ab"));
        QObject view;
        COMUndoManager *const manager = COMUndoManager::manager();
        manager->associateView(&view, &stack);
        manager->setActiveView(&view);
        // Created without a parent, so the test owns both actions and deletes them before
        // cleanup() deletes the manager.
        std::unique_ptr<QAction> undo(manager->createUndoAction(nullptr));
        std::unique_ptr<QAction> redo(manager->createRedoAction(nullptr));
        SignalRecorder recorder(manager);

        undo->trigger();
        // signalUndoCall and the busy signal are declared by COMUndoManager, not by its base
        // class. Seeing them proves that the action runs the singleton's undo() and not the
        // inherited one.
        QCOMPARE(recorder.log.mid(0, 2), texts({ "signalUndoCall(null)", "signalUndoRedoStackBusy(true)" }));
        QCOMPARE(recorder.log.last(), QStringLiteral("signalUndoRedoStackBusy(false)"));
        QCOMPARE(stack.undoList(), steps("a"));
        QVERIFY(redo->isEnabled());

        // Empties the log, so that first() and last() below speak of the redo alone.
        recorder.take();
        redo->trigger();
        QCOMPARE(recorder.log.first(), QStringLiteral("signalUndoRedoStackBusy(true)"));
        QCOMPARE(recorder.log.last(), QStringLiteral("signalUndoRedoStackBusy(false)"));
        QCOMPARE(stack.undoList(), steps("ab"));
    }

    void limitRemovesTheOldestStepsThenRefreshesOnce()
    {
        CommandJournal journal;
        QtUndoStack stack;
        pushSteps(stack, steps("abcde"), &journal);
        QObject view;
        COMUndoManager *const manager = COMUndoManager::manager();
        SignalRecorder recorder(manager);
        // Connected before the manager knows the stack, so the recorder hears each stack signal
        // ahead of the manager's reaction to it. In failedUndoEndsTheBusyStateToo() the order is
        // the other way round.
        recorder.watch(&stack, QStringLiteral("stack"));
        QStringList listsAtSignals;
        QObject context; // the lambda dies with it, before what it captures
        connect(manager, &QtUndoManager::changed, &context,
            [&] { listsAtSignals.append(manager->undoList().join(QLatin1Char(','))); });
        manager->setUndoLimit(3);
        manager->associateView(&view, &stack); // not current yet: nothing trimmed
        QCOMPARE(stack.count(), 5);

        manager->setActiveView(&view);

        // Five steps with a limit of 3 means two removals, oldest first, and the removed commands
        // are deleted.
        QCOMPARE(journal.events, QStringList({ QStringLiteral("delete a"), QStringLiteral("delete b") }));
        QCOMPARE(stack.undoList(), steps("cde"));
        QCOMPARE(recorder.take(),
            texts({ "stack.signalAfterChange()", "stack.signalAfterChange()", "canUndoChanged(true)",
                "undoDescriptionChanged(Undo e)", "changed()" }));
        // Each removal makes the stack announce a change, but the manager refreshes once, after
        // the last. A receiver of changed() therefore sees c,d,e and no half-trimmed list.
        QCOMPARE(listsAtSignals, QStringList({ QStringLiteral("c,d,e") }));

        // A push past the limit drops one.
        pushSteps(stack, steps("f"), &journal);
        QCOMPARE(stack.undoList(), steps("def"));
        // The first stack signal is the push, the second the removal of c that the push leads to.
        // canUndoChanged is missing because undo was possible all along.
        QCOMPARE(recorder.take(),
            texts({ "stack.signalAfterChange()", "stack.signalAfterChange()", "undoDescriptionChanged(Undo f)",
                "changed()" }));
    }

    void limitKeepsTheRedoableSteps()
    {
        QtUndoStack stack;
        pushSteps(stack, steps("abcdefghij"));
        QVERIFY(stack.undo(5));
        QObject view;
        COMUndoManager *const manager = COMUndoManager::manager();
        manager->associateView(&view, &stack);
        manager->setActiveView(&view);
        manager->setUndoLimit(2);
        // The limit was set after the view became active, so this call asks for the trimming. Only
        // undoable steps count: of a to e the oldest three go, leaving d and e, while the five
        // redoable steps stay although seven remain in total.
        manager->updateActions();
        QCOMPARE(stack.undoList(), steps("de"));
        QCOMPARE(stack.redoList(), steps("fghij"));
    }

    // 2147483647 is the largest 32-bit signed value. Anything above it counts as no limit; taken
    // as a signed number it would turn negative, 4294967295 becoming -1.
    void limitsThatRemoveNothing_data()
    {
        QTest::addColumn<uint>("limit");
        QTest::addRow("0, no limit") << 0u;
        QTest::addRow("largest signed limit") << 2147483647u;
        QTest::addRow("2147483648, no limit") << 2147483648u;
        QTest::addRow("4294967295, no limit") << 4294967295u;
    }

    void limitsThatRemoveNothing()
    {
        QFETCH(uint, limit);
        QtUndoStack stack;
        pushSteps(stack, steps("abcde"));
        QObject view;
        COMUndoManager *const manager = COMUndoManager::manager();
        manager->setUndoLimit(limit);
        manager->associateView(&view, &stack);
        manager->setActiveView(&view);
        pushSteps(stack, steps("f"));
        QCOMPARE(stack.undoList(), steps("abcdef"));
        // A value that counts as no limit is still reported back as it was set, not as 0.
        QCOMPARE(manager->undoLimit(), limit);
    }

    // Going from 200000 steps to 1 takes 199999 removals, each announced by the stack. If every
    // announcement started a nested trimming, the calls would pile up that deep and overflow the
    // call stack.
    void farOverTheLimitDoesNotCrash()
    {
        QtUndoStack stack;
        {
            // Keeps the stack quiet while it is filled. The block ends before the view is
            // associated, so the removals later on do emit their signals.
            const QSignalBlocker blocker(&stack);
            for (int i = 0; i < 200000; ++i)
                stack.push(new QtUndoCommand(QString::number(i)));
        }
        QObject view;
        COMUndoManager *const manager = COMUndoManager::manager();
        manager->associateView(&view, &stack);
        manager->setUndoLimit(1);
        SignalRecorder recorder(manager);

        manager->setActiveView(&view);

        QCOMPARE(stack.count(), 1);
        QCOMPARE(stack.undoList(), QStringList({ QStringLiteral("199999") }));
        QCOMPARE(recorder.log, texts({ "canUndoChanged(true)", "undoDescriptionChanged(Undo 199999)", "changed()" }));
    }

    // A stack that refuses to shrink (here: one of its commands is running)
    // ends the trimming instead of looping.
    void trimmingStopsWhenARemovalDoesNotShorten()
    {
        QtUndoStack stack;
        pushSteps(stack, steps("abc"));
        QObject view;
        COMUndoManager *const manager = COMUndoManager::manager();
        manager->associateView(&view, &stack);
        manager->setActiveView(&view);
        manager->setUndoLimit(1);
        auto *command = new TestCommand(QStringLiteral("x"));
        // Runs inside push(), while the stack is over the limit of 1 but refuses removals. The
        // manager has to notice that the count did not drop and give up.
        command->whileRunning = [manager] { manager->updateActions(); };
        WarningCollector collector;

        QVERIFY(stack.push(command));

        // Exactly one warning means exactly one attempt; a loop that waited for the count to fall
        // would repeat it without end.
        QCOMPARE(collector.warnings,
            QStringList(
                { QStringLiteral("QtUndoStack::removeFirstCmd(): refused while one of the stack's commands runs") }));
        // After the push, its own announcement trims as usual.
        QCOMPARE(stack.undoList(), steps("x"));
    }

    void removeFirstCmdFromCurStack()
    {
        // Declared before the stack and the view, so it is destroyed after them.
        TrimmingManager manager;
        manager.removeFirstCmdFromCurStack(); // no current stack: nothing

        QtUndoStack stack;
        QObject view;
        manager.associateView(&view, &stack);
        manager.setActiveView(&view);
        manager.removeFirstCmdFromCurStack(); // empty stack: nothing
        pushSteps(stack, steps("ab"));
        // Removes a step although no limit is set: the limit decides when trimming happens, not
        // whether this call works.
        manager.removeFirstCmdFromCurStack();
        QCOMPARE(stack.undoList(), steps("b"));
        QCOMPARE(manager.undoDescription(), QStringLiteral("Undo b"));
    }

    void clearAllStackFollowsTheViewAddresses()
    {
        QtUndoStack first;
        QtUndoStack second;
        pushSteps(first, steps("ab"));
        pushSteps(second, steps("c"));
        QObject views[3];
        // Two views share the first stack, so clearing by view reaches it twice, and the second
        // time it announces itself although already empty.
        QtUndoStack *const stacks[3] = { &first, &second, &first };
        COMUndoManager *const manager = COMUndoManager::manager();
        manager->clearAllStack(); // nothing associated: nothing happens
        for (int i = 0; i < 3; ++i)
            manager->associateView(&views[i], stacks[i]);
        // Makes the second stack the current one. The other stack's two clears must then cause no
        // refresh, so the manager's signals appear once for three clears.
        manager->setActiveView(&views[1]);
        SignalRecorder recorder(manager);
        // Only the stacks' own entries; each clear announces itself.
        SignalRecorder order(manager);
        order.watch(&first, QStringLiteral("first"));
        order.watch(&second, QStringLiteral("second"));

        QList<int> byAddress = { 0, 1, 2 };
        // Elements of an array lie at rising addresses, so this gives 0, 1, 2 and the expected
        // order first, second, first.
        std::sort(byAddress.begin(), byAddress.end(), [&](int a, int b) {
            return reinterpret_cast<quintptr>(&views[a]) < reinterpret_cast<quintptr>(&views[b]);
        });
        QStringList expected;
        for (int i : byAddress)
            expected.append(stacks[i] == &first ? QStringLiteral("first.signalAfterChange()")
                                                : QStringLiteral("second.signalAfterChange()"));

        manager->clearAllStack();

        QStringList cleared = order.log;
        // This recorder logs the manager's signals too; only the entries of the stacks are kept
        // for the comparison.
        cleared.erase(std::remove_if(cleared.begin(), cleared.end(),
                          [](const QString &entry) { return !entry.endsWith(QLatin1String(".signalAfterChange()")); }),
            cleared.end());
        QCOMPARE(cleared, expected);
        QCOMPARE(first.count(), 0);
        QCOMPARE(second.count(), 0);
        // The refresh came from the current stack's own signal.
        QCOMPARE(recorder.log, texts({ "canUndoChanged(false)", "undoDescriptionChanged(Undo)", "changed()" }));
        WarningCollector collector;
        // Clearing empties the stacks but keeps the associations: every view can still be made
        // active without a warning.
        for (QObject &view : views)
            manager->setActiveView(&view);
        QVERIFY(collector.warnings.isEmpty());
    }

    void clearAllStackSurvivesAStackDestroyedOnTheWay()
    {
        QObject first;
        QObject second;
        auto *a = new QtUndoStack;
        auto *b = new QtUndoStack;
        COMUndoManager *const manager = COMUndoManager::manager();
        manager->associateView(&first, a);
        manager->associateView(&second, b);
        // Whichever is cleared first deletes the other.
        // Lambdas die with it, before what they capture.
        QObject context;
        // exchange() sets the test's pointer to null as the stack dies. If a is cleared first, b
        // is deleted during a's signal, and clearAllStack() must then pass over b's view instead
        // of using a pointer it noted earlier.
        connect(a, &QtUndoStack::signalAfterChange, &context, [&b] { delete std::exchange(b, nullptr); });
        connect(b, &QtUndoStack::signalAfterChange, &context, [&a] { delete std::exchange(a, nullptr); });
        manager->clearAllStack();
        // A null pointer proves that at least one stack was cleared and its signal arrived.
        // Deleting null does nothing, so both deletes below are fine whichever stack is left.
        QVERIFY(!a || !b);
        delete a;
        delete b;
    }
};

QT_RAVLIN_TEST_MAIN(tst_COMUndoManager)

#include "tst_comundomanager.moc"
