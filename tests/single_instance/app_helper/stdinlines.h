// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_STDINLINES_H
#define QT_RAVLIN_TESTS_STDINLINES_H

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QObject>

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Standard input, line by line, for a helper process driven by a test. A
// thread of its own does the blocking reads, so the event loop never waits
// on input and the same code builds on every platform; each line, and the
// end of input, is handed to the target's thread through its event loop.
class StdinLines
{
public:
    StdinLines(QObject *target, std::function<void(const QByteArray &)> onLine, std::function<void()> onEnd)
        : m_state(std::make_shared<State>())
    {
        m_state->target = target;
        std::thread([state = m_state, onLine, onEnd] {
            QFile input;
            // Unbuffered: a line is handed on as soon as it is complete.
            if (input.open(0, QIODevice::ReadOnly | QIODevice::Unbuffered)) {
                for (;;) {
                    QByteArray line = input.readLine();
                    if (line.isEmpty())
                        break;
                    if (line.endsWith('\n'))
                        line.chop(1);
                    if (line.endsWith('\r'))
                        line.chop(1);
                    state->post([onLine, line] { onLine(line); });
                }
            }
            state->post(onEnd);
        }).detach();
    }

    // Nothing is handed on after this; the reading thread ends with the process.
    ~StdinLines()
    {
        std::lock_guard<std::mutex> guard(m_state->mutex);
        m_state->target = nullptr;
    }

    StdinLines(const StdinLines &) = delete;
    StdinLines &operator=(const StdinLines &) = delete;

private:
    struct State
    {
        std::mutex mutex;
        QObject *target = nullptr;

        void post(const std::function<void()> &call)
        {
            std::lock_guard<std::mutex> guard(mutex);
            if (target)
                QMetaObject::invokeMethod(target, call, Qt::QueuedConnection);
        }
    };

    std::shared_ptr<State> m_state;
};

#endif
