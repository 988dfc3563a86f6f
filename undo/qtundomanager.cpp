#include "qtundomanager.h"

#include <qt_ravlin_core/comfailureinfo.h>
#include <qt_ravlin_core/qtundostack.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QMessageLogger>
#include <QtCore/QPointer>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

// QAction is part of QtWidgets in Qt 5 and of QtGui in Qt 6.
#include <QAction>

unsigned int QtUndoManager::m_undo_limit = 0;

QtUndoManager::QtUndoManager()
    : QObject(nullptr)
    , m_current_stack(nullptr)
    , m_can_undo(false)
    , m_can_redo(false)
{
    QtUndoManager::updateActions();
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

QtUndoManager::~QtUndoManager() = default;

void QtUndoManager::associateView(QObject *view, QtUndoStack *stack)
{
    if (!view) {
        QMessageLogger().warning("QtUndoManager::associateView(): cannot associate a null object");
        return;
    }
    if (!stack) {
        QMessageLogger().warning("QtUndoManager::associateView(): cannot associate a null stack");
        return;
    }
    if (m_view_stacks.contains(view)) {
        QMessageLogger().warning("QtUndoManager::associateView(): view already associated with a stack");
        return;
    }
    m_view_stacks.insert(view, stack);

    // By signature, so that a subclass's own updateActions() slot is the one reached.
    connect(stack, SIGNAL(destroyed(QObject *)), this, SLOT(stackDestroyed(QObject *)));
    connect(view, SIGNAL(destroyed(QObject *)), this, SLOT(viewDestroyed(QObject *)));
    connect(stack, SIGNAL(signalAfterChange()), this, SLOT(updateActions()));

    updateActions();
}

void QtUndoManager::disassociateView(QObject *view)
{
    if (!view) {
        QMessageLogger().warning("QtUndoManager::disassociateView(): canot disassociate null object");
        return;
    }
    const auto entry = m_view_stacks.find(view);
    if (entry == m_view_stacks.end()) {
        QMessageLogger().warning("QtUndoManager::disassociateView(): object has no associated stack");
        return;
    }
    disconnect(view, nullptr, this, nullptr);
    m_view_stacks.erase(entry);
}

void QtUndoManager::setActiveView(QObject *view)
{
    const auto entry = m_view_stacks.constFind(view);
    if (entry == m_view_stacks.cend()) {
        QMessageLogger().warning("QtUndoManager::setActiveView(): view is not associated with an undo stack");
        return;
    }
    m_current_stack = entry.value();
    updateActions();
}

QtUndoStack *QtUndoManager::currentStack() const
{
    return m_current_stack;
}

void QtUndoManager::setUndoLimit(unsigned int limit)
{
    m_undo_limit = limit;
}

unsigned int QtUndoManager::undoLimit() const
{
    return m_undo_limit;
}

bool QtUndoManager::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched);
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut)
        updateActions();
    return false;
}

void QtUndoManager::stackDestroyed(QObject *stack)
{
    if (m_current_stack == stack)
        m_current_stack = nullptr;
    for (auto entry = m_view_stacks.begin(); entry != m_view_stacks.end();) {
        if (entry.value() == stack) {
            disconnect(entry.key(), nullptr, this, nullptr);
            entry = m_view_stacks.erase(entry);
        } else {
            ++entry;
        }
    }
    updateActions();
}

void QtUndoManager::viewDestroyed(QObject *view)
{
    const auto entry = m_view_stacks.find(view);
    if (entry == m_view_stacks.end())
        return;
    QtUndoStack *const stack = entry.value();
    m_view_stacks.erase(entry);

    for (auto other = m_view_stacks.cbegin(); other != m_view_stacks.cend(); ++other) {
        if (other.value() == stack)
            return;
    }
    if (stack == m_current_stack) {
        m_current_stack = nullptr;
        updateActions();
    }
}

bool QtUndoManager::canUndo() const
{
    return m_can_undo;
}

bool QtUndoManager::canRedo() const
{
    return m_can_redo;
}

QString QtUndoManager::undoDescription() const
{
    return m_undo_description;
}

QString QtUndoManager::redoDescription() const
{
    return m_redo_description;
}

