// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QTCONNECTIONREADER_P_H
#define QT_RAVLIN_GUI_QTCONNECTIONREADER_P_H

#include <QtCore/QByteArray>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QObject>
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
class QtConnectionReader : public QObject
{
    Q_OBJECT

public:
    // Takes ownership of the connection. Texts announced longer than
    // maximumLength are refused before anything is allocated.
    QtConnectionReader(QLocalSocket *connection, quint32 maximumLength, QObject *parent = nullptr);
    ~QtConnectionReader() override;

    // Still holds its connection: reading, or waiting for the sender to close.
    bool isServing() const;
    // Still waiting for the length or the text.
    bool isReading() const;
    // Stands for the last time a byte arrived (or the connect): a larger
    // value is more recent, across all readers.
    quint64 lastActivity() const { return m_lastActivity; }
    // Stands for the time the text completed: a smaller value is earlier,
    // across all readers. Meaningful once the text is complete.
    quint64 completionOrder() const { return m_completionOrder; }
    // The connection is deleted (finished() has been emitted).
    bool isFinished() const { return m_stage == Finished; }
    // The whole text arrived and takeMessage() has not been called yet.
    bool hasMessage() const { return m_hasMessage; }
    QString takeMessage();
    // Bytes of text received and not yet complete, in the reader and in the
    // connection's buffer.
    qint64 heldText() const;

    // Ends the connection at once: one still reading fails as if its bound
    // had run out; one waiting for the close stops waiting and keeps its
    // message.
    void endNow();

Q_SIGNALS:
    void finished();
    // More of the text arrived.
    void textGrew();

private:
    enum Stage { ReadingLength, ReadingText, AwaitingClose, Ending, Finished };

    void readAvailable();
    void readLength();
    void readText();
    void completeText();
    void senderClosed();
    void replyDone(bool replyTaken);
    void fail();
    void drop();
    void end();
    void deleteConnection();

    QLocalSocket *m_connection;
    // After the text: the reply and the watch for the close.
    QtAcknowledgement *m_acknowledgement = nullptr;
    const quint32 m_maximumLength;
    Stage m_stage = ReadingLength;
    QTimer m_timer;
    QDeadlineTimer m_textDeadline;
    quint32 m_remaining = 0;
    QByteArray m_text;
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
