// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_CORE_QTUNDOCOMMAND_P_H
#define QT_RAVLIN_CORE_QTUNDOCOMMAND_P_H

// The private part of QtUndoCommand, which the stack holding a command reads
// and links itself into. Internal: not exported, not installed.

#include "qtundocommand.h"

#include <QtCore/QString>

#include <new>

// What a command tells the stack that holds it.
class QtUndoCommandOwner
{
public:
    virtual void commandDescriptionChanged() = 0;

protected:
    ~QtUndoCommandOwner() = default;
};

class QtUndoCommandPrivate
{
public:
    explicit QtUndoCommandPrivate(const QString &text)
        : description(text)
    {
    }

    static QtUndoCommandPrivate *get(QtUndoCommand *command)
    {
        return std::launder(reinterpret_cast<QtUndoCommandPrivate *>(command->d_storage));
    }
    static const QtUndoCommandPrivate *get(const QtUndoCommand *command)
    {
        return std::launder(reinterpret_cast<const QtUndoCommandPrivate *>(command->d_storage));
    }

    QString description;
    // The failure described by the running redo() or undo(), if any.
    COMFailureInfo failure;
    bool failureSet = false;
    // The stack holding the command, or null.
    QtUndoCommandOwner *owner = nullptr;
};

#endif