QStringList QtUndoManager::undoList() const
{
    QtUndoStack *const stack = currentStack();
    return stack ? stack->undoList() : QStringList();
}

QStringList QtUndoManager::redoList() const
{
    QtUndoStack *const stack = currentStack();
    return stack ? stack->redoList() : QStringList();
}

void QtUndoManager::updateActions()
{
    // A receiver of the undo half may destroy the stack before the redo half
    // asks it; the guarded pointer then reads as no stack.
    const QPointer<QtUndoStack> stack = currentStack();
    bool anyChanged = false;

    const bool undoable = stack && stack->canUndo();
    QString undoText = tr("Undo");
    if (undoable)
        undoText += QLatin1Char(' ') + stack->undoDescription();
    if (undoable != m_can_undo) {
        m_can_undo = undoable;
        anyChanged = true;
        Q_EMIT canUndoChanged(undoable);
    }
    if (undoText != m_undo_description) {
        m_undo_description = undoText;
        anyChanged = true;
        Q_EMIT undoDescriptionChanged(undoText);
    }

    const bool redoable = stack && stack->canRedo();
    QString redoText = tr("Redo");
    if (redoable)
        redoText += QLatin1Char(' ') + stack->redoDescription();
    if (redoable != m_can_redo) {
        m_can_redo = redoable;
        anyChanged = true;
        Q_EMIT canRedoChanged(redoable);
    }
    if (redoText != m_redo_description) {
        m_redo_description = redoText;
        anyChanged = true;
        Q_EMIT redoDescriptionChanged(redoText);
    }

    if (anyChanged)
        Q_EMIT changed();
}

void QtUndoManager::undo(int count)
{
    const QPointer<QtUndoStack> stack = currentStack();
    if (!stack || !stack->canUndo()) {
        QMessageLogger().warning("QtUndoManager::undo(): can't undo");
        return;
    }
    if (!stack->undo(count))
        handleFailure(stack);
}

void QtUndoManager::redo(int count)
{
    const QPointer<QtUndoStack> stack = currentStack();
    if (!stack || !stack->canRedo()) {
        QMessageLogger().warning("QtUndoManager::redo(): can't redo");
        return;
    }
    if (!stack->redo(count))
        handleFailure(stack);
}

void QtUndoManager::handleFailure(const QPointer<QtUndoStack> &stack)
{
    // The stack announces what it did before it returns; a receiver may have
    // destroyed it, and then there is nothing left to reset or to report on.
    if (!stack)
        return;
    if (!stack->getLastFailure().forbidden()) {
        QMessageLogger().warning("An error occurred, the undo redo stack is reset.");
        stack->clear();
        if (!stack)
            return;
    }
    stack->emitSignalShowErrorMsg();
}

QAction *QtUndoManager::createUndoAction(QWidget *parent) const
{
    return createAction(parent, true);
}

QAction *QtUndoManager::createRedoAction(QWidget *parent) const
{
    return createAction(parent, false);
}

QAction *QtUndoManager::createAction(QWidget *parent, bool undoAction) const
{
    QAction *const action = new QAction(parent);
    if (undoAction) {
        // The slot by signature: on a subclass that declares its own undo(), that one runs.
        connect(action, SIGNAL(triggered()), this, SLOT(undo()));
        connect(this, &QtUndoManager::undoDescriptionChanged, action, &QAction::setText);
        connect(this, SIGNAL(canUndoChanged(bool)), action, SLOT(setEnabled(bool)));
        action->setEnabled(m_can_undo);
        action->setText(m_undo_description);
    } else {
        connect(action, SIGNAL(triggered()), this, SLOT(redo()));
        connect(this, &QtUndoManager::redoDescriptionChanged, action, &QAction::setText);
        connect(this, SIGNAL(canRedoChanged(bool)), action, SLOT(setEnabled(bool)));
        action->setEnabled(m_can_redo);
        action->setText(m_redo_description);
    }

    // The images are the application's own; the library ships none.
    QPixmap pixmap;
    const QString first = undoAction ? QStringLiteral(":undo") : QStringLiteral(":redo");
    const QString second = undoAction ? QStringLiteral(":undo.png") : QStringLiteral(":redo.png");
    if (pixmap.load(first) || pixmap.load(second))
        action->setIcon(QIcon(pixmap));
    return action;
}
