// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// Linked into each example when the tests run it: the event loop ends as
// soon as it starts, after the windows are made and shown.
#include <QCoreApplication>
#include <QTimer>

static void quitAtOnce()
{
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}
Q_COREAPP_STARTUP_FUNCTION(quitAtOnce)
