// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtundostack.h"

#include "qtundocommand_p.h"

#include <QtCore/QList>
#include <QtCore/QMessageLogger>

#include <new>

// The stack's state and its helpers, built inside the stack. As the owner of
// its commands it hears of their new descriptions.
class QtUndoStackPrivate final : public QtUndoCommandOwner
{
public:
    explicit QtUndoStackPrivate(QtUndoStack *stack)
        : q(stack)
    {
    }

    // The private part is built in the stack's byte array, so the public methods reach it through
    // this cast. std::launder makes the pointer refer to the object living there rather than to
    // the bytes.
    static QtUndoStackPrivate *get(QtUndoStack *stack)
    {
        return std::launder(reinterpret_cast<QtUndoStackPrivate *>(stack->d_storage));
    }
    static const QtUndoStackPrivate *get(const QtUndoStack *stack)
    {
        return std::launder(reinterpret_cast<const QtUndoStackPrivate *>(stack->d_storage));
    }

    bool walk(int count, bool forward);
    bool runCommand(QtUndoCommand *command, bool forward);
    bool refuseWhileRunning(const char *operation);
    void commandDescriptionChanged() override;
    void deleteCommands(int from);

    QtUndoStack *const q;
    QList<QtUndoCommand *> commands;
    // Commands before this position are undoable, the rest redoable.
    int index = 0;
    // Overwritten by each recorded failure and left alone by success, so it can be older than the
    // latest call.
    COMFailureInfo lastFailure;
    // undoList() is asked after every removal when a manager trims a long
    // history, so the texts are kept instead of being collected each time.
    mutable QStringList undoTexts;
    // Starts true because an empty list already matches an index of 0. Between calls, true means
    // that undoTexts holds the texts of commands 0 to index - 1.
    mutable bool undoTextsValid = true;
    // True only while runCommand() is inside a command's redo() or undo().
    bool running = false;
    // Set when a held command gets a new text during a step, so that walk() signals even if no
    // step succeeds.
    bool descriptionChanged = false;
};

// Shared by undo() and redo(): checks the request, runs the steps one by one through runCommand()
// and emits at most one signal for the whole walk.
bool QtUndoStackPrivate::walk(int count, bool forward)
{
    const char *operation = forward ? "redo" : "undo";
    if (count < 0) {
        QMessageLogger().warning("QtUndoStack::%s(): invalid count %d", operation, count);
        lastFailure = COMFailureInfo(true, QtUndoStack::tr("Invalid number of steps: %1.").arg(count));
        return false;
    }
    // Tested before the zero case, so a count of 0 is refused as well while a command runs.
    if (refuseWhileRunning(operation))
        return false;
    if (count == 0)
        return true;

    // With 5 commands and index 3, 2 steps can be redone and 3 undone.
    const int available = forward ? commands.size() - index : index;
    if (available == 0) {
        lastFailure = COMFailureInfo(true,
            forward ? QtUndoStack::tr("There is nothing to redo.") : QtUndoStack::tr("There is nothing to undo."));
        return false;
    }

    // A larger count is cut down, not refused: undo(5) at index 3 runs 3 steps and returns true if
    // they succeed.
    const int steps = qMin(count, available);
    bool ok = true;
    int done = 0;
    for (; done < steps; ++done) {
        // The index lies between two commands: at index 2, redo runs command 2 and undo runs
        // command 1.
        QtUndoCommand *command = commands.at(forward ? index : index - 1);
        if (!runCommand(command, forward)) {
            ok = false;
            break;
        }
        // The index moves only after success, so a failed step stays on the side it was on. If the
        // step changed a description, the list is already invalid and is left for undoList() to
        // rebuild.
        if (forward) {
            ++index;
            if (undoTextsValid)
                undoTexts.append(command->description());
        } else {
            --index;
            if (undoTextsValid)
                undoTexts.removeLast();
        }
    }

    const bool changed = done > 0 || descriptionChanged;
    descriptionChanged = false;
    // Last: a receiver may delete the stack.
    if (changed)
        Q_EMIT q->signalAfterChange();
    // A local value, so returning it touches no member of a stack that a receiver has deleted.
    return ok;
}

