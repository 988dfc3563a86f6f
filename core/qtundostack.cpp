#include "qtundostack.h"

#include "qtundocommand.h"

#include <QtCore/QMessageLogger>

QtUndoStack::QtUndoStack(QObject *parent)
    : QObject(parent)
    , m_index(0)
    , m_undo_texts_valid(true)
    , m_running(false)
    , m_description_changed(false)
{
}

QtUndoStack::~QtUndoStack()
{
    deleteCommands(0);
}

bool QtUndoStack::push(QtUndoCommand *command)
{
    if (!command) {
        QMessageLogger().warning("QtUndoStack::push(): cannot push a null command");
        m_last_failure = COMFailureInfo(true, tr("There is no step to do."));
        return false;
    }
    if (command->m_stack) {
        // Owned by a stack already: taking it as well would delete it twice.
        QMessageLogger().warning("QtUndoStack::push(): the command is already on a stack");
        m_last_failure = COMFailureInfo(true, tr("The step is already in an undo history."));
        return false;
    }
    if (refuseWhileRunning("push")) {
        delete command;
        return false;
    }
    if (!runCommand(command, true)) {
        delete command;
        return false;
    }
    deleteCommands(m_index);
    command->m_stack = this;
    m_commands.append(command);
    ++m_index;
    if (m_undo_texts_valid)
        m_undo_texts.append(command->description());
    m_description_changed = false;
    Q_EMIT signalAfterChange();
    return true;
}

bool QtUndoStack::canUndo() const
{
    return m_index > 0;
}

bool QtUndoStack::canRedo() const
{
    return m_index < m_commands.size();
}

bool QtUndoStack::undo(int count)
{
    return walk(count, false);
}

bool QtUndoStack::redo(int count)
{
    return walk(count, true);
}

bool QtUndoStack::walk(int count, bool forward)
{
    const char *operation = forward ? "redo" : "undo";
    if (count < 0) {
        QMessageLogger().warning("QtUndoStack::%s(): invalid count %d", operation, count);
        m_last_failure = COMFailureInfo(true, tr("Invalid number of steps: %1.").arg(count));
        return false;
    }
    if (refuseWhileRunning(operation))
        return false;
    if (count == 0)
        return true;

    const int available = forward ? m_commands.size() - m_index : m_index;
    if (available == 0) {
        m_last_failure
            = COMFailureInfo(true, forward ? tr("There is nothing to redo.") : tr("There is nothing to undo."));
        return false;
    }

    const int steps = qMin(count, available);
    bool ok = true;
    int done = 0;
    for (; done < steps; ++done) {
        QtUndoCommand *command = m_commands.at(forward ? m_index : m_index - 1);
        if (!runCommand(command, forward)) {
            ok = false;
            break;
        }
        if (forward) {
            ++m_index;
            if (m_undo_texts_valid)
                m_undo_texts.append(command->description());
        } else {
            --m_index;
            if (m_undo_texts_valid)
                m_undo_texts.removeLast();
        }
    }

    const bool changed = done > 0 || m_description_changed;
    m_description_changed = false;
    // Last: a receiver may delete the stack.
    if (changed)
        Q_EMIT signalAfterChange();
    return ok;
}

bool QtUndoStack::runCommand(QtUndoCommand *command, bool forward)
{
    command->m_failure_set = false;
    m_running = true;
    const bool ok = forward ? command->redo() : command->undo();
    m_running = false;
    if (!ok)
        m_last_failure = command->m_failure_set ? command->m_failure : COMFailureInfo(false, QString());
    return ok;
}

bool QtUndoStack::refuseWhileRunning(const char *operation)
{
    if (!m_running)
        return false;
    QMessageLogger().warning("QtUndoStack::%s(): refused while one of the stack's commands runs", operation);
    m_last_failure = COMFailureInfo(true, tr("The undo history is busy."));
    return true;
}

COMFailureInfo QtUndoStack::getLastFailure() const
{
    return m_last_failure;
}

void QtUndoStack::emitSignalShowErrorMsg()
{
    Q_EMIT signalShowErrorMsg(m_last_failure.message());
}

void QtUndoStack::clear()
{
    if (m_running) {
        QMessageLogger().warning("QtUndoStack::clear(): refused while one of the stack's commands runs");
        return;
    }
    deleteCommands(0);
    m_description_changed = false;
    Q_EMIT signalAfterChange();
}

QString QtUndoStack::undoDescription() const
{
    return m_index > 0 ? m_commands.at(m_index - 1)->description() : QString();
}

QString QtUndoStack::redoDescription() const
{
    return m_index < m_commands.size() ? m_commands.at(m_index)->description() : QString();
}

QStringList QtUndoStack::undoList() const
{
    if (!m_undo_texts_valid) {
        m_undo_texts.clear();
        m_undo_texts.reserve(m_index);
        for (int i = 0; i < m_index; ++i)
            m_undo_texts.append(m_commands.at(i)->description());
        m_undo_texts_valid = true;
    }
    return m_undo_texts;
}

QStringList QtUndoStack::redoList() const
{
    QStringList texts;
    texts.reserve(m_commands.size() - m_index);
    for (int i = m_index; i < m_commands.size(); ++i)
        texts.append(m_commands.at(i)->description());
    return texts;
}

int QtUndoStack::count() const
{
    return m_commands.size();
}

void QtUndoStack::removeFirstCmd()
{
    if (m_running) {
        QMessageLogger().warning("QtUndoStack::removeFirstCmd(): refused while one of the stack's commands runs");
        return;
    }
    if (m_commands.isEmpty())
        return;
    QtUndoCommand *const oldest = m_commands.takeFirst();
    if (m_index > 0) {
        --m_index;
        if (m_undo_texts_valid)
            m_undo_texts.removeFirst();
    }
    oldest->m_stack = nullptr;
    delete oldest;
    m_description_changed = false;
    Q_EMIT signalAfterChange();
}

void QtUndoStack::descriptionChanged()
{
    m_undo_texts_valid = false;
    // During a step the change is announced with the step's own signal.
    if (m_running) {
        m_description_changed = true;
        return;
    }
    Q_EMIT signalAfterChange();
}

void QtUndoStack::deleteCommands(int from)
{
    if (from >= m_commands.size())
        return;
    // Detach the commands first, so that the stack is consistent while their
    // destructors run.
    const QList<QtUndoCommand *> dropped = m_commands.mid(from);
    m_commands.erase(m_commands.begin() + from, m_commands.end());
    if (from == 0) {
        m_undo_texts.clear();
        m_undo_texts_valid = true;
    } else if (from < m_index) {
        m_undo_texts_valid = false;
    }
    m_index = qMin(m_index, from);
    for (QtUndoCommand *command : dropped) {
        command->m_stack = nullptr;
        delete command;
    }
}
