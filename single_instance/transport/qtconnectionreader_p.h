// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QTCONNECTIONREADER_P_H
#define QT_RAVLIN_GUI_QTCONNECTIONREADER_P_H

#include "qtheldtextbound_p.h"
#include "qttextbuffer_p.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QTimer>

class QLocalSocket;

namespace QtLP_Private {

class QtAcknowledgement;

// Reads one message from an incoming connection without ever blocking the
// event loop: the 4-byte big-endian length, then the text, then the "ack"
// reply and the wait for the sender to close. Each stage is bounded by a
// timer, so a silent, slow or vanished sender costs nothing but the
// connection until its bound runs out.
//
// Bounds: the length within 30 s of the connect; the whole text within 5 s
// plus 2 s for every started MiB of the announced length (and no gap of more
// than 2 s between pieces); after the reply, at most 2 s for the close.
//
// Memory follows what has arrived: the text grows with its bytes, never to
// the announced length ahead of them, and counts in the bound that all
// connections share (qtheldtextbound_p.h) until its message is taken, as
// UTF-8 while it arrives and as UTF-16 once decoded. A text completes only
// when its decoded form fits in that bound and the memory for it can be had;
// otherwise, as when memory runs out while it arrives, the connection fails
// and nothing else is touched.
//
// The message counts only when its sender can have read the reply: a sender
// that closed before the reply was written, or closed with it unread, gave
// up and reported failure, so its message is dropped with a warning.
//
// The reader owns the connection and deletes it once it is done, from the
// event loop rather than from inside one of the connection's own signals;
// then it emits finished(). A connection that fails leaves a warning and no
// message.
//
// Internal to the library: not exported, not installed.
class QtConnectionReader : public QObject, public QtHeldTextBound::Holder
{
    Q_OBJECT

public:
    // Takes ownership of the connection. Texts announced longer than
    // maximumLength are refused before anything is allocated. The text
    // counts in bound, when given, for the reader's life.
    QtConnectionReader(
        QLocalSocket *connection, quint32 maximumLength, QtHeldTextBound *bound = nullptr, QObject *parent = nullptr);
    ~QtConnectionReader() override;

    // Still holds its connection: reading, or waiting for the sender to close.
    bool isServing() const;
    // Still waiting for the length or the text.
    bool isReading() const override;
    // Stands for the last time a byte arrived (or the connect): a larger
    // value is more recent, across all readers.
    quint64 lastActivity() const override { return m_lastActivity; }
    // Stands for the time the text completed: a smaller value is earlier,
    // across all readers. Meaningful once the text is complete.
    quint64 completionOrder() const { return m_completionOrder; }
    // The connection is deleted (finished() has been emitted).
    bool isFinished() const { return m_stage == Finished; }
    // The whole text arrived and takeMessage() has not been called yet.
    bool hasMessage() const { return m_hasMessage; }
    QString takeMessage();
    // While reading: the bytes of text received, in the reader and in the
    // connection's buffer. Then the decoded message until it is taken, in
    // bytes.
    qint64 heldText() const override;

    // Ends the connection at once: one still reading fails as if its bound
    // had run out; one waiting for the close stops waiting and keeps its
    // message.
    void endNow() override;

Q_SIGNALS:
    void finished();

private:
    enum Stage { ReadingLength, ReadingText, AwaitingClose, Ending, Finished };

    void readAvailable();
    void readLength();
    void readText();
    void completeText();
    void senderClosed();
    void replyDone(bool replyTaken);
    // Why is said in the warning; empty for the connection's own error.
    void fail(const QString &why = QString());
    void drop();
    void end();
    void deleteConnection();

    QLocalSocket *m_connection;
    // After the text: the reply and the watch for the close.
    QtAcknowledgement *m_acknowledgement = nullptr;
    QPointer<QtHeldTextBound> m_bound;
    const quint32 m_maximumLength;
    Stage m_stage = ReadingLength;
    QTimer m_timer;
    QDeadlineTimer m_textDeadline;
    quint32 m_remaining = 0;
    QtTextBuffer m_text;
    QString m_message;
    bool m_hasMessage = false;
    // Whether any byte came; a sender that closes before the first one only
    // looked whether a running instance answers.
    bool m_receivedAny = false;
    quint64 m_lastActivity = 0;
    quint64 m_completionOrder = 0;
};

} // namespace QtLP_Private

#endif
