// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtlocalpeer_p.h"

#include "qtconnectionreader_p.h"
#include "qtearlyhandover_p.h"
#include "qtheldtextbound_p.h"
#include "qtlocallistener_p.h"
#include "qtproofhandover_p.h"
#include "qtrendezvous_p.h"
#include "qtsessionlookup_p.h"
#include "qtwindowactivation_p.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QDataStream>
#include <QtCore/QMessageLogger>
#include <QtNetwork/QLocalSocket>

#include <utility>

namespace {

using QtLP_Private::QtConnectionReader;

// Found at the first construction and kept for later peers; a failed
// look-up is tried again by the next construction.
QtLP_Private::ProcessIdToSessionIdFunction processIdToSessionId = nullptr;

const char acknowledgement[] = "ack";
constexpr int acknowledgementSize = 3;

// Connections read at the same time; a newer one makes an older one give way.
constexpr int maximumConnections = 64;

constexpr DWORD connectRetryPause = 250;

// How long a connection that answered is kept for a message: well within the
// running instance's patience with a connection that sends nothing (30 s).
constexpr qint64 answeredConnectionLife = 10000;

QString asciiLettersOnly(const QString &text)
{
    QString letters;
    letters.reserve(text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'))
            letters.append(c);
    }
    return letters;
}

QList<QtConnectionReader *> readersOf(const QtLocalPeer *peer)
{
    return peer->findChildren<QtConnectionReader *>(QString(), Qt::FindDirectChildrenOnly);
}

// At the limit, the connection that has gone longest without a byte gives way
// (and fails); when every connection already has its text, the oldest of them
// stops waiting for its sender's close.
void makeRoomForAnotherConnection(const QtLocalPeer *peer)
{
    int serving = 0;
    QtConnectionReader *idlest = nullptr;
    QtConnectionReader *oldestAnswered = nullptr;
    for (QtConnectionReader *reader : readersOf(peer)) {
        if (!reader->isServing())
            continue;
        ++serving;
        if (reader->isReading()) {
            if (!idlest || reader->lastActivity() < idlest->lastActivity())
                idlest = reader;
        } else if (!oldestAnswered || reader->completionOrder() < oldestAnswered->completionOrder()) {
            oldestAnswered = reader;
        }
    }
    if (serving >= maximumConnections)
        (idlest ? idlest : oldestAnswered)->endNow();
}

// Messages go out in the order their texts completed, each once its
// connection is deleted; a later one waits for an earlier one's close.
QtConnectionReader *nextDeliverable(const QtLocalPeer *peer)
{
    QtConnectionReader *next = nullptr;
    for (QtConnectionReader *reader : readersOf(peer)) {
        if (reader->hasMessage() && (!next || reader->completionOrder() < next->completionOrder()))
            next = reader;
    }
    return next && next->isFinished() ? next : nullptr;
}

} // namespace

QString QtLocalPeer::defaultApplicationId()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath().toLower();
    return QtLP_Private::executableFilePath().toLower();
}

QString QtLocalPeer::serverNameFor(const QString &appId, bool derived)
{
    const QString prefix = asciiLettersOnly(derived ? appId.section(QLatin1Char('/'), -1, -1) : appId).left(6);
    const QByteArray idBytes = appId.toUtf8();
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const quint16 checksum = qChecksum(idBytes);
#else
    const quint16 checksum = qChecksum(idBytes.constData(), uint(idBytes.size()));
#endif
    QString name = QLatin1String("qtsingleapp-") + prefix + QLatin1Char('-') + QString::number(checksum, 16);

    if (!processIdToSessionId)
        processIdToSessionId = QtLP_Private::lookUpProcessIdToSessionId();
    if (processIdToSessionId) {
        DWORD sessionId = 0;
        processIdToSessionId(GetCurrentProcessId(), &sessionId);
        name += QLatin1Char('-') + QString::number(sessionId, 16);
    }
    return name;
}

