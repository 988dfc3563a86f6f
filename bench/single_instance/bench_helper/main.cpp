// The other processes of the single-instance benchmarks:
//   serve <id> <bare server name>  the running instance of <id>, plus a bare
//                                  QLocalServer that answers every frame with
//                                  "ack"; prints "ready", ends at end of input
//   launch <id> <argument>...      a second launch: constructs the
//                                  application, asks isRunning() and sends its
//                                  arguments; exit code 0 when acknowledged
//   plain                          a plain QApplication that exits at once

#include "stdinlines.h"

#include <qt_ravlin_gui/qtsingleapplication.h>

#include <QtCore/QtEndian>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include <cstdio>

namespace {

// Answers each complete frame on a connection with "ack", without blocking.
void answerFrames(QLocalServer *server)
{
    QObject::connect(server, &QLocalServer::newConnection, server, [server] {
        while (QLocalSocket *socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
                const QByteArray pending = socket->peek(socket->bytesAvailable());
                if (pending.size() < 4)
                    return;
                const quint32 length = qFromBigEndian<quint32>(pending.constData());
                if (quint32(pending.size()) < 4 + length)
                    return;
                socket->read(4 + length);
                socket->write("ack", 3);
            });
        }
    });
}

int serve(int argc, char *argv[])
{
    QtSingleApplication app(QString::fromUtf8(argv[2]), argc, argv);
    if (app.isRunning())
        return 2;
    QLocalServer bare;
    QLocalServer::removeServer(QString::fromUtf8(argv[3]));
    if (!bare.listen(QString::fromUtf8(argv[3])))
        return 3;
    answerFrames(&bare);
    const StdinLines input(
        &app, [](const QByteArray &) {}, [&app] { app.quit(); });
    std::puts("ready");
    std::fflush(stdout);
    return app.exec();
}

int launch(int argc, char *argv[])
{
    QtSingleApplication app(QString::fromUtf8(argv[2]), argc, argv);
    if (!app.isRunning())
        return 2;
    return app.sendMessage(app.arguments().mid(3).join(QLatin1Char(' '))) ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "serve" && argc >= 4)
        return serve(argc, argv);
    if (mode == "launch" && argc >= 3)
        return launch(argc, argv);
    if (mode == "plain") {
        QApplication app(argc, argv);
        return 0;
    }
    return 4;
}
