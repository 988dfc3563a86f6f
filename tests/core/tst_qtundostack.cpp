// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "testcommand.h"
#include "testmain.h"
#include "warningcollector.h"

#include <qt_ravlin_core/comfailureinfo.h>
#include <qt_ravlin_core/qtundocommand.h>
#include <qt_ravlin_core/qtundostack.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <memory>

// Tests the undo stack with commands that can write their redo, undo and deletion to a journal,
// then compares that journal, the stack's lists and the number of change signals with what is
// expected. Table-driven tests pair a _data function with the test that fetches its columns. Many
// tests push a, b and c, undo some so that both sides of the stack are filled, and clear the
// journal so that it records just the action under test. The declaration here lets addColumn and
// QFETCH carry the outcome enum.
Q_DECLARE_METATYPE(TestCommand::Outcome)

namespace {

// The steps a, b and c in push order; the walk test cuts this list at the number of done steps.
QStringList abc()
{
    return { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") };
}

} // namespace

class tst_QtUndoStack : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pushRunsTheStepAndMakesItTheNewestUndoable()
    {
        CommandJournal journal;
        QtUndoStack stack;
        // Created before the pushes so that it counts both: one signal is expected for each push.
        QSignalSpy changes(&stack, &QtUndoStack::signalAfterChange);
        QVERIFY(!stack.canUndo());
        QVERIFY(!stack.canRedo());
        QCOMPARE(stack.count(), 0);

        QVERIFY(stack.push(new TestCommand(QStringLiteral("a"), &journal)));
        QVERIFY(stack.push(new TestCommand(QStringLiteral("b"), &journal)));

        QCOMPARE(journal.events, QStringList({ QStringLiteral("redo a"), QStringLiteral("redo b") }));
        QCOMPARE(changes.count(), 2);
        QCOMPARE(stack.count(), 2);
        QVERIFY(stack.canUndo());
        QVERIFY(!stack.canRedo());
        QCOMPARE(stack.undoDescription(), QStringLiteral("b"));
        QCOMPARE(stack.redoDescription(), QString());
        QCOMPARE(stack.undoList(), QStringList({ QStringLiteral("a"), QStringLiteral("b") }));
        QCOMPARE(stack.redoList(), QStringList());
    }

    void failedPushLeavesTheStackAsItWas_data()
    {
        QTest::addColumn<TestCommand::Outcome>("outcome");
        QTest::addColumn<bool>("forbidden");
        QTest::addColumn<QString>("message");
        QTest::addRow("forbidden") << TestCommand::FailForbidden << true << QStringLiteral("refused: x");
        QTest::addRow("error") << TestCommand::FailError << false << QStringLiteral("broken: x");
        // FailUndescribed returns false without calling setFailure(), so the expected failure is
        // an error with no text.
        QTest::addRow("undescribed failure is an error") << TestCommand::FailUndescribed << false << QString();
    }

    void failedPushLeavesTheStackAsItWas()
    {
        QFETCH(TestCommand::Outcome, outcome);
        QFETCH(bool, forbidden);
        QFETCH(QString, message);

        // Declared before the stack so that it is destroyed after it: commands still on the stack
        // write their deletion into the journal from their destructors.
        CommandJournal journal;

        QtUndoStack stack;
        pushSteps(stack, abc(), &journal);
        // Leaves a and b done and c redoable, so the test can see that a failed push keeps c,
        // which a successful one would drop.
        QVERIFY(stack.undo(1));
        journal.events.clear();
        QSignalSpy changes(&stack, &QtUndoStack::signalAfterChange);

        auto *command = new TestCommand(QStringLiteral("x"), &journal);
        command->redoOutcome = outcome;
        // The stack deletes the refused command, as the journal shows below, so command must not
        // be used after this call.
        QVERIFY(!stack.push(command));

        QCOMPARE(journal.events, QStringList({ QStringLiteral("redo x"), QStringLiteral("delete x") }));
        QCOMPARE(changes.count(), 0);
        QCOMPARE(stack.undoList(), QStringList({ QStringLiteral("a"), QStringLiteral("b") }));
        QCOMPARE(stack.redoList(), QStringList({ QStringLiteral("c") }));
        QCOMPARE(stack.getLastFailure().forbidden(), forbidden);
        QCOMPARE(stack.getLastFailure().message(), message);
    }

