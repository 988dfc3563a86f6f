// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtacknowledgement_p.h"

#include <QtNetwork/QLocalSocket>

namespace QtLP_Private {

QtAcknowledgement::QtAcknowledgement(QLocalSocket *connection, QObject *parent)
    : QObject(parent)
{
    // A pipe does not tell whether the reply was read before the close.
    replyThroughConnection(connection, false);
}

QtAcknowledgement::~QtAcknowledgement()
{
    if (m_connection)
        m_connection->disconnect(this);
}

void QtAcknowledgement::readDescriptor() { }

} // namespace QtLP_Private