// Runs one step with the running flag raised and turns a false result into lastFailure. Moving the
// index and deleting a failed command are left to the callers.
bool QtUndoStackPrivate::runCommand(QtUndoCommand *command, bool forward)
{
    QtUndoCommandPrivate *const c = QtUndoCommandPrivate::get(command);
    // Without this, a reason left from an earlier run would be reported for a failure that gave
    // none.
    c->failureSet = false;
    running = true;
    const bool ok = forward ? command->redo() : command->undo();
    running = false;
    if (!ok)
        lastFailure = c->failureSet ? c->failure : COMFailureInfo(false, QString());
    return ok;
}

// A true result means the caller must stop without changing the history; the refusal is then
// already recorded as a forbidden failure.
bool QtUndoStackPrivate::refuseWhileRunning(const char *operation)
{
    if (!running)
        return false;
    QMessageLogger().warning("QtUndoStack::%s(): refused while one of the stack's commands runs", operation);
    lastFailure = COMFailureInfo(true, QtUndoStack::tr("The undo history is busy."));
    return true;
}

// Reached from setDescription() through the owner pointer. A redoable command invalidates the list
// too, which costs no more than one rebuild.
void QtUndoStackPrivate::commandDescriptionChanged()
{
    undoTextsValid = false;
    // During a step the change is announced with the step's own signal.
    if (running) {
        descriptionChanged = true;
        return;
    }
    Q_EMIT q->signalAfterChange();
}

// Drops the commands from the given position to the end. Called by push() at index 3 of 5, it
// drops commands 3 and 4 and keeps both the index and the cached texts.
void QtUndoStackPrivate::deleteCommands(int from)
{
    if (from >= commands.size())
        return;
    // Detach the commands first, so that the stack is consistent while their
    // destructors run.
    const QList<QtUndoCommand *> dropped = commands.mid(from);
    commands.erase(commands.begin() + from, commands.end());
    if (from == 0) {
        undoTexts.clear();
        undoTextsValid = true;
    } else if (from < index) {
        undoTextsValid = false;
    }
    index = qMin(index, from);
    for (QtUndoCommand *command : dropped) {
        // With the owner cleared, a destructor that calls setDescription() no longer reaches the
        // stack.
        QtUndoCommandPrivate::get(command)->owner = nullptr;
        delete command;
    }
}

QtUndoStack::QtUndoStack(QObject *parent)
    : QObject(parent)
{
    static_assert(sizeof(QtUndoStackPrivate) <= sizeof(d_storage), "the private part outgrew its room");
    static_assert(alignof(QtUndoStackPrivate) <= alignof(void *), "the private part needs more alignment");
    new (d_storage) QtUndoStackPrivate(this);
}

// The commands go first, because deleteCommands() still needs the private part, which is then
// destroyed by hand. No change signal is emitted here.
QtUndoStack::~QtUndoStack()
{
    QtUndoStackPrivate *const d = QtUndoStackPrivate::get(this);
    d->deleteCommands(0);
    d->~QtUndoStackPrivate();
}

// The command's redo() runs before the stack holds it, so its owner is still null and a text it
// sets on itself is simply read when it is appended.
bool QtUndoStack::push(QtUndoCommand *command)
{
    QtUndoStackPrivate *const d = QtUndoStackPrivate::get(this);
    if (!command) {
        QMessageLogger().warning("QtUndoStack::push(): cannot push a null command");
        d->lastFailure = COMFailureInfo(true, tr("There is no step to do."));
        return false;
    }
    QtUndoCommandPrivate *const c = QtUndoCommandPrivate::get(command);
    // Checked before the running test, because that refusal deletes the command, which must not
    // happen to one that a stack holds.
    if (c->owner) {
        // Owned by a stack already: taking it as well would delete it twice.
        QMessageLogger().warning("QtUndoStack::push(): the command is already on a stack");
        d->lastFailure = COMFailureInfo(true, tr("The step is already in an undo history."));
        return false;
    }
    if (d->refuseWhileRunning("push")) {
        delete command;
        return false;
    }
    if (!d->runCommand(command, true)) {
        delete command;
        return false;
    }
    // Redoable steps are dropped only after redo() succeeded, so a failed push keeps them. At
    // index 3 of 5, the new command lands at position 3, and both index and count become 4.
    d->deleteCommands(d->index);
    c->owner = d;
    d->commands.append(command);
    ++d->index;
    if (d->undoTextsValid)
        d->undoTexts.append(command->description());
    // The signal below also covers a text that another held command got during this redo().
    d->descriptionChanged = false;
    Q_EMIT signalAfterChange();
    return true;
}

