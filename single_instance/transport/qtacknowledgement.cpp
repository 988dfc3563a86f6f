// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtacknowledgement_p.h"

#include <QtNetwork/QLocalSocket>

namespace QtLP_Private {

void QtAcknowledgement::replyThroughConnection(QLocalSocket *connection, bool alreadySent)
{
    m_connection = connection;
    connection->setParent(this);
    m_sent = (alreadySent || (connection->write("ack", 3) == 3 && connection->flush()))
        && connection->state() == QLocalSocket::ConnectedState;
    if (!m_sent)
        return;
    connect(connection, &QLocalSocket::disconnected, this, [this] {
        if (!m_closed) {
            m_closed = true;
            Q_EMIT senderClosed(true);
        }
    });
    // Nothing more is expected from the sender; what comes is discarded.
    connect(connection, &QLocalSocket::readyRead, connection, [connection] { connection->readAll(); });
}

} // namespace QtLP_Private
