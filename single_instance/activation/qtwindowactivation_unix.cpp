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

} // namespace

void recordLaunchStart()
{
    if (onX11())
        X11Activation::recordStart();
}

QByteArray takeLaunchProof()
{
    // Once per process: a proof is good for one activation.
    static bool taken = false;
    if (std::exchange(taken, true))
        return QByteArray();
    if (onX11())
        return X11Activation::launchProof().toBytes();
    if (onWayland())
        return WaylandActivation::launchProof().toBytes();
    return QByteArray();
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
