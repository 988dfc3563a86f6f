// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_WARNINGCOLLECTOR_H
#define QT_RAVLIN_TESTS_WARNINGCOLLECTOR_H

#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

#include <functional>

// Catches every warning of this process while it lives, so that a test can
// check the exact texts and that nothing else was logged. Other messages
// pass on unchanged. Collectors nest: the innermost one catches.
class WarningCollector
{
public:
    WarningCollector();
    ~WarningCollector();
    WarningCollector(const WarningCollector &) = delete;
    WarningCollector &operator=(const WarningCollector &) = delete;

    // The warnings so far, in order; the collector starts empty again.
    QStringList take();

    QStringList warnings;
    // Called with each warning as it comes, e.g. to put it into a signal log.
    std::function<void(const QString &)> onWarning;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QtMessageHandler m_previous;
    WarningCollector *m_outer;
};

#endif
