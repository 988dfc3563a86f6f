// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// The Windows server of the local peer, in one process: QLocalSocket clients
// reach it by name, what it has not handed over goes with close(), and the
// name can be listened on again.

#include "qtpipeserver_p.h"
#include "testmain.h"

#include <QtCore/QCoreApplication>
#include <QtNetwork/QLocalSocket>
#include <QtTest/QtTest>

#include <memory>
#include <vector>

using QtLP_Private::QtPipeServer;

namespace {

QString uniqueName(const char *tag)
{
    return QStringLiteral("qtpipeserver-%1-%2-%3")
        .arg(QLatin1String(tag))
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch());
}

// Connects count clients, which the server's pipe instances take without
// its event loop running.
std::vector<std::unique_ptr<QLocalSocket>> connectClients(const QString &name, int count)
{
    std::vector<std::unique_ptr<QLocalSocket>> clients;
    for (int i = 0; i < count; ++i) {
        clients.push_back(std::make_unique<QLocalSocket>());
        clients.back()->connectToServer(name);
    }
    return clients;
}

} // namespace

class tst_QtPipeServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clientsAreHandedOverAndServed_data();
    void clientsAreHandedOverAndServed();
    void closeDropsWhatWasNotTaken();
    void listeningTwiceIsRefused();
};

void tst_QtPipeServer::clientsAreHandedOverAndServed_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("clients");
    QTest::newRow("this user only, one client") << int(QLocalServer::UserAccessOption) << 1;
    // More clients than pipe instances wait at once.
    QTest::newRow("this user only, 20 clients") << int(QLocalServer::UserAccessOption) << 20;
    QTest::newRow("default security, 3 clients") << int(QLocalServer::NoOptions) << 3;
}

void tst_QtPipeServer::clientsAreHandedOverAndServed()
{
    QFETCH(int, options);
    QFETCH(int, clients);

    QtPipeServer server;
    server.setSocketOptions(QLocalServer::SocketOptions(options));
    const QString name = uniqueName("served");
    QVERIFY2(server.listen(name), qPrintable(server.errorString()));
    QVERIFY(server.isListening());
    int announced = 0;
    connect(&server, &QtPipeServer::newConnection, this, [&] {
        ++announced;
        QLocalSocket *connection = server.nextPendingConnection();
        QVERIFY(connection);
        connection->setParent(this);
        connect(connection, &QLocalSocket::readyRead, connection, [connection] {
            if (connection->readAll() == "ping")
                connection->write("pong");
        });
    });

    std::vector<std::unique_ptr<QLocalSocket>> sockets;
    for (int i = 0; i < clients; ++i) {
        // One at a time beyond the instances: a client waits for a free one.
        sockets.push_back(std::make_unique<QLocalSocket>());
        QLocalSocket &client = *sockets.back();
        client.connectToServer(name);
        QTRY_COMPARE(announced, i + 1);
        QCOMPARE(client.state(), QLocalSocket::ConnectedState);
        client.write("ping");
        QTRY_COMPARE(client.bytesAvailable(), qint64(4));
        QCOMPARE(client.readAll(), QByteArray("pong"));
    }
    QVERIFY(!server.hasPendingConnections());
    qDeleteAll(findChildren<QLocalSocket *>());
}

void tst_QtPipeServer::closeDropsWhatWasNotTaken()
{
    QtPipeServer server;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = uniqueName("close");
    QVERIFY2(server.listen(name), qPrintable(server.errorString()));
    int announced = 0;
    connect(&server, &QtPipeServer::newConnection, this, [&] { ++announced; });
    const auto clients = connectClients(name, 3);
    QTRY_COMPARE(announced, 3);
    QVERIFY(server.hasPendingConnections());

    server.close();
    QVERIFY(!server.isListening());
    QVERIFY(!server.hasPendingConnections());
    QCOMPARE(server.nextPendingConnection(), nullptr);
    for (const auto &client : clients)
        QTRY_COMPARE(client->state(), QLocalSocket::UnconnectedState);

    // The name is free for a new listen, and clients reach it again.
    QVERIFY2(server.listen(name), qPrintable(server.errorString()));
    const auto again = connectClients(name, 1);
    QTRY_COMPARE(announced, 4);
    QCOMPARE(again.front()->state(), QLocalSocket::ConnectedState);
}

void tst_QtPipeServer::listeningTwiceIsRefused()
{
    QtPipeServer server;
    QVERIFY2(server.listen(uniqueName("twice")), qPrintable(server.errorString()));
    QVERIFY(!server.listen(uniqueName("other")));
    QVERIFY(!server.errorString().isEmpty());
    QVERIFY(server.isListening());
}

QT_RAVLIN_TEST_MAIN(tst_QtPipeServer)
#include "tst_qtpipeserver.moc"