    void pushDropsTheRedoableSteps()
    {
        CommandJournal journal;
        QtUndoStack stack;
        pushSteps(stack, abc(), &journal);
        QVERIFY(stack.undo(2));
        journal.events.clear();

        QVERIFY(stack.push(new TestCommand(QStringLiteral("d"), &journal)));

        // d has to run before b and c are deleted: the redoable steps are given up once the new
        // step has succeeded. The count falls from 3 to 2.
        QCOMPARE(journal.events,
            QStringList({ QStringLiteral("redo d"), QStringLiteral("delete b"), QStringLiteral("delete c") }));
        QCOMPARE(stack.undoList(), QStringList({ QStringLiteral("a"), QStringLiteral("d") }));
        QVERIFY(!stack.canRedo());
        QCOMPARE(stack.count(), 2);
    }

    void nullPushIsRefused()
    {
        QtUndoStack stack;
        QSignalSpy changes(&stack, &QtUndoStack::signalAfterChange);
        WarningCollector collector;
        QVERIFY(!stack.push(nullptr));
        QCOMPARE(
            collector.warnings, QStringList({ QStringLiteral("QtUndoStack::push(): cannot push a null command") }));
        QVERIFY(stack.getLastFailure().forbidden());
        QCOMPARE(stack.count(), 0);
        QCOMPARE(changes.count(), 0);
    }

    void commandOnAStackIsRefused()
    {
        CommandJournal journal;
        QtUndoStack first;
        QtUndoStack second;
        const QList<TestCommand *> commands = pushSteps(first, abc(), &journal);
        WarningCollector collector;

        QVERIFY(!first.push(commands.at(2)));
        QVERIFY(!second.push(commands.at(0)));

        QCOMPARE(collector.warnings,
            QStringList({ QStringLiteral("QtUndoStack::push(): the command is already on a stack"),
                QStringLiteral("QtUndoStack::push(): the command is already on a stack") }));
        QVERIFY(second.getLastFailure().forbidden());
        // No redo and no delete: unlike a new command that is refused, one already on a stack must
        // stay alive because that stack still owns it.
        QVERIFY(journal.events.isEmpty());
        QCOMPARE(first.undoList(), abc());
        QCOMPARE(second.count(), 0);
    }

    // The columns start and end count the done steps before and after the call, steps is the
    // journal expected from it, and signals the number of change signals: one for a whole walk,
    // however many steps it takes, and none when nothing moves.
    void walkUndoesAndRedoesStepByStep_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("start"); // undoable steps of a, b, c before the call
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("signals");
        const QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c");

