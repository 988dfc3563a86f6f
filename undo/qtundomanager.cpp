// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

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

namespace {

// What tells the Undo action from the Redo action.
struct ActionSide
{
    const char *triggeredSlot;
    void (QtUndoManager::*textChanged)(const QString &);
    const char *enabledChanged;
    // Starting values for the new action, copied from the manager's cache when the action is
    // created.
    bool enabled;
    QString text;
    QLatin1String icon;
    QLatin1String fallbackIcon;
};

QAction *createAction(const QtUndoManager *manager, QWidget *parent, const ActionSide &side)
{
    QAction *const action = new QAction(parent);
    // The slot by signature: on a subclass that declares its own undo(), that one runs.
    QObject::connect(action, SIGNAL(triggered()), manager, side.triggeredSlot);
    QObject::connect(manager, side.textChanged, action, &QAction::setText);
    QObject::connect(manager, side.enabledChanged, action, SLOT(setEnabled(bool)));
    // The connections above only report later changes, so the cached state has to be copied in by
    // hand. Without this the new action would be enabled and have no text until the next change.
    action->setEnabled(side.enabled);
    action->setText(side.text);

    // The images are the application's own; the library ships none.
    QPixmap pixmap;
    // The second path is tried only when the first fails to load. If both fail, the action gets no
    // icon.
    if (pixmap.load(side.icon) || pixmap.load(side.fallbackIcon))
        action->setIcon(QIcon(pixmap));
    return action;
}

// The reset and the user notification after a failed undo or redo.
void handleFailure(const QPointer<QtUndoStack> &stack)
{
    // The stack announces what it did before it returns; a receiver may have
    // destroyed it, and then there is nothing left to reset or to report on.
    if (!stack)
        return;
    // A forbidden step leaves the stack's history alone and only leads to the message below; any
    // other failure discards the history first. clear() may reach receivers that destroy the
    // stack, hence the second check of the guarded pointer.
    if (!stack->getLastFailure().forbidden()) {
        QMessageLogger().warning("An error occurred, the undo redo stack is reset.");
        stack->clear();
        if (!stack)
            return;
    }
    stack->emitSignalShowErrorMsg();
}

} // namespace

// Read by COMUndoManager::updateActions(), where 0 switches trimming off.
unsigned int QtUndoManager::m_undo_limit = 0;

QtUndoManager::QtUndoManager()
    : QObject(nullptr)
    , m_current_stack(nullptr)
    , m_can_undo(false)
    , m_can_redo(false)
{
    // No stack is current yet, so this only fills the two texts, turning the empty strings into
    // the plain "Undo" and "Redo" that actions created early will show.
    QtUndoManager::updateActions();
    // Installed on the application so that focus events of every object pass through
    // eventFilter(). A manager constructed before the application object gets no refresh from
    // focus changes.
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
    // An insert for an existing key would silently replace its stack. To move a view to another
    // stack, call disassociateView() first.
    if (m_view_stacks.contains(view)) {
        QMessageLogger().warning("QtUndoManager::associateView(): view already associated with a stack");
        return;
    }
    m_view_stacks.insert(view, stack);

    // By signature, so that a subclass's own updateActions() slot is the one reached.
    connect(stack, SIGNAL(destroyed(QObject *)), this, SLOT(stackDestroyed(QObject *)));
    connect(view, SIGNAL(destroyed(QObject *)), this, SLOT(viewDestroyed(QObject *)));
    // Views that share a stack each add these connections, so one change can refresh several
    // times; a repeat that finds the stored values already matching emits nothing.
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
    // Only the view's connections are dropped. Those of the stack must stay, because it may still
    // be current and then needs its changes followed and its destruction noticed.
    disconnect(view, nullptr, this, nullptr);
    m_view_stacks.erase(entry);
}

