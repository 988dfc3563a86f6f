// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtdesktopactivation_p.h"
#include "qtxdgactivationmodule_p.h"

#include <QtCore/QString>

#include <dlfcn.h>

namespace QtLP_Private {

namespace XdgActivation {

namespace {

struct Module
{
    XdgActivationModule::RequestToken requestToken = nullptr;
    XdgActivationModule::Activate activate = nullptr;
};

// The module sits in a private folder beside this library, named by
// QT_RAVLIN_XDGACTIVATION_MODULE relative to the library's own folder; the
// library's path comes from the loader, never from the environment.
QByteArray modulePath()
{
    Dl_info info;
    if (dladdr(reinterpret_cast<const void *>(&modulePath), &info) == 0 || !info.dli_fname)
        return QByteArray();
    const QByteArray library(info.dli_fname);
    const int slash = library.lastIndexOf('/');
    if (slash < 0)
        return QByteArray();
    return library.left(slash + 1) + QT_RAVLIN_XDGACTIVATION_MODULE;
}

Module load()
{
    Module module;
    const QByteArray path = modulePath();
    if (path.isEmpty()) {
        qCDebug(lcActivation, "xdg-activation: the library's own folder is unknown; no module loaded");
        return module;
    }
    // Never unloaded: Wayland's libraries stay once they are in.
    void *handle = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        qCDebug(lcActivation, "xdg-activation: %s", dlerror());
        return module;
    }
    module.requestToken
        = reinterpret_cast<XdgActivationModule::RequestToken>(dlsym(handle, XdgActivationModule::requestTokenName));
    module.activate = reinterpret_cast<XdgActivationModule::Activate>(dlsym(handle, XdgActivationModule::activateName));
    if (!module.requestToken || !module.activate) {
        qCDebug(lcActivation, "xdg-activation: %s lacks its entry points", path.constData());
        module = Module();
    }
    return module;
}

// Loaded on the first call: only a Wayland platform gets here.
const Module &module()
{
    static const Module loaded = load();
    return loaded;
}

} // namespace

QByteArray requestToken(const QString &appId)
{
    QByteArray token;
    if (module().requestToken)
        module().requestToken(&appId, &token);
    return token;
}

bool activate(QWindow *window, const QByteArray &token)
{
    return module().activate && module().activate(window, &token);
}

} // namespace XdgActivation

} // namespace QtLP_Private
