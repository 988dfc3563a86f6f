// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtdesktopactivation_p.h"

#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtGui/qpa/qplatformnativeinterface.h>
#include <QtWidgets/QWidget>

namespace QtLP_Private {

namespace X11Activation {

namespace {

const char startupIdVariable[] = "DESKTOP_STARTUP_ID";

// The server time this process took at its start; 0 when none.
quint32 launchTime = 0;

using TimeSetter = void (*)(QScreen *, quint32);

TimeSetter timeSetter(QPlatformNativeInterface *native, const char *name)
{
    // Through the one function pointer type that converts to every other.
    using AnyFunction = void (*)();
    return reinterpret_cast<TimeSetter>(reinterpret_cast<AnyFunction>(native->nativeResourceFunctionForScreen(name)));
}

// Qt's X11 platform takes the startup id out of the environment as it
// connects; the environment the process was started with still has it.
QByteArray initialEnvironmentValue(const QByteArray &name)
{
    QFile environment(QStringLiteral("/proc/self/environ"));
    if (!environment.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray prefix = name + '=';
    const QList<QByteArray> entries = environment.readAll().split('\0');
    for (const QByteArray &entry : entries) {
        if (entry.startsWith(prefix))
            return entry.mid(prefix.size());
    }
    return QByteArray();
}

// A startup id ends in "_TIME" and the server time of the user's action.
quint32 startupIdTime(const QByteArray &startupId)
{
    const int at = startupId.lastIndexOf("_TIME");
    if (at < 0)
        return 0;
    bool ok = false;
    const quint32 time = startupId.mid(at + 5).toUInt(&ok);
    return ok ? time : 0;
}

} // namespace

void recordStart()
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!native || !screen)
        return;
    launchTime = quint32(quintptr(native->nativeResourceForScreen("gettimestamp", screen)));
}

QtActivationProof launchProof(bool take)
{
    QtActivationProof proof;
    proof.startupId = qgetenv(startupIdVariable);
    if (proof.startupId.isEmpty())
        proof.startupId = initialEnvironmentValue(startupIdVariable);
    if (take)
        qunsetenv(startupIdVariable);
    proof.userTime = startupIdTime(proof.startupId);
    if (proof.userTime == 0)
        proof.userTime = launchTime;
    qCDebug(lcActivation, "X11 launch: %s, %s", proof.startupId.isEmpty() ? "no startup id" : "a startup id",
        proof.userTime ? "with a user time" : "no server time");
    return proof;
}

QtActivationProof launchProofWithoutApplication(bool askServer)
{
    QtActivationProof proof;
    proof.startupId = qgetenv(startupIdVariable);
    proof.userTime = startupIdTime(proof.startupId);
    if (proof.startupId.isEmpty() && askServer)
        proof.userTime = serverTimeOfOwnConnection();
    return proof;
}

void activate(QWidget *window, const QtActivationProof &proof)
{
    QWindow *handle = window->windowHandle();
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    if (proof.userTime != 0 && handle && native) {
        // Qt's activation request carries its connection's time, which only
        // ever moves forward: a launch's later time makes the request as
        // recent as the user's action. The window's user time follows.
        QScreen *screen = handle->screen();
        const TimeSetter setAppTime = timeSetter(native, "setapptime");
        const TimeSetter setAppUserTime = timeSetter(native, "setappusertime");
        if (setAppTime && setAppUserTime && screen) {
            setAppTime(screen, proof.userTime);
            setAppUserTime(screen, proof.userTime);
            qCDebug(lcActivation, "X11: activation requested with the launch's user time");
        } else {
            qCDebug(lcActivation, "X11: Qt's platform takes no time; activation requested with Qt's own");
        }
    } else {
        qCDebug(lcActivation, "X11: activation requested without a proof");
    }
    window->activateWindow();
    if (!proof.startupId.isEmpty() && handle) {
        const bool ended = endStartupNotification(handle, proof.startupId);
        qCDebug(lcActivation, "X11: startup notification %s", ended ? "ended" : "not ended (no xcb in this build)");
    }
}

} // namespace X11Activation

} // namespace QtLP_Private
