// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// The process-wide undo manager: an Edit menu whose Undo and Redo follow
// the document window in front, with at most 50 steps kept per document.
#include <qt_ravlin_core/qtundostack.h>
#include <qt_ravlin_gui/comundomanager.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    COMUndoManager *manager = COMUndoManager::manager();
    manager->setUndoLimit(50);

    QMainWindow window;
    QtUndoStack stack;
    manager->associateView(&window, &stack);
    manager->setActiveView(&window);

    QMenu *edit = window.menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addAction(manager->createUndoAction(&window));
    edit->addAction(manager->createRedoAction(&window));
    // While a step runs, the window takes no input.
    QObject::connect(manager, &COMUndoManager::signalUndoRedoStackBusy, &window, &QWidget::setDisabled);
    window.show();
    return app.exec();
}
