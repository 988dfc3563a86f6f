// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "testrun.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

namespace TestRun {

int exec(QObject *testObject, int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // A run that chooses its own log, or one that only lists functions,
    // goes through unchanged.
    for (const QString &argument : qAsConst(arguments).mid(1)) {
        if (argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-v1")
            && argument != QLatin1String("-v2") && argument != QLatin1String("-vs"))
            return QTest::qExec(testObject, arguments);
    }
    // Beside the usual log on standard output, a second one in a file tells
    // which functions passed and skipped.
    QTemporaryDir dir;
    if (!dir.isValid())
        return QTest::qExec(testObject, arguments);
    const QString logFile = dir.filePath(QStringLiteral("log.txt"));
    arguments.insert(1, QStringLiteral("-o"));
    arguments.insert(2, QStringLiteral("-,txt"));
    arguments.insert(3, QStringLiteral("-o"));
    arguments.insert(4, logFile + QStringLiteral(",txt"));
    const int failures = QTest::qExec(testObject, arguments);
    if (failures != 0)
        return failures;
    QFile file(logFile);
    if (!file.open(QIODevice::ReadOnly))
        return failures;
    const QString log = QString::fromUtf8(file.readAll());
    const QRegularExpression passed(
        QStringLiteral("^PASS   : [^:]+::(?!initTestCase\\(|cleanupTestCase\\()"), QRegularExpression::MultilineOption);
    const QRegularExpression skipped(QStringLiteral("^SKIP   : "), QRegularExpression::MultilineOption);
    const QRegularExpression failed(QStringLiteral("^(FAIL!  |XPASS  ): "), QRegularExpression::MultilineOption);
    if (log.contains(skipped) && !log.contains(passed) && !log.contains(failed))
        return AllSkipped;
    return failures;
}

} // namespace TestRun
