// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtdesktopactivation_p.h"
#include "qtxdgactivationmodule_p.h"

#include <QtCore/QString>

#include <type_traits>

// The module's only exported symbols, named as in qtxdgactivationmodule_p.h.

extern "C" Q_DECL_EXPORT void qt_ravlin_xdgactivation_request_token(const QString *appId, QByteArray *token)
{
    *token = QtLP_Private::XdgActivation::requestToken(*appId);
}

extern "C" Q_DECL_EXPORT bool qt_ravlin_xdgactivation_activate(QWindow *window, const QByteArray *token)
{
    return QtLP_Private::XdgActivation::activate(window, *token);
}

// The types the library calls them through.
static_assert(std::is_same<decltype(&qt_ravlin_xdgactivation_request_token),
    QtLP_Private::XdgActivationModule::RequestToken>::value);
static_assert(
    std::is_same<decltype(&qt_ravlin_xdgactivation_activate), QtLP_Private::XdgActivationModule::Activate>::value);
