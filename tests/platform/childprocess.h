// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_PLATFORM_CHILDPROCESS_H
#define QT_RAVLIN_TESTS_PLATFORM_CHILDPROCESS_H

#include "scriptedprocess.h"

#include <QtCore/QCoreApplication>

// A copy of the test program running in child mode (childcommands.h).
class ChildProcess : public ScriptedProcess
{
public:
    ChildProcess()
        : ScriptedProcess(ForwardErrors)
    {
    }

    // Starts the child (optionally through a wrapper program such as one
    // that changes the user) and waits for it to report ready.
    bool start(const QStringList &wrapper = QStringList(),
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        return ScriptedProcess::start(
            QCoreApplication::applicationFilePath(), { QStringLiteral("child") }, "ready", wrapper, environment);
    }
    // Asks the child to exit normally and waits until it is gone.
    bool exit() { return finish("exit"); }
};

#endif
