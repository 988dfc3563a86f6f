// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QTLOCALLISTENER_P_H
#define QT_RAVLIN_GUI_QTLOCALLISTENER_P_H

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

class QLocalSocket;
class QSocketNotifier;
class QTimer;

namespace QtLP_Private {

class QtPipeServer;

// The server end of the rendezvous: listens under a server name and hands
// out the connections that arrive.
//
// On Windows it is a QtPipeServer on the session's pipe (qtpipeserver_p.h),
// which never holds up the event loop for a whole flood of connections. Elsewhere the socket
// is made and accepted here, in the private directory through its
// descriptor: the bind never resolves a path that another user could
// redirect (without /proc it binds by the bare name from a thread working in
// the directory, or by a path nobody else can alter), and a long home cannot
// exceed the length of a socket address; and a failed accept, such as one that ran out
// of file descriptors, pauses accepting for a moment instead of closing the
// server. A few descriptors are held back while accepting and given up when
// the system runs out, so that the application keeps room to work while a
// flood waits in the backlog; accepting resumes once that room is free
// again. The socket file stays in place until close().
//
// Internal to the library: not exported, not installed.
class QtLocalListener : public QObject
{
    Q_OBJECT

public:
    explicit QtLocalListener(QObject *parent = nullptr);
    ~QtLocalListener() override;

    // Listens under serverName (Windows: the pipe's name; elsewhere the
    // socket's name in the private directory), replacing a socket file that
    // a process which died left there. False with errorString() set when it
    // cannot.
    bool listen(const QString &serverName);
    QString errorString() const { return m_error; }
    // The next connection, owned by the caller; null when none is waiting.
    QLocalSocket *nextPendingConnection();
    // Stops listening and removes the socket file if it is still ours.
    void close();

Q_SIGNALS:
    void newConnection();

private:
    void acceptPending();
    void resumeAccepting();
    void pauseAccepting();
    bool holdReserve();
    void releaseReserve();

    QString m_error;
    QList<QLocalSocket *> m_pending;
    // Windows: the pipe server.
    QtPipeServer *m_server = nullptr;
    // Elsewhere: the listening socket, its notifier, the pause after a failed
    // accept and the identity of the socket file.
    int m_socket = -1;
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_retry = nullptr;
    QList<int> m_reserve;
    QString m_fileName;
    quint64 m_device = 0;
    quint64 m_inode = 0;
};

} // namespace QtLP_Private

#endif
