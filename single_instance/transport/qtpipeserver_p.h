// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QTPIPESERVER_P_H
#define QT_RAVLIN_GUI_QTPIPESERVER_P_H

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QQueue>
#include <QtCore/QString>
#include <QtNetwork/QLocalServer>

#include <memory>
#include <vector>

class QLocalSocket;

namespace QtLP_Private {

// The server end of the local peer on Windows: the part of QLocalServer's
// interface that the peer uses, on the same pipe names, so that QLocalSocket
// clients connect to it as to a QLocalServer.
//
// It differs in how it accepts. QLocalServer keeps accepting for as long as
// clients keep connecting, without returning to the event loop, so that a
// local process that opens connections in a loop freezes the application
// for the whole flood. Here each pipe instance takes at most one connection
// per pass of the event loop: an instance that has handed over its
// connection waits until posted events (timers among them) have run before
// it is watched again. The pipes' security descriptor is made once, at
// listen(), not again for every instance.
//
// Internal to the library: not exported, not installed.
class QtPipeServer : public QObject
{
    Q_OBJECT

public:
    explicit QtPipeServer(QObject *parent = nullptr);
    ~QtPipeServer() override;

    // Who may connect, as for QLocalServer; set before listen().
    void setSocketOptions(QLocalServer::SocketOptions options);
    bool listen(const QString &name);
    bool isListening() const;
    // Stops listening and deletes the connections not taken yet.
    void close();
    QString errorString() const;

    bool hasPendingConnections() const;
    // The oldest connection not taken yet, or null. The caller takes
    // ownership (the server stays its parent until it is given another).
    QLocalSocket *nextPendingConnection();

Q_SIGNALS:
    // One for every accepted connection.
    void newConnection();

private:
    struct Instance;

    bool makeSecurityDescriptor();
    bool startInstance(Instance &instance);
    void instanceSignaled(Instance *instance);
    void resumeInstances();
    void setError(const char *function);

    QLocalServer::SocketOptions m_options = QLocalServer::NoOptions;
    QString m_pipeName;
    QString m_error;
    std::vector<std::unique_ptr<Instance>> m_instances;
    QQueue<QLocalSocket *> m_pending;
    bool m_resumePosted = false;
    // The security descriptor and what it points into.
    QByteArray m_descriptor;
    QByteArray m_acl;
    QByteArray m_user;
    QByteArray m_group;
    QByteArray m_world;
};

} // namespace QtLP_Private

#endif