        QTest::addRow("undo one") << false << 3 << 1 << QStringList({ QStringLiteral("undo c") }) << 2 << true << 1;
        QTest::addRow("undo two, newest first")
            << false << 3 << 2 << QStringList({ QStringLiteral("undo c"), QStringLiteral("undo b") }) << 1 << true << 1;
        // A count beyond the available steps is cut down: from start 2, undo 5 runs b and a and
        // ends at 0 with success.
        QTest::addRow("undo more than there is undoes all")
            << false << 2 << 5 << QStringList({ QStringLiteral("undo b"), QStringLiteral("undo a") }) << 0 << true << 1;
        QTest::addRow("undo zero does nothing") << false << 3 << 0 << QStringList() << 3 << true << 0;
        // A count of 1 with nothing available is a refusal, while a count of 0 succeeds without a
        // signal.
        QTest::addRow("undo with nothing to undo is refused") << false << 0 << 1 << QStringList() << 0 << false << 0;
        QTest::addRow("redo one") << true << 0 << 1 << QStringList({ QStringLiteral("redo a") }) << 1 << true << 1;
        QTest::addRow("redo two, oldest first")
            << true << 1 << 2 << QStringList({ QStringLiteral("redo b"), QStringLiteral("redo c") }) << 3 << true << 1;
        QTest::addRow("redo more than there is redoes all")
            << true << 2 << 9 << QStringList({ QStringLiteral("redo c") }) << 3 << true << 1;
        QTest::addRow("redo zero does nothing") << true << 1 << 0 << QStringList() << 1 << true << 0;
        QTest::addRow("redo with nothing to redo is refused") << true << 3 << 1 << QStringList() << 3 << false << 0;
    }

    void walkUndoesAndRedoesStepByStep()
    {
        QFETCH(bool, forward);
        QFETCH(int, start);
        QFETCH(int, count);
        QFETCH(QStringList, steps);
        QFETCH(int, end);
        QFETCH(bool, result);
        QFETCH(int, signals);

        CommandJournal journal;

        QtUndoStack stack;
        pushSteps(stack, abc(), &journal);
        // Undoes 3 - start steps: start 1 undoes c and b and leaves a done. For start 3 the count
        // is 0, and the second condition accepts whatever the call returns.
        QVERIFY(stack.undo(3 - start) || start == 3);
        journal.events.clear();
        QSignalSpy changes(&stack, &QtUndoStack::signalAfterChange);

        QCOMPARE(forward ? stack.redo(count) : stack.undo(count), result);

        QCOMPARE(journal.events, steps);
        QCOMPARE(changes.count(), signals);
        // end splits the list: with end 1 the done part is a and the redoable part b and c. The
        // next undo is then item end - 1 and the next redo item end, with an empty text where that
        // side is empty.
        QCOMPARE(stack.undoList(), abc().mid(0, end));
        QCOMPARE(stack.redoList(), abc().mid(end));
        QCOMPARE(stack.undoDescription(), end > 0 ? abc().at(end - 1) : QString());
        QCOMPARE(stack.redoDescription(), end < 3 ? abc().at(end) : QString());
        QCOMPARE(stack.count(), 3);
        if (!result)
            QVERIFY(stack.getLastFailure().forbidden());
    }

    void negativeCountIsRefused_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("count");
        QTest::addRow("undo -1") << false << -1;
        QTest::addRow("redo -1") << true << -1;
        // The smallest int has no positive counterpart, so negating it would overflow; it has to
        // be refused like -1.
        QTest::addRow("undo most negative") << false << std::numeric_limits<int>::min();
    }

    void negativeCountIsRefused()
    {
        QFETCH(bool, forward);
        QFETCH(int, count);
        CommandJournal journal;
        QtUndoStack stack;
        pushSteps(stack, abc(), &journal);
        // With c undone there is a step to take in both directions, so the refusal comes from the
        // count and not from an empty side.
        QVERIFY(stack.undo(1));
        journal.events.clear();
        QSignalSpy changes(&stack, &QtUndoStack::signalAfterChange);
        WarningCollector collector;

        QVERIFY(!(forward ? stack.redo(count) : stack.undo(count)));

        QCOMPARE(collector.warnings,
            QStringList({ QStringLiteral("QtUndoStack::%1(): invalid count %2")
                              .arg(forward ? QStringLiteral("redo") : QStringLiteral("undo"))
                              .arg(count) }));
        QVERIFY(stack.getLastFailure().forbidden());
        QVERIFY(journal.events.isEmpty());
        QCOMPARE(changes.count(), 0);
        QCOMPARE(stack.undoList().size(), 2);
    }

    void failingStepStopsTheWalk_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::addColumn<TestCommand::Outcome>("outcome");
        QTest::addColumn<bool>("forbidden");
        QTest::addRow("undo, forbidden") << false << TestCommand::FailForbidden << true;
        QTest::addRow("undo, error") << false << TestCommand::FailError << false;
        QTest::addRow("undo, undescribed") << false << TestCommand::FailUndescribed << false;
        QTest::addRow("redo, forbidden") << true << TestCommand::FailForbidden << true;
        QTest::addRow("redo, error") << true << TestCommand::FailError << false;
    }

    // b comes second in both directions: undo goes c, b and redo goes a, b. One step has succeeded
    // by then, so the call must return false and still send one signal for the step that moved.
    void failingStepStopsTheWalk()
    {
        QFETCH(bool, forward);
        QFETCH(TestCommand::Outcome, outcome);
        QFETCH(bool, forbidden);

        CommandJournal journal;

        QtUndoStack stack;
        const QList<TestCommand *> commands = pushSteps(stack, abc(), &journal);
        // Redo needs the three steps undone first. This has to happen before b is made to fail, or
        // the set-up itself would stop there.
        if (forward)
            QVERIFY(stack.undo(3));
        // The middle step fails; the one before it in the walk stays done.
        commands.at(1)->undoOutcome = outcome;
        commands.at(1)->redoOutcome = outcome;
        journal.events.clear();
        QSignalSpy changes(&stack, &QtUndoStack::signalAfterChange);

        QVERIFY(!(forward ? stack.redo(3) : stack.undo(3)));

        if (forward) {
            QCOMPARE(journal.events, QStringList({ QStringLiteral("redo a"), QStringLiteral("redo b") }));
            QCOMPARE(stack.undoList(), QStringList({ QStringLiteral("a") }));
        } else {
            QCOMPARE(journal.events, QStringList({ QStringLiteral("undo c"), QStringLiteral("undo b") }));
            QCOMPARE(stack.undoList(), QStringList({ QStringLiteral("a"), QStringLiteral("b") }));
        }
        QCOMPARE(changes.count(), 1);
        QCOMPARE(stack.getLastFailure().forbidden(), forbidden);

        // A walk whose first step fails changes nothing and announces nothing.
        changes.clear();
        // b is still the next step in either direction, so a count of 1 meets the failure at once.
        QVERIFY(!(forward ? stack.redo(1) : stack.undo(1)));
        QCOMPARE(changes.count(), 0);
    }

    void lastFailureOutlivesClearAndSuccess()
    {
        QtUndoStack stack;
        QCOMPARE(stack.getLastFailure().forbidden(), false);
        QCOMPARE(stack.getLastFailure().message(), QString());

        const QList<TestCommand *> commands = pushSteps(stack, abc());
        commands.at(2)->undoOutcome = TestCommand::FailError;
        // undo() without a count starts with c, the newest step, so the failure kept from here on
        // is "broken: c".
        QVERIFY(!stack.undo());
        QVERIFY(stack.push(new TestCommand(QStringLiteral("d"))));
        QSignalSpy shown(&stack, &QtUndoStack::signalShowErrorMsg);
        QSignalSpy changes(&stack, &QtUndoStack::signalAfterChange);

        stack.clear();
        // The signal's first argument is expected to be the kept failure's text, although a
        // successful push and a clear came in between.
        stack.emitSignalShowErrorMsg();

        QCOMPARE(changes.count(), 1);
        QCOMPARE(stack.count(), 0);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).toString(), QStringLiteral("broken: c"));
        QCOMPARE(stack.getLastFailure().message(), QStringLiteral("broken: c"));
    }

    void clearDeletesEveryCommand()
    {
        CommandJournal journal;
        QtUndoStack stack;
        pushSteps(stack, abc(), &journal);
        QVERIFY(stack.undo(1));
        journal.events.clear();
        QSignalSpy changes(&stack, &QtUndoStack::signalAfterChange);

        stack.clear();
        // Two done commands and one undone command are deleted; the number is compared, not the
        // order.
        QCOMPARE(journal.events.size(), 3);
        QVERIFY(!stack.canUndo());
        QVERIFY(!stack.canRedo());
        QCOMPARE(stack.undoList(), QStringList());
        QCOMPARE(stack.redoList(), QStringList());
        QCOMPARE(changes.count(), 1);

        // Clearing an empty stack is still expected to announce a change, unlike removeFirstCmd()
        // on an empty stack.
        stack.clear();
        QCOMPARE(changes.count(), 2);
    }

    void destructionDeletesEveryCommand()
    {
        CommandJournal journal;
        {
            QtUndoStack stack;
            pushSteps(stack, abc(), &journal);
            QVERIFY(stack.undo(1));
            // Cleared inside the block, so what the journal holds after it comes from the stack's
            // destructor alone.
            journal.events.clear();
        }
        QCOMPARE(journal.events,
            QStringList({ QStringLiteral("delete a"), QStringLiteral("delete b"), QStringLiteral("delete c") }));
    }

    void removeFirstCmdDropsTheOldestStep()
    {
        CommandJournal journal;
        QtUndoStack stack;
        pushSteps(stack, abc(), &journal);
        QVERIFY(stack.undo(1));
        QSignalSpy changes(&stack, &QtUndoStack::signalAfterChange);

        stack.removeFirstCmd();
        // The journal was not cleared after the set-up, so its "undo c" comes first; a is deleted
        // without being undone.
        QCOMPARE(journal.events, QStringList({ QStringLiteral("undo c"), QStringLiteral("delete a") }));
        QCOMPARE(stack.undoList(), QStringList({ QStringLiteral("b") }));
        QCOMPARE(stack.redoList(), QStringList({ QStringLiteral("c") }));
        QCOMPARE(stack.count(), 2);
        QCOMPARE(changes.count(), 1);

        // With nothing undoable the oldest command is the next redo.
        QVERIFY(stack.undo(1));
        stack.removeFirstCmd();
        QCOMPARE(stack.undoList(), QStringList());
        QCOMPARE(stack.redoList(), QStringList({ QStringLiteral("c") }));
        stack.removeFirstCmd();
        QCOMPARE(stack.count(), 0);
        changes.clear();

        stack.removeFirstCmd();
        QCOMPARE(changes.count(), 0);
    }

    void newDescriptionIsReportedAtOnce()
    {
        QtUndoStack stack;
        const QList<TestCommand *> commands = pushSteps(stack, abc());
        QVERIFY(stack.undo(1));
        QCOMPARE(stack.undoList().size(), 2); // the texts are cached now
        QSignalSpy changes(&stack, &QtUndoStack::signalAfterChange);

        // Renames one done and one undone command, so both lists must be refreshed after their
        // texts were read; each rename sends its own signal.
        commands.at(0)->setDescription(QStringLiteral("A"));
        commands.at(2)->setDescription(QStringLiteral("C"));

        QCOMPARE(changes.count(), 2);
        QCOMPARE(stack.undoList(), QStringList({ QStringLiteral("A"), QStringLiteral("b") }));
        QCOMPARE(stack.redoList(), QStringList({ QStringLiteral("C") }));
        QCOMPARE(stack.redoDescription(), QStringLiteral("C"));

        // Renamed while it runs: one announcement, the step's own.
        changes.clear();
        // This rename happens inside undo(), where it must not send a signal of its own, yet the
        // redo list has to show B afterwards.
        commands.at(1)->whileRunning = [&] { commands.at(1)->setDescription(QStringLiteral("B")); };
        QVERIFY(stack.undo(1));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(stack.redoList(), QStringList({ QStringLiteral("B"), QStringLiteral("C") }));
        QCOMPARE(stack.undoList(), QStringList({ QStringLiteral("A") }));
    }

    void runningCommandCannotChangeItsStack_data()
    {
        // The name selects the inner call and also appears as the method name in the expected
        // warning, so it must match the method's spelling.
        QTest::addColumn<QString>("operation");
        QTest::addRow("push") << QStringLiteral("push");
        QTest::addRow("undo") << QStringLiteral("undo");
        QTest::addRow("redo") << QStringLiteral("redo");
        QTest::addRow("clear") << QStringLiteral("clear");
        QTest::addRow("removeFirstCmd") << QStringLiteral("removeFirstCmd");
    }

    void runningCommandCannotChangeItsStack()
    {
        QFETCH(QString, operation);
        CommandJournal journal;
        QtUndoStack stack;
        const QList<TestCommand *> commands = pushSteps(stack, abc(), &journal);
        QVERIFY(stack.undo(1));
        journal.events.clear();
        // Starts true because the clear and removeFirstCmd branches do not assign it; the other
        // three calls must turn it to false.
        bool innerResult = true;
        // Runs from b's undo(), the next step since c is already undone, so the inner call reaches
        // the stack in the middle of its own walk.
        commands.at(1)->whileRunning = [&] {
            if (operation == QLatin1String("push"))
                innerResult = stack.push(new TestCommand(QStringLiteral("x"), &journal));
            else if (operation == QLatin1String("undo"))
                innerResult = stack.undo(1);
            else if (operation == QLatin1String("redo"))
                innerResult = stack.redo(1);
            else if (operation == QLatin1String("clear"))
                stack.clear();
            else
                stack.removeFirstCmd();
        };
        WarningCollector collector;

        QVERIFY(stack.undo(1));

        QCOMPARE(collector.warnings,
            QStringList({ QStringLiteral("QtUndoStack::%1(): refused while one of the stack's commands runs")
                              .arg(operation) }));
        QStringList expected({ QStringLiteral("undo b") });
        if (operation == QLatin1String("push")) {
            // The refused x is deleted without a redo, so a refused push still takes over a new
            // command.
            expected.append(QStringLiteral("delete x"));
            QVERIFY(!innerResult);
        }
        QCOMPARE(journal.events, expected);
        QCOMPARE(innerResult,
            operation != QLatin1String("push") && operation != QLatin1String("undo")
                && operation != QLatin1String("redo"));
        // The outer undo completes as if the inner call had not been made: b moves to the redoable
        // side and a stays done.
        QCOMPARE(stack.undoList(), QStringList({ QStringLiteral("a") }));
        QCOMPARE(stack.redoList(), QStringList({ QStringLiteral("b"), QStringLiteral("c") }));
    }

    void receiverMayDeleteTheStack()
    {
        auto *stack = new QtUndoStack;
        pushSteps(*stack, abc());
        // The slot destroys the sender during the emission, so undo() must not touch the stack's
        // members after the signal and must still return true.
        connect(stack, &QtUndoStack::signalAfterChange, stack, [stack] { delete stack; });
        QPointer<QtUndoStack> guard(stack);
        QVERIFY(stack->undo(2));
        QVERIFY(guard.isNull());
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// below, after the class.
QT_RAVLIN_TEST_MAIN(tst_QtUndoStack)

#include "tst_qtundostack.moc"
