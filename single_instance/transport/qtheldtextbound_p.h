// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QTHELDTEXTBOUND_P_H
#define QT_RAVLIN_GUI_QTHELDTEXTBOUND_P_H

#include <QtCore/QList>
#include <QtCore/QObject>

namespace QtLP_Private {

// The one bound on the text that all connections of a server hold together:
// texts still arriving (with what waits in their connections' buffers) and
// messages that are complete but not yet delivered, each at the size it is
// kept in, so that a decoded message counts two bytes a character.
//
// Beyond the bound, the holders still reading that have gone longest without
// a byte are ended as failed receptions. Complete messages are never ended
// here: their senders may have had the reply already. A text completes only
// when its decoded form fits, so they never hold more than the bound on
// their own.
//
// Internal to the library: not exported, not installed.
class QtHeldTextBound : public QObject
{
    Q_OBJECT

public:
    // What a connection tells the bound about itself.
    class Holder
    {
    public:
        // Bytes held now, as they are kept.
        virtual qint64 heldText() const = 0;
        // Still receiving its text, and so may be ended to make room.
        virtual bool isReading() const = 0;
        // A larger value means a more recent byte, across all holders.
        virtual quint64 lastActivity() const = 0;
        // Ends the reception as failed.
        virtual void endNow() = 0;

    protected:
        ~Holder() = default;
    };

    explicit QtHeldTextBound(qint64 limit, QObject *parent = nullptr);
    ~QtHeldTextBound() override;

    qint64 limit() const { return m_limit; }
    // What all holders hold together.
    qint64 held() const;

    // A holder is counted from add() until remove().
    void add(Holder *holder);
    void remove(Holder *holder);

    // Ends the holders still reading that have gone longest without a byte,
    // until what all hold and extra more bytes fit within the limit; keep is
    // never ended. False when they cannot be made to fit.
    bool makeRoom(qint64 extra = 0, const Holder *keep = nullptr);

private:
    const qint64 m_limit;
    QList<Holder *> m_holders;
};

} // namespace QtLP_Private

#endif
