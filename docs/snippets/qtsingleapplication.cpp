// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// One editor window per user: a second start hands its file names to the
// running editor, which shows them and comes to the front.
#include <qt_ravlin_gui/qtsingleapplication.h>

#include <QLabel>
#include <QStringList>

int main(int argc, char *argv[])
{
    QtSingleApplication app(argc, argv);
    const QStringList files = QCoreApplication::arguments().mid(1);
    if (app.isRunning())
        return app.sendMessage(files.join(QLatin1Char('\n'))) ? 0 : 1;

    QLabel window(files.join(QLatin1Char('\n')));
    app.setActivationWindow(&window);
    QObject::connect(&app, &QtSingleApplication::messageReceived, &window, &QLabel::setText);
    window.show();
    return app.exec();
}
