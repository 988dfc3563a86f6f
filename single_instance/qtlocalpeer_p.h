// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QTLOCALPEER_P_H
#define QT_RAVLIN_GUI_QTLOCALPEER_P_H

#include "qtlockedfile_p.h"

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

class QLocalSocket;

namespace QtLP_Private {
class QtHeldTextBound;
class QtLocalListener;
class QtProofHandover;
}

// Finds out which process of an application runs first and carries text
// messages from later processes to it.
//
// From the application id the peer derives a local server name and a lock
// file. On Windows the lock file lies in the temporary directory; elsewhere
// the lock file and the server socket lie in the user's private directory
// (privatedirectory_unix.h), the same for every process of the user. The
// first process to take the exclusive lock on that file listens on the server
// name until it ends; every other process is secondary and may send
// messages, which the first process acknowledges and emits as
// messageReceived. A sender talks only to a server of its own user.
//
// When the peer cannot work (no safe private directory, a lock file that
// cannot be opened safely, a lock attempt that breaks) it says so in one
// warning and acts as an independent instance: isSecondaryInstance() returns
// false without listening and sendMessage() returns false.
//
// Protocol, one connection per message: the sender writes a 4-byte
// big-endian length and that many bytes of UTF-8 text; the receiver answers
// with the three bytes "ack".
//
// Internal to the library: not exported, not installed.
class QtLocalPeer : public QObject
{
    Q_OBJECT

public:
    // The longest message text, in UTF-8 bytes, that the receiving side
    // accepts. A longer announced length is refused before anything is
    // allocated, and the connection is dropped without a reply.
    static constexpr quint32 MaximumMessageLength = 64u * 1024u * 1024u;
    // The most that all messages not yet delivered may hold together, in
    // bytes: texts still arriving as UTF-8, complete ones as the UTF-16 they
    // are kept in. Beyond it the connection still reading that has waited
    // longest for its next byte is dropped as a failed reception, and a text
    // whose decoded form does not fit fails.
    static constexpr qint64 MaximumHeldText = 256 * 1024 * 1024;

    // Derives the names and opens the lock file; neither locks nor listens.
    // An empty id stands for the lower-case application file path.
    explicit QtLocalPeer(QObject *parent = nullptr, const QString &appId = QString());
    ~QtLocalPeer() override;

    // The id that an empty id stands for: the lower-case application file
    // path, found without an application object when there is none yet
    // (empty where the system cannot tell it that way).
    static QString defaultApplicationId();
    // The local server name of an id; derived tells that the id is the
    // default one, whose prefix is taken from the file name alone.
    static QString serverNameFor(const QString &appId, bool derived);
    // Hands the message, with the launch's proof from the environment, to
    // the running instance of appId (empty: the default id) before any
    // application object exists; true once "ack" arrived. False at once,
    // with nothing changed, when none answers (qtearlyhandover_p.h).
    static bool sendToRunningInstance(const QString &message, const QString &appId, int timeout);

    // True when another process holds the application's lock. Otherwise this
    // process becomes (or already was) the first instance and listens, or,
    // when the peer cannot work, is an independent instance.
    bool isSecondaryInstance();
    // Sends the message to the first instance and waits for its reply; true
    // only when "ack" arrived. Always false in the first instance, in an
    // independent one, and when the server belongs to another user.
    bool sendMessage(const QString &message, int timeout);
    QString applicationId() const;

    // The activation proof (qtactivationproof_p.h) that the next
    // acknowledged sendMessage() hands to the first instance, once.
    void setActivationProof(const QByteArray &proof);
    // Asked by sendMessage() once it knows that this process is a secondary
    // instance, so that the first instance never gives its launch's proof
    // away: a non-empty answer becomes the proof to send.
    void setActivationProofSource(QByteArray (*source)());
    // Asked before a connection tells whether another instance runs: the
    // proof that the source would give when that can be told without taking
    // it (true), so that it lies ready beside the connection. Without a
    // preview, or when it returns false, the lock is asked first.
    void setActivationProofPreview(bool (*preview)(QByteArray *));
    // In the first instance, while messageReceived is being emitted: the
    // proof that came with that message, or an empty array.
    QByteArray activationProof() const;

Q_SIGNALS:
    void messageReceived(const QString &message);

protected Q_SLOTS:
    void receiveConnection();

private:
    // The one warning of a peer that cannot work.
    void reportUnavailable(const QString &reason);
    void deliverCompletedMessages();
    // Connection first: true when a running instance of this user answers,
    // whose connection is then kept for the next message.
    bool runningInstanceAnswers();
    // Whether the connection kept from runningInstanceAnswers() can still
    // carry a message.
    bool answeredConnectionLasts();
    // The message written on a connected socket, the proof handed over
    // beside it; true when "ack" arrived.
    bool deliver(QLocalSocket &socket, QtLP_Private::QtProofHandover &handover, const QString &message, int timeout);

    QString m_app_id;
    QString m_server_name;
    QtLP_Private::QtLocalListener *m_server;
    // What the connections being read and the messages not yet delivered
    // hold together.
    QtLP_Private::QtHeldTextBound *m_held_text;
    QtLP_Private::QtLockedFile m_lock_file;
    // What the server listens on and senders connect to.
    QString m_server_address;
    // Why the peer cannot work; empty when it can.
    QString m_failure;
    bool m_failure_reported = false;
    // The proof that the next message of this process carries.
    QByteArray m_proof_to_send;
    QByteArray (*m_proof_source)() = nullptr;
    bool (*m_proof_preview)(QByteArray *) = nullptr;
    // The connection that told this process it is secondary, with the proof
    // that lies beside it, until a message uses it.
    std::unique_ptr<QtLP_Private::QtProofHandover> m_answered_handover;
    std::unique_ptr<QLocalSocket> m_answered;
    QElapsedTimer m_answered_age;
    // The proofs that came with connections still being read, by reader.
    QHash<const QObject *, QByteArray> m_incoming_proofs;
    // The proof of the message being emitted.
    QByteArray m_activation_proof;
};

#endif
