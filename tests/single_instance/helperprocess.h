// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_HELPERPROCESS_H
#define QT_RAVLIN_TESTS_HELPERPROCESS_H

#include "scriptedprocess.h"

// One run of the single-instance helper program; its standard error is
// collected for the tests to read.
class HelperProcess : public ScriptedProcess
{
public:
    // Arguments for the helper's constructor choice.
    static QStringList idArguments(const QString &appId);

    // Starts the helper (optionally through a wrapper command such as
    // setpriv) on the offscreen platform and waits for its "ready" line
    // unless it was started with --auto. False when it does not start.
    bool start(const QStringList &arguments, const QStringList &wrapper = QStringList(),
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
};

#endif
