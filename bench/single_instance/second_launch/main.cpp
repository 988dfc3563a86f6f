// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// A second launch of a single-instance application, as an application
// writes it: constructs the application with <id>, asks isRunning() and sends
// its other arguments. Exit code 0 when acknowledged.

#include <qt_ravlin_gui/qtsingleapplication.h>

#include <QtCore/QStringList>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc < 2)
        return 4;
    QtSingleApplication app(QString::fromUtf8(argv[1]), argc, argv);
    if (!app.isRunning())
        return 2;
    return app.sendMessage(app.arguments().mid(2).join(QLatin1Char(' '))) ? 0 : 1;
}
