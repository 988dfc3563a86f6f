// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// An undo manager of the application's own: each text field has its own
// undo stack, and the Undo and Redo buttons work on the field with focus.
#include <qt_ravlin_core/qtundostack.h>
#include <qt_ravlin_gui/qtundomanager.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

// The manager's constructor is protected: an application derives from it.
class EditorUndoManager : public QtUndoManager
{
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    auto *name = new QLineEdit;
    auto *street = new QLineEdit;
    QtUndoStack nameStack;
    QtUndoStack streetStack;

    EditorUndoManager manager;
    manager.associateView(name, &nameStack);
    manager.associateView(street, &streetStack);
    manager.setActiveView(name);
    QObject::connect(&app, &QApplication::focusChanged, &manager, [&manager](QWidget *, QWidget *now) {
        if (now)
            manager.setActiveView(now);
    });

    auto *undo = new QToolButton;
    undo->setDefaultAction(manager.createUndoAction(&window));
    auto *redo = new QToolButton;
    redo->setDefaultAction(manager.createRedoAction(&window));
    auto *layout = new QHBoxLayout(&window);
    layout->addWidget(name);
    layout->addWidget(street);
    layout->addWidget(undo);
    layout->addWidget(redo);
    window.show();
    return app.exec();
}
