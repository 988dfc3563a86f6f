// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtacknowledgement_p.h"

#include <QtNetwork/QLocalSocket>

namespace QtLP_Private {

void QtAcknowledgement::replyThroughConnection(QLocalSocket *connection, bool alreadySent)
{
    m_connection = connection;
    connection->setParent(this);
    const bool written = alreadySent || (connection->write("ack", 3) == 3 && connection->flush());
    // A sender that reads the reply and closes at once can close while the
    // reply is being flushed: the reply went out all the same.
    const bool closedMeanwhile = written && connection->state() != QLocalSocket::ConnectedState;
    m_sent = written && (!closedMeanwhile || connection->bytesToWrite() == 0);
    if (!m_sent)
        return;
    const auto closed = [this] {
        if (!m_closed) {
            m_closed = true;
            Q_EMIT senderClosed(true);
        }
    };
    if (closedMeanwhile) {
        // Its signal came before anyone listened; told from the event loop,
        // once the reader that made this reply listens.
        QMetaObject::invokeMethod(this, closed, Qt::QueuedConnection);
        return;
    }
    connect(connection, &QLocalSocket::disconnected, this, closed);
    // Nothing more is expected from the sender; what comes is discarded.
    connect(connection, &QLocalSocket::readyRead, connection, [connection] { connection->readAll(); });
}

} // namespace QtLP_Private