bool QtLocalPeer::sendToRunningInstance(const QString &message, const QString &appId, int timeout)
{
    const QString id = appId.isEmpty() ? defaultApplicationId() : appId;
    if (id.isEmpty())
        return false;
    // Where no private directory is safe there is nobody to meet; the
    // ordinary launch that follows says why.
    QString problem;
    const QString directory = QtLP_Private::rendezvousDirectory(&problem);
    if (directory.isEmpty())
        return false;
    const QString serverName = serverNameFor(id, appId.isEmpty());
    const bool sent = QtLP_Private::sendEarly(serverName, QtLP_Private::serverAddress(directory, serverName),
        message.toUtf8(), &QtLP_Private::launchProofWithoutApplication, timeout);
    if (sent)
        QtLP_Private::takeLaunchProofFromEnvironment();
    return sent;
}

QtLocalPeer::QtLocalPeer(QObject *parent, const QString &appId)
    : QObject(parent)
    , m_app_id(appId.isEmpty() ? defaultApplicationId() : appId)
{
    m_server_name = serverNameFor(m_app_id, appId.isEmpty());

    m_server = new QtLP_Private::QtLocalListener(this);
    m_held_text = new QtLP_Private::QtHeldTextBound(MaximumHeldText, this);

    // The lock file is opened (made) here; it is locked only when no running
    // instance answers.
    const QString directory = QtLP_Private::rendezvousDirectory(&m_failure);
    if (directory.isEmpty())
        return;
    m_server_address = QtLP_Private::serverAddress(directory, m_server_name);
    QtLP_Private::openLockFile(m_lock_file, directory, m_server_name + QLatin1String("-lockfile"), &m_failure);
}

QtLocalPeer::~QtLocalPeer()
{
    // Stop listening while the lock is still held: on some systems closing a
    // server removes its name, which must not hit the server of a process
    // that takes the lock after us.
    m_server->close();
}

bool QtLocalPeer::isSecondaryInstance()
{
    if (m_lock_file.hasLock())
        return false;
    if (!m_failure.isEmpty()) {
        reportUnavailable(m_failure);
        return false;
    }
    if (answeredConnectionLasts() || runningInstanceAnswers())
        return true;

    if (!m_lock_file.lock(QtLP_Private::QtLockedFile::ExclusiveLock, false)) {
        if (QtLP_Private::lockHeldElsewhere(m_lock_file))
            return true;
        reportUnavailable(QLatin1String("cannot take the lock on ") + m_lock_file.lockPath());
        return false;
    }

    // Holding the lock, any server under our name is a leftover of a process
    // that died without closing it; listen replaces it.
    if (!m_server->listen(m_server_name)) {
        QMessageLogger().warning(
            "QtSingleCoreApplication: listen on local socket failed, %s", qPrintable(m_server->errorString()));
    }
    connect(m_server, &QtLP_Private::QtLocalListener::newConnection, this, &QtLocalPeer::receiveConnection);
    QtLP_Private::sweepStaleProofs();
    return false;
}

void QtLocalPeer::reportUnavailable(const QString &reason)
{
    if (m_failure_reported)
        return;
    m_failure_reported = true;
    QMessageLogger().warning("QtLocalPeer: single instance unavailable, %s; this process runs as an independent "
                             "instance and neither sends nor receives messages",
        qUtf8Printable(reason));
}

bool QtLocalPeer::runningInstanceAnswers()
{
    if (!QtLP_Private::answeringServerIsProof())
        return false;
    // The proof must lie ready before the connection is made, where the
    // running instance looks for it as it takes the connection.
    QByteArray proof = m_proof_to_send;
    if (m_proof_source) {
        QByteArray preview;
        if (!m_proof_preview || !m_proof_preview(&preview))
            return false;
        if (!preview.isEmpty())
            proof = preview;
    }
    auto handover = std::make_unique<QtLP_Private::QtProofHandover>(proof);
    auto socket = std::make_unique<QLocalSocket>();
    // A full backlog is no answer: the lock decides then.
    QString problem;
    const QtLP_Private::QtProofHandover &tie = *handover;
    if (!QtLP_Private::connectToServer(*socket, m_server_name, 0, [&tie](qintptr fd) { tie.prepareSocket(fd); })
        || !QtLP_Private::serverIsOurs(*socket, &problem))
        return false;
    // Secondary: the launch's proof is now this process's to hand over.
    if (m_proof_source) {
        const QByteArray taken = m_proof_source();
        if (!taken.isEmpty())
            m_proof_to_send = taken;
    }
    m_answered_handover = std::move(handover);
    m_answered = std::move(socket);
    m_answered_age.start();
    return true;
}

