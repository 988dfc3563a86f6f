// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// The same editor with the quickest second start: before it builds any
// application object (no display connection, nothing on the screen) it
// hands its file names to a running editor and ends. Only when none answers
// does it become the editor itself.
#include <qt_ravlin_gui/qtsingleapplication.h>

#include <QLabel>
#include <QStringList>

int main(int argc, char *argv[])
{
    // The arguments as the application would give them: no Qt options here.
    QStringList files;
    for (int i = 1; i < argc; ++i)
        files.append(QString::fromLocal8Bit(argv[i]));
    if (QtSingleApplication::sendToRunningInstance(files.join(QLatin1Char('\n'))))
        return 0;

    QtSingleApplication app(argc, argv);
    // Between the two calls another start may have become the editor.
    if (app.isRunning())
        return app.sendMessage(files.join(QLatin1Char('\n'))) ? 0 : 1;

    QLabel window(files.join(QLatin1Char('\n')));
    app.setActivationWindow(&window);
    QObject::connect(&app, &QtSingleApplication::messageReceived, &window, &QLabel::setText);
    window.show();
    return app.exec();
}
