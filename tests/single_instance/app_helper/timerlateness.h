// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_TIMERLATENESS_H
#define QT_RAVLIN_TESTS_TIMERLATENESS_H

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>

#include <algorithm>

// A 10 ms timer on the event loop that records how late it fires: the worst
// lateness is the longest time the loop was kept from running.
class TimerLateness
{
public:
    static constexpr int interval = 10;

    TimerLateness()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(interval);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            const qint64 now = m_clock.elapsed();
            m_worst = std::max(m_worst, now - m_last - interval);
            m_last = now;
        });
    }

    void start()
    {
        m_clock.start();
        m_last = 0;
        m_worst = 0;
        m_timer.start();
    }

    // The worst lateness in ms since start() or the last call, including the
    // time since the last tick.
    qint64 takeWorst()
    {
        const qint64 worst = std::max(m_worst, m_clock.elapsed() - m_last - interval);
        m_worst = 0;
        return worst;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_worst = 0;
};

#endif
