// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QTXDGACTIVATIONMODULE_P_H
#define QT_RAVLIN_GUI_QTXDGACTIVATIONMODULE_P_H

#include <QtCore/qglobal.h>

QT_BEGIN_NAMESPACE
class QByteArray;
class QString;
class QWindow;
QT_END_NAMESPACE

// The two entry points of the module that alone links libwayland-client
// (qtxdgactivation_entry.cpp), which the library loads the first time it
// needs one (qtxdgactivation_module.cpp): so that a launch off Wayland never
// loads Wayland's libraries. Plain C names, looked up by dlsym.
// Internal: not installed.

namespace QtLP_Private {

namespace XdgActivationModule {

// Writes a token from the compositor for the application id, or an empty one.
using RequestToken = void (*)(const QString *appId, QByteArray *token);
// Asks the compositor to activate the window with the token.
using Activate = bool (*)(QWindow *window, const QByteArray *token);

constexpr char requestTokenName[] = "qt_ravlin_xdgactivation_request_token";
constexpr char activateName[] = "qt_ravlin_xdgactivation_activate";

} // namespace XdgActivationModule

} // namespace QtLP_Private

#endif
