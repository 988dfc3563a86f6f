// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// What an undo stack tells about itself: the steps it can undo and redo,
// and the descriptions an Edit menu shows.
#include <qt_ravlin_core/qtundocommand.h>
#include <qt_ravlin_core/qtundostack.h>

#include <QCoreApplication>
#include <QDebug>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QtUndoStack stack;
    QObject::connect(&stack, &QtUndoStack::signalAfterChange, &stack,
        [&stack] { qDebug() << "undo:" << stack.undoList() << "redo:" << stack.redoList(); });
    // The base command does nothing, successfully.
    stack.push(new QtUndoCommand(QStringLiteral("Insert row")));
    stack.push(new QtUndoCommand(QStringLiteral("Delete column")));
    stack.undo(2);
    stack.redo();
    return stack.undoDescription() == QStringLiteral("Insert row") && stack.canRedo() ? 0 : 1;
}