bool QtUndoStack::canUndo() const
{
    const QtUndoStackPrivate *const d = QtUndoStackPrivate::get(this);
    return d->index > 0;
}

bool QtUndoStack::canRedo() const
{
    const QtUndoStackPrivate *const d = QtUndoStackPrivate::get(this);
    return d->index < d->commands.size();
}

bool QtUndoStack::undo(int count)
{
    QtUndoStackPrivate *const d = QtUndoStackPrivate::get(this);
    return d->walk(count, false);
}

bool QtUndoStack::redo(int count)
{
    QtUndoStackPrivate *const d = QtUndoStackPrivate::get(this);
    return d->walk(count, true);
}

COMFailureInfo QtUndoStack::getLastFailure() const
{
    const QtUndoStackPrivate *const d = QtUndoStackPrivate::get(this);
    return d->lastFailure;
}

// The signal goes out even if nothing has failed yet, then with an empty message.
void QtUndoStack::emitSignalShowErrorMsg()
{
    QtUndoStackPrivate *const d = QtUndoStackPrivate::get(this);
    Q_EMIT signalShowErrorMsg(d->lastFailure.message());
}

void QtUndoStack::clear()
{
    QtUndoStackPrivate *const d = QtUndoStackPrivate::get(this);
    // Tested here directly, so unlike a refused push() this leaves lastFailure as it was.
    if (d->running) {
        QMessageLogger().warning("QtUndoStack::clear(): refused while one of the stack's commands runs");
        return;
    }
    d->deleteCommands(0);
    d->descriptionChanged = false;
    Q_EMIT signalAfterChange();
}

QString QtUndoStack::undoDescription() const
{
    const QtUndoStackPrivate *const d = QtUndoStackPrivate::get(this);
    return d->index > 0 ? d->commands.at(d->index - 1)->description() : QString();
}

QString QtUndoStack::redoDescription() const
{
    const QtUndoStackPrivate *const d = QtUndoStackPrivate::get(this);
    return d->index < d->commands.size() ? d->commands.at(d->index)->description() : QString();
}

QStringList QtUndoStack::undoList() const
{
    const QtUndoStackPrivate *const d = QtUndoStackPrivate::get(this);
    // Filling the list in a const method is why it is mutable. Later calls return the kept list
    // until a description changes.
    if (!d->undoTextsValid) {
        d->undoTexts.clear();
        d->undoTexts.reserve(d->index);
        for (int i = 0; i < d->index; ++i)
            d->undoTexts.append(d->commands.at(i)->description());
        d->undoTextsValid = true;
    }
    return d->undoTexts;
}

QStringList QtUndoStack::redoList() const
{
    const QtUndoStackPrivate *const d = QtUndoStackPrivate::get(this);
    QStringList texts;
    texts.reserve(d->commands.size() - d->index);
    for (int i = d->index; i < d->commands.size(); ++i)
        texts.append(d->commands.at(i)->description());
    return texts;
}

int QtUndoStack::count() const
{
    const QtUndoStackPrivate *const d = QtUndoStackPrivate::get(this);
    return d->commands.size();
}

void QtUndoStack::removeFirstCmd()
{
    QtUndoStackPrivate *const d = QtUndoStackPrivate::get(this);
    if (d->running) {
        QMessageLogger().warning("QtUndoStack::removeFirstCmd(): refused while one of the stack's commands runs");
        return;
    }
    if (d->commands.isEmpty())
        return;
    QtUndoCommand *const oldest = d->commands.takeFirst();
    // Taking the first command shifts the others down by one, so the index follows: index 3 of 5
    // becomes 2 of 4. At index 0 the removed command was redoable and the list has no entry for
    // it.
    if (d->index > 0) {
        --d->index;
        if (d->undoTextsValid)
            d->undoTexts.removeFirst();
    }
    QtUndoCommandPrivate::get(oldest)->owner = nullptr;
    delete oldest;
    d->descriptionChanged = false;
    Q_EMIT signalAfterChange();
}
