// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtlocallistener_p.h"

#include "qtpipeserver_p.h"

#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

namespace QtLP_Private {

// Passes listening, errors and accepted connections between the listener's interface and a
// QtPipeServer that it owns as a child, whose newConnection signal is forwarded unchanged.
QtLocalListener::QtLocalListener(QObject *parent)
    : QObject(parent)
    , m_server(new QtPipeServer(this))
{
    connect(m_server, &QtPipeServer::newConnection, this, &QtLocalListener::newConnection);
}

QtLocalListener::~QtLocalListener() = default;

bool QtLocalListener::listen(const QString &serverName)
{
    // Only processes of this user may hand us messages.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server->listen(serverName))
        return true;
    m_error = m_server->errorString();
    return false;
}

QLocalSocket *QtLocalListener::nextPendingConnection()
{
    QLocalSocket *connection = m_server->nextPendingConnection();
    // The pipe server is the parent of each connection it makes; without this, destroying the
    // server would also delete a connection that the caller owns.
    if (connection)
        connection->setParent(nullptr);
    return connection;
}

void QtLocalListener::close()
{
    m_server->close();
}

void QtLocalListener::acceptPending() { }

} // namespace QtLP_Private
