// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtundocommand.h"

#include "qtundocommand_p.h"

// Keeps a command's description, failure reason and owner in a private part built inside the
// command's own storage. A subclass overrides redo() and undo() and may record a reason with
// setFailure(). The stack clears the reason's flag before each run and reads it after a false
// result.
QtUndoCommand::QtUndoCommand(const QString &description)
{
    static_assert(sizeof(QtUndoCommandPrivate) <= sizeof(d_storage), "the private part outgrew its room");
    static_assert(alignof(QtUndoCommandPrivate) <= alignof(void *), "the private part needs more alignment");
    new (d_storage) QtUndoCommandPrivate(description);
}

QtUndoCommand::~QtUndoCommand()
{
    // Placement new built this part, so its destructor has to be called by hand.
    QtUndoCommandPrivate::get(this)->~QtUndoCommandPrivate();
}

QString QtUndoCommand::description() const
{
    return QtUndoCommandPrivate::get(this)->description;
}

void QtUndoCommand::setDescription(const QString &description)
{
    QtUndoCommandPrivate *const d = QtUndoCommandPrivate::get(this);
    d->description = description;
    // The owner is null until push() has succeeded, so a text set earlier is reported to nobody.
    if (d->owner)
        d->owner->commandDescriptionChanged();
}

bool QtUndoCommand::redo()
{
    return true;
}

bool QtUndoCommand::undo()
{
    return true;
}

void QtUndoCommand::setFailure(const COMFailureInfo &failure)
{
    QtUndoCommandPrivate *const d = QtUndoCommandPrivate::get(this);
    d->failure = failure;
    d->failureSet = true;
}
