// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// The programs of the window activation tests, on a real display:
//   running <id>        the running instance: a window with a line edit set as
//                       activation window; prints "ready <window id>", then
//                       "message <1 with proof, 0 without>" for every message
//   launch <id> <text>  a later launch: sends the text, exits 0 when it was
//                       acknowledged (3 when not, 4 when nothing ran)
//   other               another application's window with a line edit;
//                       prints "ready <window id>", then "typed <text>"
//   time                prints "time <X server time>" and exits
//   token               asks the Wayland compositor for an activation token,
//                       as a launcher does; prints "token <token>" (empty
//                       when there is none) and exits
// The running instance and the other window end with their standard input
// (exit status 5 when they cannot).

#include "sayline.h"

#include <qt_ravlin_gui/qtsingleapplication.h>

#ifdef ACTIVATION_HELPER_ASKS_TOKENS
#include "qtdesktopactivation_p.h"
#endif

#include <QtGui/QScreen>
#include <QtGui/qpa/qplatformnativeinterface.h>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace {

constexpr int stuckAfterEndOfInput = 20;

QWidget *makeWindow(const QString &title, const QSize &size)
{
    auto *window = new QWidget;
    window->setWindowTitle(title);
    auto *edit = new QLineEdit(window);
    edit->setObjectName(QStringLiteral("edit"));
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(edit);
    window->resize(size);
    window->show();
    QObject::connect(edit, &QLineEdit::textChanged, window, [](const QString &text) { say("typed " + text.toUtf8()); });
    return window;
}

// Ends the application when its standard input closes. The input is read
// by a thread of its own, so the end is seen whatever the GUI thread does;
// should the GUI thread not take the quit (held up in the window system),
// the helper says so and ends anyway, rather than leaving the test to wait
// for its timeout with nothing to go by.
void quitWithStdin(QCoreApplication *app)
{
    std::thread([app] {
        char buffer[256];
        for (;;) {
            const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (got == 0 || (got < 0 && errno != EINTR))
                break;
        }
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
        std::this_thread::sleep_for(std::chrono::seconds(stuckAfterEndOfInput));
        std::fprintf(stderr, "activation_helper: the GUI thread did not end %d s after the end of input\n",
            stuckAfterEndOfInput);
        std::fflush(stderr);
        std::_Exit(5);
    }).detach();
}

int runInstance(int argc, char **argv)
{
    QtSingleApplication app(QString::fromUtf8(argv[2]), argc, argv);
    if (app.isRunning())
        return 4;
    QWidget *window = makeWindow(QStringLiteral("running"), QSize(320, 120));
    app.setActivationWindow(window, true);
    QObject::connect(&app, &QtSingleApplication::messageReceived, &app,
        [&app](const QString &) { say(app.messageHasActivationProof() ? "message 1" : "message 0"); });
    quitWithStdin(&app);
    say("ready " + QByteArray::number(window->winId()));
    const int status = app.exec();
    delete window;
    return status;
}

int launch(int argc, char **argv)
{
    QtSingleApplication app(QString::fromUtf8(argv[2]), argc, argv);
    if (!app.isRunning())
        return 4;
    return app.sendMessage(QString::fromUtf8(argv[3])) ? 0 : 3;
}

int other(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Large enough to cover the running window wherever it was placed, as
    // window managers mark a window only where it is hidden.
    QWidget *window = makeWindow(QStringLiteral("other"), QSize(1000, 700));
    quitWithStdin(&app);
    say("ready " + QByteArray::number(window->winId()));
    const int status = app.exec();
    delete window;
    return status;
}

int serverTime(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const void *time = app.platformNativeInterface()->nativeResourceForScreen("gettimestamp", app.primaryScreen());
    say("time " + QByteArray::number(quint32(quintptr(time))));
    return 0;
}

int token(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
#ifdef ACTIVATION_HELPER_ASKS_TOKENS
    say("token " + QtLP_Private::XdgActivation::requestToken(QString()));
#else
    say("token ");
#endif
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "running" && argc == 3)
        return runInstance(argc, argv);
    if (mode == "launch" && argc == 4)
        return launch(argc, argv);
    if (mode == "other")
        return other(argc, argv);
    if (mode == "time")
        return serverTime(argc, argv);
    if (mode == "token")
        return token(argc, argv);
    return 2;
}