bool QtLocalPeer::answeredConnectionLasts()
{
    if (!m_answered)
        return false;
    // The running instance writes nothing before a message: anything to
    // read is its close.
    const bool lasts = m_answered_age.elapsed() < answeredConnectionLife
        && m_answered->state() == QLocalSocket::ConnectedState && m_answered->bytesAvailable() == 0
        && !m_answered->waitForReadyRead(0) && m_answered->state() == QLocalSocket::ConnectedState;
    if (!lasts) {
        m_answered.reset();
        m_answered_handover.reset();
    }
    return lasts;
}

bool QtLocalPeer::sendMessage(const QString &message, int timeout)
{
    if (!isSecondaryInstance())
        return false;
    if (m_answered) {
        const std::unique_ptr<QLocalSocket> socket = std::move(m_answered);
        const std::unique_ptr<QtLP_Private::QtProofHandover> handover = std::move(m_answered_handover);
        return deliver(*socket, *handover, message, timeout);
    }
    if (m_proof_source) {
        const QByteArray proof = m_proof_source();
        if (!proof.isEmpty())
            m_proof_to_send = proof;
    }

    // Made before the connection, so that it is there when the first
    // instance takes the connection, which names it.
    QtLP_Private::QtProofHandover handover(m_proof_to_send);
    QLocalSocket socket;
    bool connected = false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        connected = QtLP_Private::connectToServer(
            socket, m_server_name, timeout / 2, [&handover](qintptr fd) { handover.prepareSocket(fd); });
        if (connected || attempt == 1)
            break;
        Sleep(connectRetryPause);
    }
    if (!connected)
        return false;

    // Nothing of the message goes to a server that another user put there.
    QString problem;
    if (!QtLP_Private::serverIsOurs(socket, &problem)) {
        QMessageLogger().warning("QtLocalPeer::sendMessage(): message not sent to %s, %s",
            qUtf8Printable(m_server_address), qUtf8Printable(problem));
        return false;
    }

    return deliver(socket, handover, message, timeout);
}

bool QtLocalPeer::deliver(
    QLocalSocket &socket, QtLP_Private::QtProofHandover &handover, const QString &message, int timeout)
{
    handover.connected(socket);
    const QByteArray text = message.toUtf8();
    QDataStream stream(&socket);
    stream.writeBytes(text.constData(), uint(text.size()));
    const bool written = socket.waitForBytesWritten(timeout);
    const bool replied = socket.waitForReadyRead(timeout);
    // Left unread when it came too late, so that the running instance sees
    // that this sender gave up and drops the message.
    const bool acknowledged = replied && socket.read(acknowledgementSize) == acknowledgement;
    if (written && replied && acknowledged)
        m_proof_to_send.clear();
    return written && replied && acknowledged;
}

QString QtLocalPeer::applicationId() const
{
    return m_app_id;
}

void QtLocalPeer::setActivationProof(const QByteArray &proof)
{
    m_proof_to_send = proof;
}

void QtLocalPeer::setActivationProofSource(QByteArray (*source)())
{
    m_proof_source = source;
}

void QtLocalPeer::setActivationProofPreview(bool (*preview)(QByteArray *))
{
    m_proof_preview = preview;
}

QByteArray QtLocalPeer::activationProof() const
{
    return m_activation_proof;
}

void QtLocalPeer::receiveConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        makeRoomForAnotherConnection(this);
        const QByteArray proof = QtLP_Private::collectProof(*socket);
        auto *reader = new QtConnectionReader(socket, MaximumMessageLength, m_held_text, this);
        if (!proof.isEmpty())
            m_incoming_proofs.insert(reader, proof);
        connect(reader, &QtConnectionReader::finished, this, [this, reader] {
            if (!reader->hasMessage()) {
                m_incoming_proofs.remove(reader);
                reader->deleteLater();
            }
            deliverCompletedMessages();
        });
    }
}

void QtLocalPeer::deliverCompletedMessages()
{
    while (QtConnectionReader *next = nextDeliverable(this)) {
        const QString message = next->takeMessage();
        // A message delivered from inside a receiver's own event loop has a
        // proof of its own; the outer one gets its proof back afterwards.
        const QByteArray outer = std::exchange(m_activation_proof, m_incoming_proofs.take(next));
        next->deleteLater();
        Q_EMIT messageReceived(message);
        m_activation_proof = outer;
    }
}
