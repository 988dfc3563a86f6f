// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_COMUNDOMANAGER_H
#define QT_RAVLIN_GUI_COMUNDOMANAGER_H

#include <qt_ravlin_gui/qtundomanager.h>

/**
 * The process-wide undo manager, reached through manager().
 *
 * On top of QtUndoManager it blocks a second undo or redo while one runs (the
 * busy state, announced by signalUndoRedoStackBusy()), announces the start of
 * every undo with signalUndoCall(), trims the current stack to the undo limit at
 * every refresh, and clears all associated stacks at once with clearAllStack().
 *
 * Its undo(), redo() and updateActions() slots repeat the base's signatures, so
 * connections made by signature, such as those of the actions from
 * createUndoAction() and createRedoAction(), reach this class's slots.
 */
class QT_RAVLIN_GUI_EXPORT COMUndoManager : public QtUndoManager
{
    Q_OBJECT

public:
    /**
     * @return the one instance, created on the first call. It lives until the
     * process ends unless the application deletes it; a call after that
     * deletion creates a new instance.
     */
    static COMUndoManager *manager();

    ~COMUndoManager() override;

    /** @return true while an undo or redo started through this class runs. */
    bool isCurrentStackBusy();

    /** @return the cached undo state, and false while busy. */
    bool canUndo() const override;
    /** @return the cached redo state, and false while busy. */
    bool canRedo() const override;

    /**
     * Calls clear() on the stack of every associated view, in the order of the
     * views' addresses (a shared stack once per view). Associations, the
     * current stack and the busy state stay; no refresh is made here.
     */
    void clearAllStack();

Q_SIGNALS:
    /** At the start of every undo() that is not dropped, before the busy state begins; the argument is null. */
    void signalUndoCall(void *);
    /** true when an undo or redo starts, false when it ends. */
    void signalUndoRedoStackBusy(bool busy);

public Q_SLOTS:
    /**
     * First removes the oldest steps of the current stack, one at a time, until
     * it holds no more undoable steps than the undo limit (0, or a limit above
     * 2147483647, removes nothing), then makes the base refresh once. Calls that
     * arrive while the steps are being removed are left to that one refresh.
     */
    void updateActions() override;

    /**
     * Emits signalUndoCall(), enters the busy state and runs the base's undo(),
     * then leaves the busy state. While busy the call is dropped silently.
     */
    void undo(int count = 1);

    /** Like undo() for redo, without signalUndoCall(). */
    void redo(int count = 1);

protected:
    COMUndoManager();

    /** Removes the oldest command of the current stack; does nothing without one or when it is empty. */
    void removeFirstCmdFromCurStack();

private:
    bool m_current_stack_busy;
    bool m_trimming;
};

#endif
