#include "qtundocommand.h"

#include "qtundostack.h"

QtUndoCommand::QtUndoCommand(const QString &description)
    : m_description(description)
    , m_failure_set(false)
    , m_stack(nullptr)
{
}

QtUndoCommand::~QtUndoCommand() = default;

QString QtUndoCommand::description() const
{
    return m_description;
}

void QtUndoCommand::setDescription(const QString &description)
{
    m_description = description;
    if (m_stack)
        m_stack->descriptionChanged();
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
    m_failure = failure;
    m_failure_set = true;
}
