// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtheldtextbound_p.h"

namespace QtLP_Private {

QtHeldTextBound::QtHeldTextBound(qint64 limit, QObject *parent)
    : QObject(parent)
    , m_limit(limit)
{
}

QtHeldTextBound::~QtHeldTextBound() = default;

qint64 QtHeldTextBound::held() const
{
    qint64 total = 0;
    for (const Holder *holder : m_holders)
        total += holder->heldText();
    return total;
}

void QtHeldTextBound::add(Holder *holder)
{
    m_holders.append(holder);
}

void QtHeldTextBound::remove(Holder *holder)
{
    m_holders.removeAll(holder);
}

bool QtHeldTextBound::makeRoom(qint64 extra, const Holder *keep)
{
    // Nobody is ended in vain: when ending every holder that may be ended
    // would still leave too much, none is.
    qint64 kept = extra;
    for (const Holder *holder : m_holders) {
        if (holder == keep || !holder->isReading())
            kept += holder->heldText();
    }
    if (kept > m_limit)
        return false;
    for (;;) {
        qint64 total = extra;
        Holder *idlest = nullptr;
        for (Holder *holder : m_holders) {
            total += holder->heldText();
            if (holder == keep || !holder->isReading() || holder->heldText() == 0)
                continue;
            if (!idlest || holder->lastActivity() < idlest->lastActivity())
                idlest = holder;
        }
        if (total <= m_limit)
            return true;
        if (!idlest)
            return false;
        // A failed reception lets go of its text at once (and no longer
        // counts as reading), so the loop ends.
        idlest->endNow();
    }
}

} // namespace QtLP_Private
