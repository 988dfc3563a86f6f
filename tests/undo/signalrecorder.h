// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_SIGNALRECORDER_H
#define QT_RAVLIN_TESTS_SIGNALRECORDER_H

#include <qt_ravlin_core/qtundostack.h>
#include <qt_ravlin_gui/comundomanager.h>
#include <qt_ravlin_gui/qtundomanager.h>

#include <QtCore/QObject>
#include <QtCore/QStringList>

// Logs every signal of a manager in order, as "canUndoChanged(true)",
// "undoDescriptionChanged(Undo a)", "changed()", and, for the stacks it is
// told to watch, "<name>.signalAfterChange()" and "<name>.signalShowErrorMsg(text)".
// Anything else (warnings, say) can be put in between with add().
// It also notes every signal whose field did not yet hold the new value.
class SignalRecorder : public QObject
{
public:
    explicit SignalRecorder(QtUndoManager *manager)
        : m_manager(manager)
    {
        // The base class's queries: the singleton's canUndo() also reads its busy state.
        connect(manager, &QtUndoManager::canUndoChanged, this, [this](bool enabled) {
            add(QStringLiteral("canUndoChanged(%1)").arg(text(enabled)));
            if (m_manager->QtUndoManager::canUndo() != enabled)
                staleFields.append(log.last());
        });
        connect(manager, &QtUndoManager::undoDescriptionChanged, this, [this](const QString &description) {
            add(QStringLiteral("undoDescriptionChanged(%1)").arg(description));
            if (m_manager->undoDescription() != description)
                staleFields.append(log.last());
        });
        connect(manager, &QtUndoManager::canRedoChanged, this, [this](bool enabled) {
            add(QStringLiteral("canRedoChanged(%1)").arg(text(enabled)));
            if (m_manager->QtUndoManager::canRedo() != enabled)
                staleFields.append(log.last());
        });
        connect(manager, &QtUndoManager::redoDescriptionChanged, this, [this](const QString &description) {
            add(QStringLiteral("redoDescriptionChanged(%1)").arg(description));
            if (m_manager->redoDescription() != description)
                staleFields.append(log.last());
        });
        connect(manager, &QtUndoManager::changed, this, [this] { add(QStringLiteral("changed()")); });
        if (auto *singleton = qobject_cast<COMUndoManager *>(manager)) {
            connect(singleton, &COMUndoManager::signalUndoCall, this, [this](void *argument) {
                add(argument ? QStringLiteral("signalUndoCall(non-null)") : QStringLiteral("signalUndoCall(null)"));
            });
            connect(singleton, &COMUndoManager::signalUndoRedoStackBusy, this,
                [this](bool busy) { add(QStringLiteral("signalUndoRedoStackBusy(%1)").arg(text(busy))); });
        }
    }

    void watch(QtUndoStack *stack, const QString &name)
    {
        connect(stack, &QtUndoStack::signalAfterChange, this,
            [this, name] { add(name + QStringLiteral(".signalAfterChange()"), true); });
        connect(stack, &QtUndoStack::signalShowErrorMsg, this, [this, name](const QString &message) {
            add(name + QStringLiteral(".signalShowErrorMsg(%1)").arg(message), true);
        });
    }

    void add(const QString &entry, bool fromStack = false)
    {
        log.append(entry);
        m_from_stack.append(fromStack);
    }

    // The log without the stacks' own entries.
    QStringList managerSignals() const
    {
        QStringList result;
        for (int i = 0; i < log.size(); ++i) {
            if (!m_from_stack.at(i))
                result.append(log.at(i));
        }
        return result;
    }

    QStringList take()
    {
        QStringList result = log;
        log.clear();
        m_from_stack.clear();
        return result;
    }

    QStringList log;
    QStringList staleFields;

private:
    static QString text(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

    QtUndoManager *m_manager;
    QList<bool> m_from_stack;
};

#endif
