// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "metaobjecttable.h"
#include "signalrecorder.h"
#include "stringlists.h"
#include "testcommand.h"
#include "testmain.h"
#include "warningcollector.h"

#include <qt_ravlin_core/qtundostack.h>
#include <qt_ravlin_gui/qtundomanager.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

// QAction is part of QtWidgets in Qt 5 and of QtGui in Qt 6.
#include <QAction>

#include <initializer_list>
#include <memory>
#include <utility>

// Checks QtUndoManager by driving real QtUndoStack objects and plain QObject views, then comparing
// what the manager reports and announces. Most tests associate a view with a stack, activate that
// view and create a SignalRecorder only afterwards, so that the log holds nothing but the step
// under test. The manager keeps a cached copy of the undo and redo state; a stack signal, a focus
// event or updateActions() refreshes it, and only differences are announced. Several tests block
// the stack's signals to let that cache fall behind on purpose. The undo limit is shared between
// managers, so the test that changes it ends by setting it back to zero.
Q_DECLARE_METATYPE(TestCommand::Outcome)

// The constructor is protected; tests see the manager through this subclass.
class TestManager : public QtUndoManager
{
    Q_OBJECT

public:
    // Defaulted, so it can reach the protected base constructor. It passes no parent, which leaves
    // the manager's lifetime to the scope or smart pointer of the test.
    TestManager() = default;
    // Makes the current stack readable for comparisons. Null means that no stack is current, and
    // the caller gets no ownership.
    QtUndoStack *current() const { return currentStack(); }
};

// Declares its own undo() and redo() slots, as COMUndoManager does.
class SlotOverridingManager : public QtUndoManager
{
    Q_OBJECT

public:
    SlotOverridingManager() = default;
    // Filled in call order by the two slots below and by nothing else, so an empty list after a
    // trigger means that neither of them ran.
    QStringList calls;

public Q_SLOTS:
    // Does not call on to the base slot, so when this one runs no stack is consulted and no "can't
    // undo" warning can come of it.
    void undo() { calls.append(QStringLiteral("derived undo()")); }
    void redo() { calls.append(QStringLiteral("derived redo()")); }
};

// A widget that notes the focus events it gets.
class FocusProbe : public QLineEdit
{
    Q_OBJECT

public:
    // Counts deliveries, not the present focus. Showing a window may already have raised it, so
    // compare it with a value taken just before the step under test.
    int focusIns = 0;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        // The base handler must still run, because QLineEdit does its own focus work there; the
        // count is only an addition.
        ++focusIns;
        QLineEdit::focusInEvent(event);
    }
};

using StringLists::steps;
using StringLists::texts;

