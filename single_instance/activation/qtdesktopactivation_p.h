// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QTDESKTOPACTIVATION_P_H
#define QT_RAVLIN_GUI_QTDESKTOPACTIVATION_P_H

#include "qtactivationproof_p.h"

class QWidget;
class QWindow;

namespace QtLP_Private {

// The window systems of the free desktops behind qtwindowactivation_p.h.
// Internal: not exported, not installed.

namespace X11Activation {
// Takes the server time through Qt's connection.
void recordStart();
// The launcher's startup id, else the server time taken at the start; with
// take false the startup id stays in the environment.
QtActivationProof launchProof(bool take = true);
// Qt's activation request, made with the proof's time; ends the startup
// notification of a startup id.
void activate(QWidget *window, const QtActivationProof &proof);
// Sends the startup notification's "remove" message for the id
// (qtstartupnotification_*.cpp); false when this build cannot.
bool endStartupNotification(QWindow *window, const QByteArray &startupId);
// Before any application object: the launcher's startup id from the
// environment, which stays as it is; without one, when askServer, the server
// time taken on a connection of the launch's own.
QtActivationProof launchProofWithoutApplication(bool askServer);
// The X server's current time on a connection of its own to the display of
// the environment (qtstartupnotification_*.cpp); 0 when there is none or
// this build cannot.
quint32 serverTimeOfOwnConnection();
} // namespace X11Activation

namespace WaylandActivation {
// The launcher's XDG_ACTIVATION_TOKEN, else one asked of the compositor.
QtActivationProof launchProof();
// Activation with the token through xdg_activation_v1.
void activate(QWidget *window, const QtActivationProof &proof);
} // namespace WaylandActivation

// xdg_activation_v1 spoken on Qt's own Wayland connection, on an event queue
// of its own (qtxdgactivation_*.cpp). Without the Wayland development files
// at build time both report failure.
namespace XdgActivation {
// A token from the compositor for the application id, or empty when the
// compositor has no xdg_activation_v1 or gives none.
QByteArray requestToken(const QString &appId);
// Asks the compositor to activate the window's surface with the token.
bool activate(QWindow *window, const QByteArray &token);
} // namespace XdgActivation

} // namespace QtLP_Private

#endif
