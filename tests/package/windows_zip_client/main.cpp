// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// A client of the unpacked Windows zip: it starts as a single instance, uses
// a widget and the undo manager, loads the German translation and says
// "zip client ok" when all of that worked.
#include <qt_ravlin_core/qtundostack.h>
#include <qt_ravlin_gui/comundomanager.h>
#include <qt_ravlin_gui/multipagewidget.h>
#include <qt_ravlin_gui/qt_ravlin_gui_translations.h>
#include <qt_ravlin_gui/qtcolortriangle.h>
#include <qt_ravlin_gui/qtsingleapplication.h>

#include <QtCore/QLocale>
#include <QtWidgets/QWidget>

#include <cstdio>

int main(int argc, char *argv[])
{
    QtSingleApplication app(
        QStringLiteral("qt-ravlin-zip-client-%1").arg(QCoreApplication::applicationPid()), argc, argv);
    if (app.isRunning()) {
        std::fprintf(stderr, "a fresh application id is running elsewhere\n");
        return 1;
    }
    if (!QtRavlin::installTranslations(QLocale(QStringLiteral("de")))) {
        std::fprintf(stderr, "the German translation did not load\n");
        return 1;
    }
    MultiPageWidget pages;
    pages.addPage(new QWidget);
    if (pages.property("pageTitle").toString() == QStringLiteral("Page 1")) {
        std::fprintf(stderr, "the page title is not translated\n");
        return 1;
    }
    QtColorTriangle triangle;
    triangle.setColor(Qt::red);
    QtUndoStack stack;
    QObject view;
    COMUndoManager::manager()->associateView(&view, &stack);
    COMUndoManager::manager()->setActiveView(&view);
    if (triangle.color() != QColor(Qt::red) || COMUndoManager::manager()->canUndo()) {
        std::fprintf(stderr, "the widgets or the undo manager misbehave\n");
        return 1;
    }
    std::printf("zip client ok\n");
    return 0;
}
