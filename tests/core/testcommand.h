// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_TESTCOMMAND_H
#define QT_RAVLIN_TESTS_TESTCOMMAND_H

#include <qt_ravlin_core/comfailureinfo.h>
#include <qt_ravlin_core/qtundocommand.h>
#include <qt_ravlin_core/qtundostack.h>

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// What happened to the commands of a test, in order: "redo a", "undo b",
// "delete c".
struct CommandJournal
{
    QStringList events;
};

// A step whose outcome the test chooses for each direction.
class TestCommand : public QtUndoCommand
{
public:
    enum Outcome { Succeed, FailForbidden, FailError, FailUndescribed };

    explicit TestCommand(const QString &description, CommandJournal *journal = nullptr)
        : QtUndoCommand(description)
        , m_name(description)
        , m_journal(journal)
    {
    }

    ~TestCommand() override { log(QStringLiteral("delete ")); }

    Outcome redoOutcome = Succeed;
    Outcome undoOutcome = Succeed;
    // Runs inside redo() or undo(), before the outcome is applied.
    std::function<void()> whileRunning;

    bool redo() override
    {
        log(QStringLiteral("redo "));
        return finish(redoOutcome);
    }

    bool undo() override
    {
        log(QStringLiteral("undo "));
        return finish(undoOutcome);
    }

private:
    void log(const QString &what)
    {
        if (m_journal)
            m_journal->events.append(what + m_name);
    }

    bool finish(Outcome outcome)
    {
        if (whileRunning)
            whileRunning();
        switch (outcome) {
        case Succeed:
            return true;
        case FailForbidden:
            setFailure(COMFailureInfo(true, QStringLiteral("refused: ") + m_name));
            return false;
        case FailError:
            setFailure(COMFailureInfo(false, QStringLiteral("broken: ") + m_name));
            return false;
        case FailUndescribed:
            return false;
        }
        return false;
    }

    QString m_name;
    CommandJournal *m_journal;
};

// Pushes one succeeding command per description and returns them; the journal
// starts empty afterwards.
inline QList<TestCommand *> pushSteps(
    QtUndoStack &stack, const QStringList &descriptions, CommandJournal *journal = nullptr)
{
    QList<TestCommand *> commands;
    for (const QString &description : descriptions) {
        auto *command = new TestCommand(description, journal);
        commands.append(command);
        if (!stack.push(command))
            qFatal("a succeeding command was refused");
    }
    if (journal)
        journal->events.clear();
    return commands;
}

#endif
