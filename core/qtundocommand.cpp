#include "qtundocommand.h"

#include "qtundocommand_p.h"

QtUndoCommand::QtUndoCommand(const QString &description)
    : d(new QtUndoCommandPrivate(description))
{
}

QtUndoCommand::~QtUndoCommand()
{
    delete d;
}

QString QtUndoCommand::description() const
{
    return d->description;
}

void QtUndoCommand::setDescription(const QString &description)
{
    d->description = description;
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
    d->failure = failure;
    d->failureSet = true;
}
