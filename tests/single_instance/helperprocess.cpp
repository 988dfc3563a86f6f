// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "helperprocess.h"

// Hex keeps the id plain ASCII on the command line, so spaces or non-Latin letters in it survive.
QStringList HelperProcess::idArguments(const QString &appId)
{
    return { QStringLiteral("--id-hex"), QString::fromLatin1(appId.toUtf8().toHex()) };
}

bool HelperProcess::start(
    const QStringList &arguments, const QStringList &wrapper, const QProcessEnvironment &environment)
{
    QProcessEnvironment env = environment;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // An --auto run that finds a running instance exits without ever printing "ready", so no ready
    // line is named for it.
    const QByteArray ready = arguments.contains(QStringLiteral("--auto")) ? QByteArray() : QByteArrayLiteral("ready");
    return ScriptedProcess::start(QStringLiteral(SINGLE_INSTANCE_HELPER), arguments, ready, wrapper, env);
}
