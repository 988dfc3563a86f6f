// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QTUNDOMANAGER_H
#define QT_RAVLIN_GUI_QTUNDOMANAGER_H

#include <qt_ravlin_gui/qt_ravlin_gui_export.h>

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QAction;
class QEvent;
class QWidget;
class QtUndoStack;

/**
 * Ties the views of an application (any QObject) to undo stacks, keeps the
 * stack of the view last made active current, and undoes and redoes on it.
 *
 * The manager owns neither views nor stacks; it forgets them when they are
 * destroyed. It caches whether the current stack can undo and redo and the
 * texts of the Undo and Redo actions, refreshes that state in updateActions()
 * and announces every change through its signals. Misuse is reported as a Qt
 * warning and leaves the manager unchanged.
 *
 * The constructor is protected: use COMUndoManager::manager() or a subclass.
 */
class QT_RAVLIN_GUI_EXPORT QtUndoManager : public QObject
{
    Q_OBJECT

public:
    ~QtUndoManager() override;

    /**
     * Ties @p view to @p stack and refreshes. Several views may share one stack.
     * The current stack does not change. A null view or stack, or a view that is
     * already associated (even with the same stack), is refused with a warning.
     */
    void associateView(QObject *view, QtUndoStack *stack);

    /**
     * Forgets the association of @p view. Its stack stays current if it was, and
     * no refresh is made. A null view or one without a stack is refused with a
     * warning.
     */
    void disassociateView(QObject *view);

    /**
     * Makes the stack of @p view current and refreshes, also when it already was
     * current. A view without a stack (or null) is refused with a warning and the
     * current stack stays.
     */
    void setActiveView(QObject *view);

    /**
     * Sets the undo limit shared by all managers: the highest number of undoable
     * steps that COMUndoManager keeps on the current stack. 0, and any value above
     * 2147483647, mean no limit.
     */
    void setUndoLimit(unsigned int limit);

    /** @return the shared undo limit; 0 until setUndoLimit() is called. */
    unsigned int undoLimit() const;

    /**
     * Refreshes on every focus-in and focus-out event of the application. Never
     * consumes an event: always returns false.
     */
    bool eventFilter(QObject *watched, QEvent *event) override;

    /** @return whether the current stack could undo at the last refresh. */
    virtual bool canUndo() const;
    /** @return whether the current stack could redo at the last refresh. */
    virtual bool canRedo() const;

    /** @return the text of the Undo action as of the last refresh: "Undo", or "Undo " and the step's description. */
    QString undoDescription() const;
    /** @return the text of the Redo action as of the last refresh. */
    QString redoDescription() const;

    /** @return the current stack's undoable steps, oldest first; empty without a current stack. */
    QStringList undoList() const;
    /** @return the current stack's redoable steps; empty without a current stack. */
    QStringList redoList() const;

    /**
     * @return a new action, owned by @p parent (by the caller when null), that
     * triggers undo() and follows the Undo text and enabled state. Its icon is
     * the application's resource ":undo" or else ":undo.png"; without either it
     * has none.
     */
    QAction *createUndoAction(QWidget *parent) const;

    /** The same as createUndoAction() for redo, with the icon ":redo" or ":redo.png". */
    QAction *createRedoAction(QWidget *parent) const;

Q_SIGNALS:
    /** Once, after the other signals of a refresh that changed anything. */
    void changed();
    /** At a refresh that changed the Undo text, with the new text (see undoDescription()). */
    void undoDescriptionChanged(const QString &newDescription);
    /** At a refresh that changed the Redo text, with the new text (see redoDescription()). */
    void redoDescriptionChanged(const QString &newDescription);
    /** At a refresh that changed whether the current stack can undo, with the new state. */
    void canUndoChanged(bool enabled);
    /** At a refresh that changed whether the current stack can redo, with the new state. */
    void canRedoChanged(bool enabled);

public Q_SLOTS:
    /**
     * Undoes @p count steps on the current stack, handing the count on
     * unchanged. Without a current stack, or when it cannot undo, warns and does
     * nothing. When the stack fails with an error (not forbidden) it is cleared;
     * after any failure the stack is asked to show its error message.
     */
    void undo(int count = 1);

    /** The same as undo() for redo. */
    void redo(int count = 1);

    /**
     * Reads the current stack and stores and announces what changed, undo half
     * first: canUndoChanged(), undoDescriptionChanged(), canRedoChanged(),
     * redoDescriptionChanged(), each after its field is stored, then changed()
     * once. A refresh that changes nothing emits nothing.
     */
    virtual void updateActions();

protected:
    QtUndoManager();

    /** @return the current stack, or null. */
    virtual QtUndoStack *currentStack() const;

    /** @return every associated view with its stack, in the order of the views' addresses. */
    const QMap<QObject *, QtUndoStack *> &viewStacks() const;

    /** Shared by all managers; see setUndoLimit(). */
    static unsigned int m_undo_limit;

private Q_SLOTS:
    void stackDestroyed(QObject *stack);
    void viewDestroyed(QObject *view);

private:
    QMap<QObject *, QtUndoStack *> m_view_stacks;
    QtUndoStack *m_current_stack;
    bool m_can_undo;
    bool m_can_redo;
    QString m_undo_description;
    QString m_redo_description;
};

#endif
