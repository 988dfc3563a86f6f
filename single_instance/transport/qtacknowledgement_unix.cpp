// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtacknowledgement_p.h"

#include <QtCore/QSocketNotifier>
#include <QtNetwork/QLocalSocket>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace QtLP_Private {

QtAcknowledgement::QtAcknowledgement(QLocalSocket *connection, QObject *parent)
    : QObject(parent)
{
    // Sent first, so that copying the descriptor, closing Qt's socket and its
    // signals do not hold up the waiting sender. Qt wrote nothing on the
    // connection and reads nothing of it before the event loop runs again.
    const int descriptor = int(connection->socketDescriptor());
    ssize_t written;
    do {
        written = ::send(descriptor, "ack", 3, MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (written < 0 && errno == EINTR);
    // From here on the socket is read here, not by Qt, which would take a
    // reset for a plain close. The copy keeps the connection open once Qt's
    // socket is gone.
    m_descriptor = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (m_descriptor < 0) {
        // Out of descriptors: every close counts as a taken reply.
        replyThroughConnection(connection, written == 3);
        return;
    }
    // Closed now (it may be inside one of its own signals), deleted later.
    connection->setParent(this);
    connection->abort();
    connection->deleteLater();
    // A fresh connection always has room for three bytes: anything short
    // means the sender is gone.
    m_sent = written == 3;
    if (!m_sent)
        return;
    m_notifier = new QSocketNotifier(m_descriptor, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QtAcknowledgement::readDescriptor);
}

QtAcknowledgement::~QtAcknowledgement()
{
    if (m_connection)
        m_connection->disconnect(this);
    delete m_notifier;
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

void QtAcknowledgement::readDescriptor()
{
    // Nothing more is expected from the sender; what comes is discarded.
    char discard[4096];
    for (;;) {
        const ssize_t got = ::recv(m_descriptor, discard, sizeof discard, MSG_DONTWAIT);
        if (got > 0)
            continue;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        // An orderly close after the sender read everything, or a reset: the
        // sender closed with the reply still unread.
        m_notifier->setEnabled(false);
        if (!m_closed) {
            m_closed = true;
            Q_EMIT senderClosed(got == 0);
        }
        return;
    }
}

} // namespace QtLP_Private