void QtUndoManager::setActiveView(QObject *view)
{
    // Null also ends up here, since associateView() never lets a null key into the map.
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

const QMap<QObject *, QtUndoStack *> &QtUndoManager::viewStacks() const
{
    return m_view_stacks;
}

void QtUndoManager::setUndoLimit(unsigned int limit)
{
    // No refresh happens here, so a lower limit trims the current stack only at the next
    // COMUndoManager::updateActions().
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
    // destroyed() is emitted from the QObject destructor, when the QtUndoStack part is already
    // gone, so the pointer may only be compared, not used. It is reset before the refresh below,
    // which would otherwise read the dead stack.
    if (m_current_stack == stack)
        m_current_stack = nullptr;
    // Removes every view that shared the stack. With A and B on the dead stack and C on another,
    // only C remains. erase() returns the next entry, so the iterator advances by hand only when
    // nothing was removed.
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
    // The entry must go before the search below, or the view would find itself and its stack would
    // always seem to be in use.
    m_view_stacks.erase(entry);

    for (auto other = m_view_stacks.cbegin(); other != m_view_stacks.cend(); ++other) {
        if (other.value() == stack)
            return;
    }
    // The last view of the current stack is gone, so no stack is current until setActiveView()
    // picks one. This differs from disassociateView(), which leaves the stack current.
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
    // Read live from the stack, unlike the cached texts and flags, so it can be ahead of the last
    // refresh.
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

    // One half: whether the step can be taken and the action's text, each
    // stored before it is announced.
    auto refresh = [this, &anyChanged](bool possible, const QString &verb, const QString &description,
                       bool &storedPossible, QString &storedText, void (QtUndoManager::*possibleChanged)(bool),
                       void (QtUndoManager::*textChanged)(const QString &)) {
        // With the description "Paste" the text becomes "Undo Paste"; when the step is not
        // possible it is just "Undo".
        QString text = verb;
        if (possible)
            text += QLatin1Char(' ') + description;
        // Storing before emitting matters for receivers that call back: they read the new value,
        // and a nested refresh does not announce the same change again.
        if (possible != storedPossible) {
            storedPossible = possible;
            anyChanged = true;
            Q_EMIT(this->*possibleChanged)(possible);
        }
        if (text != storedText) {
            storedText = text;
            anyChanged = true;
            Q_EMIT(this->*textChanged)(text);
        }
    };

    const bool undoable = stack && stack->canUndo();
    refresh(undoable, tr("Undo"), undoable ? stack->undoDescription() : QString(), m_can_undo, m_undo_description,
        &QtUndoManager::canUndoChanged, &QtUndoManager::undoDescriptionChanged);
    // Evaluated only after the undo half has emitted its signals, so it sees whatever their
    // receivers did to the stack.
    const bool redoable = stack && stack->canRedo();
    refresh(redoable, tr("Redo"), redoable ? stack->redoDescription() : QString(), m_can_redo, m_redo_description,
        &QtUndoManager::canRedoChanged, &QtUndoManager::redoDescriptionChanged);

    if (anyChanged)
        Q_EMIT changed();
}

void QtUndoManager::undo(int count)
{
    // Guarded because receivers may destroy the stack while the step runs; handleFailure() then
    // finds a null pointer. The check below asks the stack itself rather than the cached flag,
    // which may be out of date.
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

QAction *QtUndoManager::createUndoAction(QWidget *parent) const
{
    // The slot is named without an argument, which works because count has a default, so each
    // trigger undoes one step.
    return createAction(this, parent,
        { SLOT(undo()), &QtUndoManager::undoDescriptionChanged, SIGNAL(canUndoChanged(bool)), m_can_undo,
            m_undo_description, QLatin1String(":undo"), QLatin1String(":undo.png") });
}

QAction *QtUndoManager::createRedoAction(QWidget *parent) const
{
    // Mirrors createUndoAction(); the signals, cached values and images must all come from the
    // redo side, or the action would follow the wrong state.
    return createAction(this, parent,
        { SLOT(redo()), &QtUndoManager::redoDescriptionChanged, SIGNAL(canRedoChanged(bool)), m_can_redo,
            m_redo_description, QLatin1String(":redo"), QLatin1String(":redo.png") });
}
