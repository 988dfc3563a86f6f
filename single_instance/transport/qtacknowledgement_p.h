// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QTACKNOWLEDGEMENT_P_H
#define QT_RAVLIN_GUI_QTACKNOWLEDGEMENT_P_H

#include <QtCore/QObject>

class QLocalSocket;
class QSocketNotifier;

namespace QtLP_Private {

// The reply to a complete message: writes the "ack" and watches the sender
// close the connection, telling a sender that took the reply from one that
// had given up (closed with the reply unread, or before it was written).
// Only then is it known whether the sender reported success.
//
// Elsewhere than on Windows the connection's socket is watched directly:
// the system reports a close with unread data as a reset, which Qt does not
// tell from a plain close. On Windows every close counts as a taken reply.
//
// Internal to the library: not exported, not installed.
class QtAcknowledgement : public QObject
{
    Q_OBJECT

public:
    // Takes ownership of the connection and writes the reply at once.
    QtAcknowledgement(QLocalSocket *connection, QObject *parent = nullptr);
    ~QtAcknowledgement() override;

    // False when the sender had closed before the reply could be written.
    bool sent() const { return m_sent; }

Q_SIGNALS:
    // The sender closed the connection after sent() was true; replyTaken
    // is false when it closed without reading the reply.
    void senderClosed(bool replyTaken);

private:
    // Through Qt's socket: every close counts as a taken reply. Writes the
    // reply unless it was already sent on the connection.
    void replyThroughConnection(QLocalSocket *connection, bool alreadySent);
    void readDescriptor();

    QLocalSocket *m_connection = nullptr;
    int m_descriptor = -1;
    QSocketNotifier *m_notifier = nullptr;
    bool m_sent = false;
    bool m_closed = false;
};

} // namespace QtLP_Private

#endif
