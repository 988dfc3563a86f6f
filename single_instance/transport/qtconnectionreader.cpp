// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtconnectionreader_p.h"

#include "qtacknowledgement_p.h"
#include "qtrendezvous_p.h"

#include <QtCore/QMessageLogger>
#include <QtCore/QtEndian>
#include <QtNetwork/QLocalSocket>

#include <utility>

namespace QtLP_Private {

namespace {

// Limits in milliseconds.
constexpr int lengthLimit = 30000;
constexpr qint64 textBaseLimit = 5000;
constexpr qint64 textLimitPerMiB = 2000;
constexpr qint64 textGapLimit = 2000;
constexpr int senderCloseLimit = 2000;

constexpr quint32 mebibyte = 1024u * 1024u;
// What one connection may hold unread; the rest waits in the system.
constexpr qint64 readBufferLimit = mebibyte;
// Beyond the decoded text itself, what decoding may take: Qt's header of
// the string and the allocator's own.
constexpr qint64 decodingReserve = 64 * 1024;

// One clock for all readers, so that activity and completion can be
// compared between connections.
quint64 sequence = 0;

qint64 textLimit(quint32 length)
{
    return textBaseLimit + textLimitPerMiB * qint64((quint64(length) + mebibyte - 1) / mebibyte);
}

} // namespace

QtConnectionReader::QtConnectionReader(
    QLocalSocket *connection, quint32 maximumLength, QtHeldTextBound *bound, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
    , m_bound(bound)
    , m_maximumLength(maximumLength)
    , m_lastActivity(++sequence)
{
    if (bound)
        bound->add(this);
    connection->setParent(this);
    connection->setReadBufferSize(readBufferLimit);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &QtConnectionReader::endNow);
    connect(connection, &QLocalSocket::readyRead, this, &QtConnectionReader::readAvailable);
    connect(connection, &QLocalSocket::disconnected, this, &QtConnectionReader::senderClosed);
    m_timer.start(lengthLimit);
    // The sender may have written (or hung up) before we took the connection;
    // what it wrote may already complete the message and end the connection.
    takeWhatArrived(*connection);
    if (!m_connection)
        return;
    readAvailable();
    if (isReading() && connection->state() == QLocalSocket::UnconnectedState)
        senderClosed();
}

QtConnectionReader::~QtConnectionReader()
{
    if (m_bound)
        m_bound->remove(this);
    // Closing the connection emits its signals; none of them may reach us now.
    if (m_connection)
        m_connection->disconnect(this);
    delete m_connection;
}

bool QtConnectionReader::isServing() const
{
    return m_stage == ReadingLength || m_stage == ReadingText || m_stage == AwaitingClose;
}

bool QtConnectionReader::isReading() const
{
    return m_stage == ReadingLength || m_stage == ReadingText;
}

qint64 QtConnectionReader::heldText() const
{
    if (m_hasMessage)
        return qint64(m_message.size()) * qint64(sizeof(QChar));
    if (!isReading())
        return 0;
    return m_text.size() + (m_connection ? qMax<qint64>(m_connection->bytesAvailable(), 0) : 0);
}

QString QtConnectionReader::takeMessage()
{
    m_hasMessage = false;
    return std::move(m_message);
}

void QtConnectionReader::endNow()
{
    if (isReading())
        fail();
    else if (m_stage == AwaitingClose)
        end();
}

void QtConnectionReader::readAvailable()
{
    if (m_connection->bytesAvailable() <= 0)
        return;
    m_lastActivity = ++sequence;
    m_receivedAny = true;
    if (m_stage == ReadingLength)
        readLength();
    if (m_stage == ReadingText)
        readText();
}

void QtConnectionReader::readLength()
{
    if (m_connection->bytesAvailable() < qint64(sizeof(quint32)))
        return;
    uchar bytes[sizeof(quint32)];
    if (m_connection->read(reinterpret_cast<char *>(bytes), sizeof bytes) != qint64(sizeof bytes)) {
        fail();
        return;
    }
    m_remaining = qFromBigEndian<quint32>(bytes);
    if (m_remaining > m_maximumLength) {
        fail();
        return;
    }
    m_stage = ReadingText;
    // One deadline for the whole text: a trickle of bytes does not extend it.
    m_textDeadline = QDeadlineTimer(textLimit(m_remaining));
    if (m_remaining == 0)
        completeText();
}

void QtConnectionReader::readText()
{
    bool grew = false;
    while (m_remaining > 0 && m_connection->bytesAvailable() > 0) {
        const qint64 chunk = qMin(qint64(m_remaining), m_connection->bytesAvailable());
        char *room = m_text.roomFor(chunk, m_text.size() + m_remaining);
        if (!room) {
            fail(QStringLiteral("no memory for the text"));
            return;
        }
        const qint64 got = m_connection->read(room, chunk);
        if (got < 0) {
            fail();
            return;
        }
        m_text.added(got);
        m_remaining -= quint32(got);
        grew = grew || got > 0;
    }
    // What all connections hold may have passed the bound: the ones idle
    // longest give way, which may be this one.
    if (grew && m_bound)
        m_bound->makeRoom();
    if (m_stage != ReadingText)
        return; // made to give way
    if (m_remaining == 0) {
        completeText();
        return;
    }
    const qint64 left = m_textDeadline.remainingTime();
    if (left <= 0) {
        fail();
        return;
    }
    m_timer.start(int(qMin(left, textGapLimit)));
}

void QtConnectionReader::completeText()
{
    // Decoded, the text takes up to two bytes for each of its bytes, and
    // both forms live while it is being decoded: the decoded one has to fit
    // in the bound once the bytes are gone, and its memory has to be there
    // for Qt to take.
    const qint64 bytes = m_text.size();
    const qint64 decoded = bytes * qint64(sizeof(QChar));
    if (m_bound && !m_bound->makeRoom(decoded - bytes, this)) {
        fail(QStringLiteral("the messages waiting to be delivered hold too much text"));
        return;
    }
    if (!memoryAvailable(decoded + decodingReserve)) {
        fail(QStringLiteral("no memory to decode the text"));
        return;
    }
    // With its byte count, so that NUL characters stay part of the text.
    m_message = QString::fromUtf8(m_text.data(), int(bytes));
    m_text.clear();
    m_hasMessage = true;
    m_completionOrder = ++sequence;
    m_stage = AwaitingClose;
    // A sender that already hung up gets no reply: it has given up.
    if (m_connection->state() != QLocalSocket::ConnectedState) {
        drop();
        return;
    }
    m_connection->disconnect(this);
    QLocalSocket *connection = m_connection;
    m_connection = nullptr;
    m_acknowledgement = new QtAcknowledgement(connection, this);
    if (!m_acknowledgement->sent()) {
        drop();
        return;
    }
    connect(m_acknowledgement, &QtAcknowledgement::senderClosed, this, &QtConnectionReader::replyDone);
    m_timer.start(senderCloseLimit);
}

void QtConnectionReader::replyDone(bool replyTaken)
{
    if (m_stage != AwaitingClose)
        return;
    if (replyTaken)
        end();
    else
        drop();
}

// A complete message whose sender gave up before it could read the reply:
// that sender reported failure, so the message does not count.
void QtConnectionReader::drop()
{
    QMessageLogger().warning("QtLocalPeer: Message dropped, its sender gave up before the reply");
    m_message = QString();
    m_hasMessage = false;
    end();
}

void QtConnectionReader::senderClosed()
{
    // What arrived before the close still counts.
    if (isReading())
        readAvailable();
    // A later launch that asked whether an instance runs and then sent
    // nothing: no message, and nothing failed.
    if (m_stage == ReadingLength && !m_receivedAny)
        end();
    else if (isReading())
        fail();
    else if (m_stage == AwaitingClose)
        end();
}

// The one ending of a failed reception: a warning, the connection deleted,
// nothing emitted.
void QtConnectionReader::fail(const QString &why)
{
    const QString cause = !why.isEmpty() || !m_connection ? why : m_connection->errorString();
    QMessageLogger().warning() << "QtLocalPeer: Message reception failed" << cause;
    m_text.clear();
    end();
}

void QtConnectionReader::end()
{
    m_stage = Ending;
    m_timer.stop();
    if (m_connection)
        m_connection->disconnect(this);
    if (m_acknowledgement)
        m_acknowledgement->disconnect(this);
    // Not from inside one of the connection's own signals.
    QTimer::singleShot(0, this, &QtConnectionReader::deleteConnection);
}

void QtConnectionReader::deleteConnection()
{
    delete m_connection;
    m_connection = nullptr;
    delete m_acknowledgement;
    m_acknowledgement = nullptr;
    m_stage = Finished;
    Q_EMIT finished();
}

} // namespace QtLP_Private
