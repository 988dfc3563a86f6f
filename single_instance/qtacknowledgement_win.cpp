// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtacknowledgement_p.h"

#include <QtNetwork/QLocalSocket>

namespace QtLP_Private {

QtAcknowledgement::QtAcknowledgement(QLocalSocket *connection, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
{
    connection->setParent(this);
    // A pipe does not tell whether the reply was read before the close.
    m_sent = connection->write("ack", 3) == 3 && connection->flush()
        && connection->state() == QLocalSocket::ConnectedState;
    if (m_sent) {
        connect(connection, &QLocalSocket::disconnected, this, [this] {
            if (!m_closed) {
                m_closed = true;
                Q_EMIT senderClosed(true);
            }
        });
        connect(connection, &QLocalSocket::readyRead, connection, [connection] { connection->readAll(); });
    }
}

QtAcknowledgement::~QtAcknowledgement()
{
    if (m_connection)
        m_connection->disconnect(this);
}

void QtAcknowledgement::readDescriptor() { }

} // namespace QtLP_Private