// QtTest runs each private slot as a test, and a slot ending in _data fills the table for the test
// it is named after. The tests build their own managers, stacks and views. Locals are destroyed in
// reverse order of declaration, so the order in which a test declares them also decides which
// object goes first at its end.
class tst_QtUndoManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithNothingToUndo()
    {
        // Created ahead of the manager so that warnings from its construction are caught as well.
        WarningCollector collector;
        TestManager manager;
        QVERIFY(!manager.canUndo());
        QVERIFY(!manager.canRedo());
        // With nothing to undo the description is the bare word, not an empty string, so an action
        // showing it still has a label.
        QCOMPARE(manager.undoDescription(), QStringLiteral("Undo"));
        QCOMPARE(manager.redoDescription(), QStringLiteral("Redo"));
        QCOMPARE(manager.undoList(), QStringList());
        QCOMPARE(manager.redoList(), QStringList());
        QCOMPARE(manager.current(), nullptr);
        QCOMPARE(manager.undoLimit(), 0u);
        QCOMPARE(manager.parent(), nullptr);
        // The object's own meta-object is that of TestManager, so the class name under test is
        // found one level up.
        QCOMPARE(QByteArray(manager.metaObject()->superClass()->className()), QByteArray("QtUndoManager"));
        QVERIFY(collector.warnings.isEmpty());
    }

    // moc numbers methods in the order of their declaration, signals before slots, and the table
    // follows that numbering. Moving a declaration in the header therefore fails here even though
    // C++ callers would still compile.
    void metaObjectListsTheInterfaceInOrder()
    {
        const QString mismatch = metaObjectMismatch(QtUndoManager::staticMetaObject,
            { "QtUndoManager", &QObject::staticMetaObject,
                { { "changed()", QMetaMethod::Signal }, { "undoDescriptionChanged(QString)", QMetaMethod::Signal },
                    { "redoDescriptionChanged(QString)", QMetaMethod::Signal },
                    { "canUndoChanged(bool)", QMetaMethod::Signal }, { "canRedoChanged(bool)", QMetaMethod::Signal },
                    { "undo(int)", QMetaMethod::Slot }, { "undo()", QMetaMethod::Slot },
                    { "redo(int)", QMetaMethod::Slot }, { "redo()", QMetaMethod::Slot },
                    { "updateActions()", QMetaMethod::Slot },
                    { "stackDestroyed(QObject*)", QMetaMethod::Slot, QMetaMethod::Private },
                    { "viewDestroyed(QObject*)", QMetaMethod::Slot, QMetaMethod::Private } },
                {} });
        // An empty string means a full match; otherwise the text says what differs and becomes the
        // failure message.
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // The first column selects a branch in the test below, and the second is the exact text of the
    // single warning expected. Renaming a call here without renaming it there would send the row
    // to the final branch.
    void misuseIsRefusedWithAWarning_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("warning");
        QTest::addRow("associate null view") << "associate null view"
                                             << "QtUndoManager::associateView(): cannot associate a null object";
        QTest::addRow("associate null stack") << "associate null stack"
                                              << "QtUndoManager::associateView(): cannot associate a null stack";
        // With both arguments null only the complaint about the object is expected, so the view is
        // checked before the stack.
        QTest::addRow("associate null view and null stack")
            << "associate null both"
            << "QtUndoManager::associateView(): cannot associate a null object";
        // Repeating an association is refused even when the stack is the same one; it is not
        // treated as a harmless duplicate.
        QTest::addRow("associate again, same stack")
            << "associate same"
            << "QtUndoManager::associateView(): view already associated with a stack";
        QTest::addRow("associate again, other stack")
            << "associate other"
            << "QtUndoManager::associateView(): view already associated with a stack";
        QTest::addRow("disassociate null view") << "disassociate null"
                                                << "QtUndoManager::disassociateView(): canot disassociate null object";
        QTest::addRow("disassociate stranger") << "disassociate stranger"
                                               << "QtUndoManager::disassociateView(): object has no associated stack";
        // Null is not a way to deactivate: it is refused just like a view that was never
        // associated.
        QTest::addRow("activate null view")
            << "activate null"
            << "QtUndoManager::setActiveView(): view is not associated with an undo stack";
        QTest::addRow("activate stranger")
            << "activate stranger"
            << "QtUndoManager::setActiveView(): view is not associated with an undo stack";
    }

    // Each refused call leaves the one association (view on first) and the
    // current stack (first) as they were.
    void misuseIsRefusedWithAWarning()
    {
        QFETCH(QString, call);
        QFETCH(QString, warning);
        QtUndoStack first;
        QtUndoStack other;
        // The two stacks hold different steps, so a wrong switch from first to other would show in
        // the undo list as x and y instead of a.
        pushSteps(first, steps("a"));
        pushSteps(other, steps("xy"));
        QObject view;
        QObject stranger;
        TestManager manager;
        manager.associateView(&view, &first);
        manager.setActiveView(&view);
        // Recorder and collector start after the valid setup, so whatever they hold later was
        // caused by the refused call.
        SignalRecorder recorder(&manager);
        WarningCollector collector;

        if (call == QLatin1String("associate null view"))
            manager.associateView(nullptr, &other);
        else if (call == QLatin1String("associate null stack"))
            manager.associateView(&stranger, nullptr);
        else if (call == QLatin1String("associate null both"))
            manager.associateView(nullptr, nullptr);
        else if (call == QLatin1String("associate same"))
            manager.associateView(&view, &first);
        else if (call == QLatin1String("associate other"))
            manager.associateView(&view, &other);
        else if (call == QLatin1String("disassociate null"))
            manager.disassociateView(nullptr);
        else if (call == QLatin1String("disassociate stranger"))
            manager.disassociateView(&stranger);
        else if (call == QLatin1String("activate null"))
            manager.setActiveView(nullptr);
        else
            manager.setActiveView(&stranger);

        // Exactly one warning and no signal: a refused call must return before it refreshes or
        // stores anything.
        QCOMPARE(collector.warnings, QStringList({ warning }));
        QCOMPARE(recorder.log, QStringList());
        QCOMPARE(manager.current(), &first);
        // Looks the view up once more. Had the refused association with other replaced the entry,
        // this activation would make other current.
        manager.setActiveView(&view);
        QCOMPARE(manager.current(), &first);
        QCOMPARE(manager.undoList(), steps("a"));
        // The refused view got no connections: its end goes unnoticed.
        if (call == QLatin1String("associate null stack")) {
            // The stranger was refused along with its null stack, so it is still unknown here.
            // This adds a second warning to the one from the association itself.
            manager.setActiveView(&stranger);
            QCOMPARE(collector.warnings.size(), 2);
        }
    }

    void associationRefreshesButDoesNotActivate()
    {
        QtUndoStack stack;
        pushSteps(stack, steps("ab"));
        QObject view;
        TestManager manager;
        SignalRecorder recorder(&manager);

        manager.associateView(&view, &stack);
        // A sole view with a filled stack is still not enough to make that stack current; only
        // setActiveView() does that.
        QCOMPARE(manager.current(), nullptr);
        QCOMPARE(recorder.log, QStringList());

        manager.setActiveView(&view);
        QCOMPARE(manager.current(), &stack);
        // The state goes from nothing to two steps, so the flag comes first, then the text of the
        // top step b, then the closing changed(). The redo half is silent because it was empty
        // before and after. take() also empties the log.
        QCOMPARE(recorder.take(),
            QStringList({ QStringLiteral("canUndoChanged(true)"), QStringLiteral("undoDescriptionChanged(Undo b)"),
                QStringLiteral("changed()") }));
        QCOMPARE(manager.undoList(), steps("ab"));
        QCOMPARE(recorder.staleFields, QStringList());
    }

    // Association refreshes even though it does not activate: a stack that
    // changed unseen shows once it gets a second view.
    void associationRefreshesTheCurrentState()
    {
        QtUndoStack stack;
        QObject view;
        QObject second;
        TestManager manager;
        manager.associateView(&view, &stack);
        manager.setActiveView(&view);
        {
            // While blocked the stack takes the step but emits nothing, so the manager's cache
            // still says that there is nothing to undo. The blocker ends with its scope, before
            // the association below.
            const QSignalBlocker blocker(&stack);
            pushSteps(stack, steps("a"));
        }
        SignalRecorder recorder(&manager);
        // The second view is never activated. The refresh works on the current stack, which is how
        // the unseen step a comes to light.
        manager.associateView(&second, &stack);
        QCOMPARE(recorder.log,
            QStringList({ QStringLiteral("canUndoChanged(true)"), QStringLiteral("undoDescriptionChanged(Undo a)"),
                QStringLiteral("changed()") }));
    }

    void activatingTheCurrentViewAgainRefreshes()
    {
        QtUndoStack stack;
        QObject view;
        TestManager manager;
        manager.associateView(&view, &stack);
        manager.setActiveView(&view);
        SignalRecorder recorder(&manager);
        {
            const QSignalBlocker blocker(&stack);
            pushSteps(stack, steps("a"));
        }
        // Proves that the blocked step went unnoticed, so the signals checked below can only come
        // from the repeated activation.
        QCOMPARE(recorder.log, QStringList());
        // Activating the view that is already active must not be cut short as a no-op, since it is
        // a way to bring the cache up to date.
        manager.setActiveView(&view);
        QCOMPARE(recorder.log,
            QStringList({ QStringLiteral("canUndoChanged(true)"), QStringLiteral("undoDescriptionChanged(Undo a)"),
                QStringLiteral("changed()") }));
    }

    void disassociatingTheActiveViewKeepsItsStackCurrent()
    {
        QtUndoStack stack;
        pushSteps(stack, steps("a"));
        auto view = std::make_unique<QObject>();
        TestManager manager;
        manager.associateView(view.get(), &stack);
        manager.setActiveView(view.get());
        SignalRecorder recorder(&manager);
        WarningCollector collector;

        // Removes the entry for the view and nothing more. The current stack is held apart from
        // the associations, so it stays current with no view left.
        manager.disassociateView(view.get());
        QCOMPARE(manager.current(), &stack);
        QCOMPARE(recorder.log, QStringList());

        // The stack still reaches the manager; the view no longer does.
        pushSteps(stack, steps("b"));
        // canUndoChanged is absent because the flag was already true with step a; only the text
        // moves from "Undo a" to "Undo b".
        QCOMPARE(recorder.take(),
            QStringList({ QStringLiteral("undoDescriptionChanged(Undo b)"), QStringLiteral("changed()") }));
        // The end of an associated last view would clear the current stack. This one was
        // disassociated first, so its end must pass without effect.
        view.reset();
        QCOMPARE(manager.current(), &stack);
        QCOMPARE(recorder.log, QStringList());
        QVERIFY(collector.warnings.isEmpty());

        // A view that was associated and then removed counts as a stranger again. The collector
        // was empty until here, so its one entry belongs to the activation below.
        QObject again;
        manager.associateView(&again, &stack);
        manager.disassociateView(&again);
        manager.setActiveView(&again);
        QCOMPARE(collector.warnings,
            QStringList(
                { QStringLiteral("QtUndoManager::setActiveView(): view is not associated with an undo stack") }));
    }

    void destroyingTheOnlyViewOfTheCurrentStackClearsIt()
    {
        QtUndoStack stack;
        pushSteps(stack, steps("a"));
        // Held by pointer so that the test chooses the moment of destruction while the manager and
        // the stack are still alive.
        auto view = std::make_unique<QObject>();
        TestManager manager;
        manager.associateView(view.get(), &stack);
        manager.setActiveView(view.get());
        SignalRecorder recorder(&manager);

        view.reset();

        QCOMPARE(manager.current(), nullptr);
        // The stack itself still holds step a; what changes is that the manager has no current
        // stack, so it reports the empty state: flag false and the bare "Undo".
        QCOMPARE(recorder.log,
            QStringList({ QStringLiteral("canUndoChanged(false)"), QStringLiteral("undoDescriptionChanged(Undo)"),
                QStringLiteral("changed()") }));
        QCOMPARE(manager.undoList(), QStringList());
        // The stack is no longer watched.
        recorder.take();
        pushSteps(stack, steps("b"));
        QCOMPARE(recorder.log, QStringList());
    }

    void sharedStackStaysCurrentUntilItsLastViewGoes()
    {
        QtUndoStack stack;
        pushSteps(stack, steps("a"));
        auto first = std::make_unique<QObject>();
        auto second = std::make_unique<QObject>();
        TestManager manager;
        manager.associateView(first.get(), &stack);
        manager.associateView(second.get(), &stack);
        // The view that goes first is the active one. The second view, which was never activated,
        // is then enough to keep the stack current.
        manager.setActiveView(first.get());
        SignalRecorder recorder(&manager);

        first.reset();
        QCOMPARE(manager.current(), &stack);
        // Nothing is announced, because the stack and its state are the same with one view as with
        // two.
        QCOMPARE(recorder.log, QStringList());

        // With the last entry for the stack gone, the manager lets go of it, although the stack
        // object lives on.
        second.reset();
        QCOMPARE(manager.current(), nullptr);
        QCOMPARE(recorder.log,
            QStringList({ QStringLiteral("canUndoChanged(false)"), QStringLiteral("undoDescriptionChanged(Undo)"),
                QStringLiteral("changed()") }));
    }

    void destroyingAViewOfAnotherStackChangesNothing()
    {
        QtUndoStack current;
        QtUndoStack other;
        pushSteps(current, steps("a"));
        QObject view;
        auto otherView = std::make_unique<QObject>();
        TestManager manager;
        manager.associateView(&view, &current);
        // The other stack loses its only view below, but it was never current, so neither the
        // current stack nor the cached state may be touched.
        manager.associateView(otherView.get(), &other);
        manager.setActiveView(&view);
        SignalRecorder recorder(&manager);

        otherView.reset();
        QCOMPARE(manager.current(), &current);
        QCOMPARE(recorder.log, QStringList());
    }

    void destroyingASharedStackRemovesEveryEntry()
    {
        auto stack = std::make_unique<QtUndoStack>();
        QtUndoStack kept;
        pushSteps(*stack, steps("a"));
        QObject first;
        QObject second;
        QObject third;
        TestManager manager;
        // Two entries share the doomed stack and a third uses another one. This tells the removal
        // of every matching entry apart from the removal of only one, or of too many.
        manager.associateView(&first, stack.get());
        manager.associateView(&second, stack.get());
        manager.associateView(&third, &kept);
        // The active view is the second entry for the stack, so the result does not depend on the
        // active view having been associated first.
        manager.setActiveView(&second);
        SignalRecorder recorder(&manager);
        WarningCollector collector;

        stack.reset();

        QCOMPARE(manager.current(), nullptr);
        QCOMPARE(recorder.managerSignals(),
            QStringList({ QStringLiteral("canUndoChanged(false)"), QStringLiteral("undoDescriptionChanged(Undo)"),
                QStringLiteral("changed()") }));
        manager.setActiveView(&first);
        manager.setActiveView(&second);
        // One warning for each of the two views whose stack is gone. The third view then activates
        // without adding to them.
        QCOMPARE(collector.warnings.size(), 2);
        manager.setActiveView(&third);
        QCOMPARE(manager.current(), &kept);
        QCOMPARE(collector.warnings.size(), 2);
        // The views are free to be associated anew.
        manager.associateView(&first, &kept);
        // An entry left behind for first would have made the association above a refused
        // duplicate, with a third warning.
        QCOMPARE(collector.warnings.size(), 2);
    }

    // Counterpart of the test before: this stack has a view but is not current, so its end may
    // remove its own entry and nothing else.
    void destroyingAStackThatIsNotCurrentKeepsTheCurrentOne()
    {
        QtUndoStack current;
        pushSteps(current, steps("a"));
        auto other = std::make_unique<QtUndoStack>();
        QObject view;
        QObject otherView;
        TestManager manager;
        manager.associateView(&view, &current);
        manager.associateView(&otherView, other.get());
        manager.setActiveView(&view);
        SignalRecorder recorder(&manager);

        other.reset();
        QCOMPARE(manager.current(), &current);
        QCOMPARE(recorder.log, QStringList()); // refreshed, nothing changed
    }

    void viewsAndStacksGoInEitherOrder_data()
    {
        QTest::addColumn<bool>("stackFirst");
        QTest::addColumn<bool>("viewIsParentOfStack");
        QTest::addRow("stack, then view") << true << false;
        QTest::addRow("view, then stack") << false << false;
        // As a child of the view, the stack is deleted during the view's own destruction, so the
        // manager hears of both ends within a single step.
        QTest::addRow("view owning its stack") << false << true;
    }

    void viewsAndStacksGoInEitherOrder()
    {
        QFETCH(bool, stackFirst);
        QFETCH(bool, viewIsParentOfStack);
        // Declared before the view and the stack so that it outlives both and can still be asked
        // about them at the end.
        TestManager manager;
        auto view = std::make_unique<QWidget>();
        QtUndoStack *stack = new QtUndoStack(viewIsParentOfStack ? view.get() : nullptr);
        // Stays null when the view is the parent, since two owners would delete the stack twice.
        std::unique_ptr<QtUndoStack> ownedStack(viewIsParentOfStack ? nullptr : stack);
        pushSteps(*stack, steps("ab"));
        manager.associateView(view.get(), stack);
        manager.setActiveView(view.get());
        QVERIFY(manager.canUndo());

        if (stackFirst) {
            ownedStack.reset();
            view.reset();
        } else {
            view.reset();
            // Does nothing when the view was the parent, because the pointer is null and the stack
            // has already gone with the view.
            ownedStack.reset();
        }
        QCOMPARE(manager.current(), nullptr);
        QVERIFY(!manager.canUndo());
        QCOMPARE(manager.undoDescription(), QStringLiteral("Undo"));
    }

    void managerMayGoBeforeItsViewsAndStacks()
    {
        QtUndoStack stack;
        QObject view;
        {
            // The inner scope ends the manager while the view and the stack live on. A connection
            // or event filter left behind would make the calls after the scope reach a destroyed
            // object; getting through them is the whole test.
            TestManager manager;
            manager.associateView(&view, &stack);
            manager.setActiveView(&view);
        }
        pushSteps(stack, steps("a"));
        // Sent straight to a plain QObject, so no window and no real focus are needed to pass
        // through the application's event filters.
        QFocusEvent focus(QEvent::FocusIn);
        QCoreApplication::sendEvent(&view, &focus);
    }

    void refreshAnnouncesEachChangeInOrder_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("expected");
        // The rows give the full log, order included: flag before text, the undo half before the
        // redo half, and changed() once at the end.
        QTest::addRow("undo flag and text")
            << "push" << texts({ "canUndoChanged(true)", "undoDescriptionChanged(Undo c)", "changed()" });
        QTest::addRow("undo text only") << "push second" << texts({ "undoDescriptionChanged(Undo d)", "changed()" });
        // Undoing the only step moves c from one side to the other, so all four values change and
        // five signals result.
        QTest::addRow("both halves") << "undo"
                                     << texts({ "canUndoChanged(false)", "undoDescriptionChanged(Undo)",
                                            "canRedoChanged(true)", "redoDescriptionChanged(Redo c)", "changed()" });
        QTest::addRow("redo text only") << "rename redo" << texts({ "redoDescriptionChanged(Redo C)", "changed()" });
        // A step without a description is still a step: the word, a space and an empty name give
        // "Undo " with its trailing space. An empty stack gives "Undo" without it.
        QTest::addRow("empty description keeps the space")
            << "push empty" << texts({ "canUndoChanged(true)", "undoDescriptionChanged(Undo )", "changed()" });
        // Without a difference even changed() stays silent, so receivers may take it to mean that
        // something did change.
        QTest::addRow("nothing changed") << "nothing" << QStringList();
    }

    void refreshAnnouncesEachChangeInOrder()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, expected);
        CommandJournal journal;
        QtUndoStack stack;
        QObject view;
        TestManager manager;
        manager.associateView(&view, &stack);
        manager.setActiveView(&view);
        QList<TestCommand *> commands;
        // Brings the stack to the starting point of the row before the recorder exists. "undo" and
        // "push second" need step c done, while "rename redo" needs it done and then undone.
        if (change == QLatin1String("undo") || change == QLatin1String("push second"))
            commands = pushSteps(stack, steps("c"));
        if (change == QLatin1String("rename redo")) {
            commands = pushSteps(stack, steps("c"));
            QVERIFY(stack.undo(1));
        }
        SignalRecorder recorder(&manager);

        if (change == QLatin1String("push"))
            pushSteps(stack, steps("c"));
        else if (change == QLatin1String("push second"))
            pushSteps(stack, steps("d"));
        else if (change == QLatin1String("undo"))
            QVERIFY(stack.undo(1));
        else if (change == QLatin1String("rename redo"))
            commands.at(0)->setDescription(QStringLiteral("C"));
        else if (change == QLatin1String("push empty"))
            stack.push(new TestCommand(QString()));
        else
            manager.updateActions();

        // The calls above act on the stack or on a command, except in the "nothing" row. The
        // manager must therefore follow them by itself, even a mere change of description.
        QCOMPARE(recorder.log, expected);
        QCOMPARE(recorder.staleFields, QStringList());
        // A second refresh finds nothing new.
        recorder.take();
        manager.updateActions();
        QCOMPARE(recorder.log, QStringList());
    }

    // The undo half is stored and announced before the stack is asked about
    // redo: a receiver of the undo half sees the new undo state only.
    void undoHalfIsDoneBeforeRedoIsAsked()
    {
        QtUndoStack stack;
        pushSteps(stack, steps("a"));
        QObject view;
        TestManager manager;
        manager.associateView(&view, &stack);
        manager.setActiveView(&view);
        QStringList seen;
        // Declared after the list, so it is destroyed first and cuts both lambdas off before the
        // list they write to is gone.
        QObject context;
        connect(&manager, &QtUndoManager::canUndoChanged, &context,
            [&] { seen.append(manager.undoDescription() + QLatin1Char('|') + manager.redoDescription()); });
        connect(&manager, &QtUndoManager::changed, &context,
            [&] { seen.append(manager.undoDescription() + QLatin1Char('|') + manager.redoDescription()); });
        QVERIFY(stack.undo(1));
        // The first entry is taken inside canUndoChanged: the flag is announced before the new
        // text is stored, so the text is still "Undo a" and the redo side is still bare. The
        // second is taken in changed(), when both halves are in place.
        QCOMPARE(seen, QStringList({ QStringLiteral("Undo a|Redo"), QStringLiteral("Undo|Redo a") }));
    }

    void receiverMayDestroyTheStackDuringARefresh()
    {
        // A raw pointer, because the receiver below deletes the stack in the middle of a call and
        // sets this variable to null.
        auto *stack = new QtUndoStack;
        pushSteps(*stack, steps("a"));
        QObject view;
        TestManager manager;
        manager.associateView(&view, stack);
        manager.setActiveView(&view);
        // Makes the redo below turn canUndo from false to true; without that change canUndoChanged
        // would not be emitted and nothing would be deleted.
        QVERIFY(stack->undo(1));
        // The stack's end refreshes again, with another canUndoChanged: delete once.
        // Lambdas die with it, before what they capture.
        QObject context;
        // exchange() nulls the pointer before the delete starts. The nested canUndoChanged then
        // deletes a null pointer, which does nothing, instead of the same stack again.
        connect(&manager, &QtUndoManager::canUndoChanged, &context, [&stack] { delete std::exchange(stack, nullptr); });
        // The stack is deleted while its own redo() is still running, and the call must
        // nevertheless come back and report success.
        QVERIFY(stack->redo(1));
        QCOMPARE(manager.current(), nullptr);
        QVERIFY(!manager.canRedo());
        // The cache said "Redo a" before the call, so this shows that the redo half was cleared
        // too, although the stack vanished while the undo half was being announced.
        QCOMPARE(manager.redoDescription(), QStringLiteral("Redo"));
    }

    void undoAndRedoHandTheCountOn_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("count");
        // How many of the four steps can be undone afterwards. Undo rows start from 4, so undo(2)
        // gives 4 - 2 = 2; redo rows start from 0, so redo(3) gives 3.
        QTest::addColumn<int>("undoable");
        QTest::addColumn<QStringList>("warnings");
        QTest::addRow("undo()") << false << 1 << 3 << QStringList();
        QTest::addRow("undo(2)") << false << 2 << 2 << QStringList();
        // Zero is a valid count: nothing moves and nobody warns.
        QTest::addRow("undo(0)") << false << 0 << 4 << QStringList();
        // The expected warning names the stack, not the manager: a bad count is handed on, and the
        // stack is the one to refuse it.
        QTest::addRow("undo(-1)") << false << -1 << 4
                                  << QStringList({ QStringLiteral("QtUndoStack::undo(): invalid count -1") });
        QTest::addRow("redo()") << true << 1 << 1 << QStringList();
        QTest::addRow("redo(3)") << true << 3 << 3 << QStringList();
        QTest::addRow("redo(0)") << true << 0 << 0 << QStringList();
        QTest::addRow("redo(-1)") << true << -1 << 0
                                  << QStringList({ QStringLiteral("QtUndoStack::redo(): invalid count -1") });
    }

    void undoAndRedoHandTheCountOn()
    {
        QFETCH(bool, forward);
        QFETCH(int, count);
        QFETCH(int, undoable);
        QFETCH(QStringList, warnings);
        QtUndoStack stack;
        pushSteps(stack, steps("abcd"));
        // Redo rows begin with every step undone, so that there are four steps to go forward
        // through.
        if (forward)
            QVERIFY(stack.undo(4));
        QObject view;
        TestManager manager;
        manager.associateView(&view, &stack);
        manager.setActiveView(&view);
        WarningCollector collector;

        // Rows with a count of 1 use the overload without an argument, which must move a single
        // step; the others pass their number.
        if (count == 1)
            forward ? manager.redo() : manager.undo();
        else
            forward ? manager.redo(count) : manager.undo(count);

        QCOMPARE(collector.warnings, warnings);
        QCOMPARE(stack.undoList().size(), undoable);
        QCOMPARE(manager.undoList().size(), undoable);
        // The two lists always add up to the four steps, so after redo(3) one step is left to
        // redo.
        QCOMPARE(manager.redoList().size(), 4 - undoable);
        QCOMPARE(manager.canUndo(), undoable > 0);
        QCOMPARE(manager.canRedo(), undoable < 4);
    }

    void undoOrRedoWithNothingToDoWarns_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::addColumn<bool>("withStack");
        QTest::addRow("undo, no current stack") << false << false;
        QTest::addRow("undo, stack cannot undo") << false << true;
        QTest::addRow("redo, no current stack") << true << false;
        QTest::addRow("redo, stack cannot redo") << true << true;
    }

    void undoOrRedoWithNothingToDoWarns()
    {
        QFETCH(bool, forward);
        QFETCH(bool, withStack);
        QtUndoStack stack;
        QObject view;
        TestManager manager;
        // The association is made in every row and only the activation differs. Rows without it
        // have a stack at hand, yet no current one.
        manager.associateView(&view, &stack);
        if (withStack)
            manager.setActiveView(&view);
        SignalRecorder recorder(&manager);
        // With the stack in the same log, the empty log at the end also shows that no signal came
        // from the stack.
        recorder.watch(&stack, QStringLiteral("stack"));
        WarningCollector collector;

        forward ? manager.redo(1) : manager.undo(1);

        // The text is the same whether there is no current stack or the current one has no step to
        // offer, so callers cannot tell the two apart by it.
        QCOMPARE(collector.warnings,
            QStringList({ forward ? QStringLiteral("QtUndoManager::redo(): can't redo")
                                  : QStringLiteral("QtUndoManager::undo(): can't undo") }));
        QCOMPARE(recorder.log, QStringList());
    }

    // The stack is asked, not the cached flag.
    void undoAsksTheStackNotTheCache()
    {
        QtUndoStack stack;
        QObject view;
        TestManager manager;
        manager.associateView(&view, &stack);
        manager.setActiveView(&view);
        {
            const QSignalBlocker blocker(&stack);
            pushSteps(stack, steps("a"));
        }
        // The blocked push left the cached flag at false, though the stack does have a step.
        QVERIFY(!manager.canUndo());
        manager.undo();
        // The step was undone in spite of the cached false. If undo() had trusted the flag, step a
        // would still be undoable here.
        QVERIFY(!stack.canUndo());
    }

    void successfulUndoLeavesTheRefreshToTheStack()
    {
        QtUndoStack stack;
        pushSteps(stack, steps("ab"));
        QObject view;
        TestManager manager;
        manager.associateView(&view, &stack);
        manager.setActiveView(&view);
        SignalRecorder recorder(&manager);
        {
            const QSignalBlocker blocker(&stack);
            // The stack does the step but its signal is blocked. A refresh made by undo() itself
            // would show in the log, which must stay empty.
            manager.undo();
        }
        QCOMPARE(stack.undoList(), steps("a"));
        QCOMPARE(recorder.log, QStringList());
        // The cache still describes the time before the step, although the stack now has a on top.
        QCOMPARE(manager.undoDescription(), QStringLiteral("Undo b"));

        // Unblocked, the stack's own signal brings the refresh.
        manager.undo();
        // The cache skipped one undo, so both steps arrive as one difference: "Undo b" turns
        // straight into "Undo", and the redo text is "Redo a" without "Redo b" ever being
        // announced.
        QCOMPARE(recorder.log,
            QStringList({ QStringLiteral("canUndoChanged(false)"), QStringLiteral("undoDescriptionChanged(Undo)"),
                QStringLiteral("canRedoChanged(true)"), QStringLiteral("redoDescriptionChanged(Redo a)"),
                QStringLiteral("changed()") }));
    }

    void failedStepTakesTheFailurePath_data()
    {
        QTest::addColumn<bool>("forward");
        // QFETCH and addColumn need this enum as a metatype, which is what the declaration at the
        // top provides.
        QTest::addColumn<TestCommand::Outcome>("outcome");
        QTest::addColumn<QStringList>("expected");
        const QString reset = QStringLiteral("warning: An error occurred, the undo redo stack is reset.");
        // A refused step leaves the stack as it was, so the log holds the message alone: no
        // warning, no change signal and no refresh.
        QTest::addRow("undo, forbidden") << false << TestCommand::FailForbidden
                                         << texts({ "stack.signalShowErrorMsg(refused: b)" });
        // A broken step empties the stack. The warning comes first, then the stack's change signal
        // with the manager's refresh inside it, and the message last. Nothing could be redone
        // before or after, so the redo half is silent.
        QTest::addRow("undo, error") << false << TestCommand::FailError
                                     << QStringList({ reset })
                + texts({ "stack.signalAfterChange()", "canUndoChanged(false)", "undoDescriptionChanged(Undo)",
                    "changed()", "stack.signalShowErrorMsg(broken: b)" });
        // Same path as an error with a description, except that the message handed to the user
        // interface is empty.
        QTest::addRow("undo, undescribed") << false << TestCommand::FailUndescribed
                                           << QStringList({ reset })
                + texts({ "stack.signalAfterChange()", "canUndoChanged(false)", "undoDescriptionChanged(Undo)",
                    "changed()", "stack.signalShowErrorMsg()" });
        QTest::addRow("redo, forbidden") << true << TestCommand::FailForbidden
                                         << texts({ "stack.signalShowErrorMsg(refused: b)" });
        // One step has been undone beforehand, so both the undo and the redo side hold something
        // and both are announced as cleared.
        QTest::addRow("redo, error") << true << TestCommand::FailError
                                     << QStringList({ reset })
                + texts({ "stack.signalAfterChange()", "canUndoChanged(false)", "undoDescriptionChanged(Undo)",
                    "canRedoChanged(false)", "redoDescriptionChanged(Redo)", "changed()",
                    "stack.signalShowErrorMsg(broken: b)" });
    }

    void failedStepTakesTheFailurePath()
    {
        QFETCH(bool, forward);
        QFETCH(TestCommand::Outcome, outcome);
        QFETCH(QStringList, expected);
        QtUndoStack stack;
        const QList<TestCommand *> commands = pushSteps(stack, steps("ab"));
        if (forward)
            QVERIFY(stack.undo(1));
        // Set only after the preparing undo, which has to succeed. Index 1 is step b, the next one
        // in either direction: on top for undo, or just undone for redo.
        commands.at(1)->undoOutcome = outcome;
        commands.at(1)->redoOutcome = outcome;
        QObject view;
        TestManager manager;
        // Watching first, the stack's signal is logged before the refresh it causes.
        SignalRecorder recorder(&manager);
        recorder.watch(&stack, QStringLiteral("stack"));
        manager.associateView(&view, &stack);
        manager.setActiveView(&view);
        // Drops the signals from the activation, which are not part of the failing step.
        recorder.take();
        WarningCollector collector;
        // Warnings go into the same log as the signals so that their relative order can be
        // compared. The recorder is declared earlier and thus outlives this callback.
        collector.onWarning = [&](const QString &text) { recorder.add(QStringLiteral("warning: ") + text); };

        forward ? manager.redo() : manager.undo();

        QCOMPARE(recorder.log, expected);
        // A refusal keeps both commands, while the two error outcomes clear the stack.
        QCOMPARE(stack.count(), outcome == TestCommand::FailForbidden ? 2 : 0);
    }

    void actionsFollowTheState()
    {
        // Parent and so owner of the first two actions. It is declared before the manager, so at
        // the end of the test they outlive the manager by a little.
        QWidget window;
        QtUndoStack stack;
        QObject view;
        TestManager manager;
        manager.associateView(&view, &stack);
        manager.setActiveView(&view);
        // In place before the actions are made, since Qt reports a connection by name that it
        // cannot resolve only as a warning.
        WarningCollector collector;

        QAction *undo = manager.createUndoAction(&window);
        QAction *redo = manager.createRedoAction(&window);
        QCOMPARE(undo->parent(), &window);
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("Undo"));
        QCOMPARE(redo->text(), QStringLiteral("Redo"));
        // The action carries text and enabled state only. Icon, shortcut and object name are left
        // for the caller to set.
        QVERIFY(undo->icon().isNull());
        QVERIFY(redo->icon().isNull());
        QVERIFY(undo->shortcut().isEmpty());
        QVERIFY(undo->objectName().isEmpty());

        pushSteps(stack, steps("ab"));
        QVERIFY(undo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("Undo b"));

        // Goes through the whole loop: the action calls the manager, the manager the stack, and
        // the stack's signal brings the refresh that updates both actions.
        undo->trigger();
        QCOMPARE(stack.undoList(), steps("a"));
        QVERIFY(redo->isEnabled());
        QCOMPARE(redo->text(), QStringLiteral("Redo b"));

        redo->trigger();
        QCOMPARE(stack.undoList(), steps("ab"));
        QVERIFY(!redo->isEnabled());
        QCOMPARE(redo->text(), QStringLiteral("Redo"));
        QVERIFY(collector.warnings.isEmpty());

        // An action made later starts from the cached state.
        std::unique_ptr<QAction> late(manager.createUndoAction(nullptr));
        QVERIFY(late->isEnabled());
        QCOMPARE(late->text(), QStringLiteral("Undo b"));
        // A null parent is passed on as it is and the manager does not adopt the action, so the
        // smart pointer is its only owner.
        QCOMPARE(late->parent(), nullptr);
    }

    void actionsReachTheDerivedSlots()
    {
        // Has no view and no stack, so the base slots would have nothing to act on; only the
        // derived ones leave a trace.
        SlotOverridingManager manager;
        std::unique_ptr<QAction> undo(manager.createUndoAction(nullptr));
        std::unique_ptr<QAction> redo(manager.createRedoAction(nullptr));
        // Nothing can be undone, so the actions start disabled, and Qt 6
        // ignores trigger() on a disabled action.
        undo->setEnabled(true);
        redo->setEnabled(true);
        WarningCollector collector;
        undo->trigger();
        redo->trigger();
        // One entry for each trigger, in order, so the actions reach the slots of the most derived
        // class and reach them once.
        QCOMPARE(manager.calls, QStringList({ QStringLiteral("derived undo()"), QStringLiteral("derived redo()") }));
        QVERIFY(collector.warnings.isEmpty()); // the base's slots would have warned
    }

    void actionOutlivesItsManager()
    {
        std::unique_ptr<QAction> action;
        {
            TestManager manager;
            // Without a parent the action is not deleted along with the manager. Qt drops the
            // connections of a destroyed object, so the trigger after the scope must find no
            // receiver.
            action.reset(manager.createUndoAction(nullptr));
        }
        action->trigger();
        QCOMPARE(action->text(), QStringLiteral("Undo"));
    }

    void focusChangeAnywhereRefreshes()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *first = new FocusProbe;
        auto *second = new FocusProbe;
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        window.activateWindow();
        // Keyboard focus is given only within the active window, so the focus steps below would
        // fail without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Settled before the manager exists, so the later move to the second field is a real
        // change and happens under its eyes.
        first->setFocus();
        QTRY_VERIFY(first->hasFocus());

        QtUndoStack stack;
        QObject view;
        TestManager manager;
        manager.associateView(&view, &stack);
        manager.setActiveView(&view);
        SignalRecorder recorder(&manager);
        {
            const QSignalBlocker blocker(&stack);
            pushSteps(stack, steps("a"));
        }
        QCOMPARE(recorder.log, QStringList());

        // Taken right before the move, so focus the field may have had during start-up does not
        // count.
        const int before = second->focusIns;
        second->setFocus();
        QTRY_VERIFY(second->hasFocus());
        // Exactly one more delivery: the refresh neither swallows the event nor sends it a second
        // time.
        QCOMPARE(second->focusIns, before + 1);
        // Moving the focus causes a focus-out and a focus-in, yet the signals appear once, since
        // whichever refresh comes later finds nothing new.
        QCOMPARE(recorder.take(),
            QStringList({ QStringLiteral("canUndoChanged(true)"), QStringLiteral("undoDescriptionChanged(Undo a)"),
                QStringLiteral("changed()") }));

        // Any receiver, not only widgets; other events do not refresh.
        {
            const QSignalBlocker blocker(&stack);
            // Makes the cache stale again, this time on both sides: it still says "Undo a" while
            // the stack has only a redo step.
            stack.undo(1);
        }
        QObject plain;
        QEvent other(QEvent::User);
        QCoreApplication::sendEvent(&plain, &other);
        QCOMPARE(recorder.log, QStringList());
        QFocusEvent focusOut(QEvent::FocusOut);
        QCoreApplication::sendEvent(&plain, &focusOut);
        // Undo flag, undo text, redo flag, redo text and changed() make five, all caused by a
        // single focus-out on an object that is no widget.
        QCOMPARE(recorder.managerSignals().size(), 5);
        QCOMPARE(manager.current(), &stack);
    }

    void filterNeverConsumes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addRow("focus in") << int(QEvent::FocusIn);
        QTest::addRow("focus out") << int(QEvent::FocusOut);
        QTest::addRow("key press") << int(QEvent::KeyPress);
        QTest::addRow("user") << int(QEvent::User);
    }

    void filterNeverConsumes()
    {
        QFETCH(int, type);
        TestManager manager;
        QObject watched;
        // A bare QEvent that merely carries the type. The filter has to decide by type() alone,
        // because casting it to a focus or key event would read members that are not there.
        QEvent event(static_cast<QEvent::Type>(type));
        // A return value of true would stop the event before its receiver, and with a filter on
        // the whole application that would break focus and typing everywhere.
        QVERIFY(!manager.eventFilter(&watched, &event));
    }

    void undoLimitIsSharedByAllManagers()
    {
        TestManager first;
        TestManager second;
        QCOMPARE(first.undoLimit(), 0u);
        first.setUndoLimit(7);
        QCOMPARE(second.undoLimit(), 7u);
        // The largest value of a 32-bit unsigned integer has to come back unaltered through the
        // other manager.
        second.setUndoLimit(4294967295u);
        QCOMPARE(first.undoLimit(), 4294967295u);
        // Puts the shared value back, since it outlives both managers and
        // startsWithNothingToUndo() expects a fresh manager to report zero.
        first.setUndoLimit(0);
        QCOMPARE(second.undoLimit(), 0u);
    }

    void translationContextIsTheClassName()
    {
        QCOMPARE(QtUndoManager::tr("Undo"), QCoreApplication::translate("QtUndoManager", "Undo"));
    }
};

// Classes with Q_OBJECT that are declared in a source file need their moc output included after
// their definitions, so the include has to stay at the very end.
QT_RAVLIN_TEST_MAIN(tst_QtUndoManager)

#include "tst_qtundomanager.moc"
