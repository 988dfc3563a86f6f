// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// The other processes of the single-instance benchmarks:
//   serve <id> <bare server name>  the running instance of <id>, plus a bare
//                                  QLocalServer that reads every frame, decodes
//                                  its UTF-8 text and answers "ack"; prints
//                                  "ready", ends at end of input
//   report <id>                    the running instance of <id>, printing
//                                  "message" for every message received and,
//                                  for each "stall" line read, "stall <ms>":
//                                  the worst lateness of a 10 ms timer since
//                                  the last report; prints "ready"
//   flood <server name>            holds idle connections to the server; each
//                                  "topup <count>" line closes or opens
//                                  connections until count are held (those
//                                  the server dropped are replaced) and, once
//                                  every one is connected, prints "topped";
//                                  prints "ready"

#include "sayline.h"
#include "stdinlines.h"
#include "timerlateness.h"

#include <qt_ravlin_gui/qtsingleapplication.h>

#include <QtCore/QTimer>
#include <QtCore/QtEndian>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace {

// The floor of a reception: reads each frame on a connection as it arrives,
// into a buffer of the announced length, decodes the text once and answers
// "ack", without blocking.
class BareReception : public QObject
{
public:
    explicit BareReception(QLocalSocket *socket)
        : QObject(socket)
        , m_socket(socket)
    {
        // Read from the system in pieces of at most 1 MiB, as the running
        // instance does, so that both receptions buffer alike.
        socket->setReadBufferSize(1024 * 1024);
        QObject::connect(socket, &QLocalSocket::readyRead, this, [this] { read(); });
        read();
    }

private:
    void read()
    {
        for (;;) {
            if (m_length < 0) {
                if (m_socket->bytesAvailable() < 4)
                    return;
                uchar bytes[4];
                m_socket->read(reinterpret_cast<char *>(bytes), 4);
                m_length = qint64(qFromBigEndian<quint32>(bytes));
                m_text.resize(int(m_length));
                m_received = 0;
            }
            while (m_received < m_length && m_socket->bytesAvailable() > 0) {
                const qint64 chunk = qMin(m_length - m_received, m_socket->bytesAvailable());
                const qint64 got = m_socket->read(m_text.data() + m_received, chunk);
                if (got <= 0)
                    return;
                m_received += got;
            }
            if (m_received < m_length)
                return;
            m_decoded = QString::fromUtf8(m_text.constData(), m_text.size());
            m_socket->write("ack", 3);
            m_length = -1;
        }
    }

    QLocalSocket *m_socket;
    qint64 m_length = -1;
    qint64 m_received = 0;
    QByteArray m_text;
    QString m_decoded;
};

void answerFrames(QLocalServer *server)
{
    QObject::connect(server, &QLocalServer::newConnection, server, [server] {
        while (QLocalSocket *socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            new BareReception(socket);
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

int report(int argc, char *argv[])
{
    QtSingleApplication app(QString::fromUtf8(argv[2]), argc, argv);
    if (app.isRunning())
        return 2;
    QObject::connect(&app, &QtSingleApplication::messageReceived, &app, [] { say("message"); });
    TimerLateness lateness;
    lateness.start();
    const StdinLines input(
        &app,
        [&lateness](const QByteArray &line) {
            if (line == "stall")
                say("stall " + QByteArray::number(lateness.takeWorst()));
        },
        [&app] { app.quit(); });
    say("ready");
    return app.exec();
}

// Idle connections to a server, kept at their number on request.
class IdleConnections
{
public:
    explicit IdleConnections(const QString &serverName)
        : m_serverName(serverName)
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] {
            const bool connecting
                = std::any_of(m_sockets.begin(), m_sockets.end(), [](const std::unique_ptr<QLocalSocket> &socket) {
                      return socket->state() == QLocalSocket::ConnectingState;
                  });
            if (!connecting) {
                m_poll.stop();
                say("topped");
            }
        });
    }

    void topUp(int count)
    {
        m_sockets.erase(std::remove_if(m_sockets.begin(), m_sockets.end(),
                            [](const std::unique_ptr<QLocalSocket> &socket) {
                                return socket->state() == QLocalSocket::UnconnectedState;
                            }),
            m_sockets.end());
        if (int(m_sockets.size()) > count)
            m_sockets.resize(size_t(count));
        while (int(m_sockets.size()) < count) {
            m_sockets.push_back(std::make_unique<QLocalSocket>());
            m_sockets.back()->connectToServer(m_serverName);
        }
        m_poll.start();
    }

private:
    QString m_serverName;
    std::vector<std::unique_ptr<QLocalSocket>> m_sockets;
    QTimer m_poll;
};

void raiseFileLimit()
{
#ifdef Q_OS_UNIX
    rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
#endif
}

int flood(int argc, char *argv[])
{
    raiseFileLimit();
    QCoreApplication app(argc, argv);
    IdleConnections idle(QString::fromUtf8(argv[2]));
    const StdinLines input(
        &app,
        [&idle](const QByteArray &line) {
            if (line.startsWith("topup "))
                idle.topUp(line.mid(6).toInt());
        },
        [&app] { app.quit(); });
    say("ready");
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "serve" && argc >= 4)
        return serve(argc, argv);
    if (mode == "report" && argc >= 3)
        return report(argc, argv);
    if (mode == "flood" && argc >= 3)
        return flood(argc, argv);
    return 4;
}
