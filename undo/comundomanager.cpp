// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "comundomanager.h"

#include <qt_ravlin_core/qtundostack.h>

#include <QtCore/QPointer>
#include <QtCore/QVector>

#include <limits>

namespace {

COMUndoManager *instance = nullptr;

} // namespace

COMUndoManager *COMUndoManager::manager()
{
    if (!instance) {
        COMUndoManager *const created = new COMUndoManager;
        instance = created;
    }
    return instance;
}

COMUndoManager::COMUndoManager()
    : m_current_stack_busy(false)
    , m_trimming(false)
{
}

COMUndoManager::~COMUndoManager()
{
    if (instance == this)
        instance = nullptr;
}

bool COMUndoManager::isCurrentStackBusy()
{
    return m_current_stack_busy;
}

bool COMUndoManager::canUndo() const
{
    return QtUndoManager::canUndo() && !m_current_stack_busy;
}

bool COMUndoManager::canRedo() const
{
    return QtUndoManager::canRedo() && !m_current_stack_busy;
}

void COMUndoManager::updateActions()
{
    // Each removal makes the stack announce a change, which comes back here;
    // the loop below ends with the one refresh that covers them all.
    if (m_trimming)
        return;

    const unsigned int limit = m_undo_limit;
    if (limit != 0 && limit <= static_cast<unsigned int>(std::numeric_limits<int>::max())) {
        m_trimming = true;
        int before = -1; // undoable steps before the last removal
        for (;;) {
            QtUndoStack *const stack = currentStack();
            if (!stack)
                break;
            const int undoable = stack->undoList().size();
            // Stop unless the last removal really shortened the undo list.
            if (before >= 0 && undoable >= before)
                break;
            if (undoable <= static_cast<int>(limit) || stack->count() == 0)
                break;
            stack->removeFirstCmd();
            before = undoable;
        }
        m_trimming = false;
    }
    QtUndoManager::updateActions();
}

void COMUndoManager::undo(int count)
{
    if (m_current_stack_busy)
        return;
    Q_EMIT signalUndoCall(nullptr);
    m_current_stack_busy = true;
    Q_EMIT signalUndoRedoStackBusy(true);
    QtUndoManager::undo(count);
    m_current_stack_busy = false;
    Q_EMIT signalUndoRedoStackBusy(false);
}

void COMUndoManager::redo(int count)
{
    if (m_current_stack_busy)
        return;
    m_current_stack_busy = true;
    Q_EMIT signalUndoRedoStackBusy(true);
    QtUndoManager::redo(count);
    m_current_stack_busy = false;
    Q_EMIT signalUndoRedoStackBusy(false);
}

void COMUndoManager::clearAllStack()
{
    const QMap<QObject *, QtUndoStack *> &views = viewStacks();
    if (views.isEmpty())
        return;
    // A receiver of a cleared stack's signal may change the map or destroy a
    // stack that comes later, so walk guarded copies taken now.
    QVector<QPointer<QtUndoStack>> stacks;
    stacks.reserve(views.size());
    for (auto entry = views.cbegin(); entry != views.cend(); ++entry)
        stacks.append(entry.value());
    for (const QPointer<QtUndoStack> &stack : stacks) {
        if (stack)
            stack->clear();
    }
}

void COMUndoManager::removeFirstCmdFromCurStack()
{
    QtUndoStack *const stack = currentStack();
    if (stack && stack->count() != 0)
        stack->removeFirstCmd();
}
