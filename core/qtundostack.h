// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_CORE_QTUNDOSTACK_H
#define QT_RAVLIN_CORE_QTUNDOSTACK_H

#include <qt_ravlin_core/comfailureinfo.h>
#include <qt_ravlin_core/qt_ravlin_core_export.h>

#include <QtCore/QObject>
#include <QtCore/QStringList>

class QtUndoCommand;
class QtUndoStackPrivate;

/**
 * A linear undo history of QtUndoCommand steps. The stack owns its commands and
 * deletes them when they are dropped, removed or cleared, and when it is
 * destroyed.
 *
 * The steps up to the current position can be undone, the ones after it redone.
 * Every change of content is announced by signalAfterChange(). A step that fails
 * is recorded and can be read back with getLastFailure().
 *
 * While one of its commands runs, the stack refuses every call that would change
 * it (with a warning), so a command cannot pull the history from under itself.
 * A command must not delete its stack.
 */
class QT_RAVLIN_CORE_EXPORT QtUndoStack : public QObject
{
    Q_OBJECT

public:
    explicit QtUndoStack(QObject *parent = nullptr);
    ~QtUndoStack() override;

    /**
     * Runs the command's redo(). On success every redoable step is dropped, the
     * command is appended as the newest undoable step and signalAfterChange() is
     * emitted. On failure the failure is recorded, the command is deleted and the
     * stack stays as it was.
     *
     * The stack takes the command in every case but one: do not use the pointer
     * after a false return. A null command, or one that is already on a stack
     * (which keeps it), is refused with a warning and a forbidden failure.
     * @return whether the command was done and added.
     */
    bool push(QtUndoCommand *command);

    /** @return whether at least one step can be undone. */
    bool canUndo() const;
    /** @return whether at least one step can be redone. */
    bool canRedo() const;

    /**
     * Undoes up to @p count steps, newest first, one at a time. A count above the
     * number of undoable steps undoes all of them. A failing step stops the walk:
     * the steps undone before it stay undone and the failure is recorded.
     * signalAfterChange() follows once if any step was undone, also when a later
     * step failed.
     *
     * undo(0) does nothing and returns true. A negative count, such as undo(-1),
     * is refused with a warning: nothing changes, and the call returns false with
     * a forbidden failure. With nothing to undo, a positive count returns false
     * with a forbidden failure as well.
     * @return true when every requested step was undone.
     */
    bool undo(int count = 1);

    /** Redoes up to @p count steps, oldest first; otherwise the same as undo(). */
    bool redo(int count = 1);

    /**
     * @return the failure of the latest push(), undo() or redo() that returned
     * false, or a default COMFailureInfo if none has failed yet. clear() keeps it,
     * so that it can still be shown after a reset.
     */
    COMFailureInfo getLastFailure() const;

    /** Emits signalShowErrorMsg() with the message of getLastFailure(). */
    void emitSignalShowErrorMsg();

    /** Deletes every command, then emits signalAfterChange() (also when the stack was empty). */
    void clear();

    /** @return the description of the step that undo() would take back, or an empty string. */
    QString undoDescription() const;
    /** @return the description of the step that redo() would do again, or an empty string. */
    QString redoDescription() const;

    /**
     * @return the descriptions of all undoable steps, oldest first; the last entry
     * is undoDescription(). Its length is the number of undoable steps.
     */
    QStringList undoList() const;

    /**
     * @return the descriptions of all redoable steps in the order they were
     * pushed; the first entry is redoDescription().
     */
    QStringList redoList() const;

    /** @return the number of commands held, undoable and redoable together. */
    int count() const;

    /**
     * Deletes the oldest command and emits signalAfterChange(). When any step is
     * undoable, that is the oldest undoable one, so undoList() becomes one entry
     * shorter. Does nothing on an empty stack.
     */
    void removeFirstCmd();

Q_SIGNALS:
    /** After every change of content: push, undo, redo, clear, removeFirstCmd, a new description. */
    void signalAfterChange();

    /** Asks the listeners to show @p message, the text of the last failure, to the user. */
    void signalShowErrorMsg(const QString &message);

private:
    friend class QtUndoStackPrivate;

    // The private part lives inside the stack, reached without a pointer.
    // The room fits it with Qt 5's and Qt 6's containers alike, with space
    // to grow.
    alignas(void *) unsigned char d_storage[20 * sizeof(void *)];
};

#endif
