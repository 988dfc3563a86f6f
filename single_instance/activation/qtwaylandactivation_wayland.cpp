// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtdesktopactivation_p.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

namespace QtLP_Private {

namespace WaylandActivation {

namespace {

const char tokenVariable[] = "XDG_ACTIVATION_TOKEN";

} // namespace

QtActivationProof launchProof()
{
    QtActivationProof proof;
    proof.waylandToken = qgetenv(tokenVariable);
    qunsetenv(tokenVariable);
    if (!proof.waylandToken.isEmpty()) {
        qCDebug(lcActivation, "Wayland launch: the launcher's token");
        return proof;
    }
    proof.waylandToken = XdgActivation::requestToken(QGuiApplication::desktopFileName());
    qCDebug(
        lcActivation, "Wayland launch: %s", proof.waylandToken.isEmpty() ? "no token" : "a token from the compositor");
    return proof;
}

void activate(QWidget *window, const QtActivationProof &proof)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 3, 0)
    // Qt's Wayland platform activates with the token it finds in the
    // environment as it is asked to, and takes it out again.
    if (!proof.waylandToken.isEmpty()) {
        qputenv(tokenVariable, proof.waylandToken);
        qCDebug(lcActivation, "Wayland: activation requested through Qt with the launch's token");
    } else {
        qCDebug(lcActivation, "Wayland: activation requested through Qt without a token");
    }
    window->activateWindow();
    qunsetenv(tokenVariable);
#else
    // Qt's Wayland platform cannot activate (and says so on every request):
    // xdg_activation_v1 on Qt's connection instead.
    QWindow *handle = window->windowHandle();
    if (proof.waylandToken.isEmpty() || !handle) {
        qCDebug(lcActivation, "Wayland: no token, no activation requested");
        return;
    }
    const bool requested = XdgActivation::activate(handle, proof.waylandToken);
    qCDebug(lcActivation, "Wayland: %s",
        requested ? "activation requested with the launch's token" : "the compositor has no xdg_activation_v1");
#endif
}

} // namespace WaylandActivation

} // namespace QtLP_Private
