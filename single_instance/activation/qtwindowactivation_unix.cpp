// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtwindowactivation_p.h"

#include "qtdesktopactivation_p.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QWidget>

#include <utility>

namespace QtLP_Private {

namespace {

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The platform Qt would choose for an application made now, as far as the
// environment tells: true for X11.
bool wouldRunOnX11()
{
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    if (!chosen.isEmpty())
        return chosen.startsWith("xcb");
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 prefers Wayland in a Wayland session.
    if (qgetenv("XDG_SESSION_TYPE") == "wayland" && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
#endif
    return true;
}

} // namespace

void recordLaunchStart()
{
    if (onX11())
        X11Activation::recordStart();
}

namespace {

// Once per process: a proof is good for one activation.
bool proofTaken = false;

} // namespace

bool previewLaunchProof(QByteArray *proof)
{
    proof->clear();
    if (proofTaken)
        return true;
    if (onX11()) {
        *proof = X11Activation::launchProof(false).toBytes();
        return true;
    }
    if (onWayland()) {
        // Without the launcher's token only the compositor can give one.
        QtActivationProof token;
        token.waylandToken = qgetenv("XDG_ACTIVATION_TOKEN");
        *proof = token.toBytes();
        return !proof->isEmpty();
    }
    return true;
}

QByteArray takeLaunchProof()
{
    if (std::exchange(proofTaken, true))
        return QByteArray();
    if (onX11())
        return X11Activation::launchProof().toBytes();
    if (onWayland())
        return WaylandActivation::launchProof().toBytes();
    return QByteArray();
}

QByteArray launchProofWithoutApplication()
{
    // Both: the running instance uses what fits its own window system.
    QtActivationProof proof = X11Activation::launchProofWithoutApplication(wouldRunOnX11());
    proof.waylandToken = qgetenv("XDG_ACTIVATION_TOKEN");
    qCDebug(lcActivation, "launch before the application: %s, %s",
        proof.startupId.isEmpty() ? (proof.userTime ? "the server time" : "no startup id") : "a startup id",
        proof.waylandToken.isEmpty() ? "no activation token" : "an activation token");
    return proof.toBytes();
}

void takeLaunchProofFromEnvironment()
{
    qunsetenv("DESKTOP_STARTUP_ID");
    qunsetenv("XDG_ACTIVATION_TOKEN");
}

void requestActivation(QWidget *window, const QByteArray &proof)
{
    if (onX11())
        X11Activation::activate(window, QtActivationProof::fromBytes(proof));
    else if (onWayland())
        WaylandActivation::activate(window, QtActivationProof::fromBytes(proof));
    else
        window->activateWindow();
}

} // namespace QtLP_Private
