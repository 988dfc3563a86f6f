// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtdesktopactivation_p.h"

#include <QtCore/QString>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtGui/qpa/qplatformnativeinterface.h>

#include <cstring>
#include <wayland-client.h>

#include "xdg-activation-v1-client-protocol.h"

namespace QtLP_Private {

namespace XdgActivation {

namespace {

// Round trips that a token may take to arrive.
constexpr int tokenRoundTrips = 3;

// Runs during the round trip in Activation(), with data pointing at m_activation, which stays null
// if the compositor does not offer the interface. Bound at version 1, so only that version's
// requests may be used.
void addGlobal(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t)
{
    if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0) {
        *static_cast<xdg_activation_v1 **>(data)
            = static_cast<xdg_activation_v1 *>(wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
    }
}

void removeGlobal(void *, wl_registry *, uint32_t) { }

const wl_registry_listener registryListener = { addGlobal, removeGlobal };

// The string belongs to libwayland and is valid during this call only, hence the copy.
void tokenDone(void *data, xdg_activation_token_v1 *, const char *token)
{
    *static_cast<QByteArray *>(data) = QByteArray(token);
}

const xdg_activation_token_v1_listener tokenListener = { tokenDone };

// xdg_activation_v1 bound on Qt's display through a queue of our own, so
// that nothing of it is dispatched by Qt and nothing of Qt's by us.
class Activation
{
public:
    Activation()
    {
        QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
        m_display = native ? static_cast<wl_display *>(native->nativeResourceForIntegration("wl_display")) : nullptr;
        if (!m_display)
            return;
        m_queue = wl_display_create_queue(m_display);
        // A queue set on the wrapper applies to the objects created through it; set on Qt's
        // display itself, it would change where Qt's own events go.
        m_wrapper = static_cast<wl_display *>(wl_proxy_create_wrapper(m_display));
        if (!m_queue || !m_wrapper)
            return;
        wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(m_wrapper), m_queue);
        m_registry = wl_display_get_registry(m_wrapper);
        wl_registry_add_listener(m_registry, &registryListener, &m_activation);
        // The compositor announces its globals before it answers the round trip, so a null
        // m_activation after this means no xdg_activation_v1 or a failed connection.
        wl_display_roundtrip_queue(m_display, m_queue);
    }

    // Also runs after a constructor that stopped early, hence the null checks. The flush sends
    // what activate() only queued, and the queue goes last, after the objects attached to it. The
    // display is Qt's and stays.
    ~Activation()
    {
        if (m_activation)
            xdg_activation_v1_destroy(m_activation);
        if (m_registry)
            wl_registry_destroy(m_registry);
        if (m_wrapper)
            wl_proxy_wrapper_destroy(m_wrapper);
        if (m_display)
            wl_display_flush(m_display);
        if (m_queue)
            wl_event_queue_destroy(m_queue);
    }

    Activation(const Activation &) = delete;
    Activation &operator=(const Activation &) = delete;

    wl_display *display() const { return m_display; }
    wl_event_queue *queue() const { return m_queue; }
    xdg_activation_v1 *get() const { return m_activation; }

private:
    wl_display *m_display = nullptr;
    wl_event_queue *m_queue = nullptr;
    wl_display *m_wrapper = nullptr;
    wl_registry *m_registry = nullptr;
    xdg_activation_v1 *m_activation = nullptr;
};

} // namespace

QByteArray requestToken(const QString &appId)
{
    Activation activation;
    if (!activation.get())
        return QByteArray();
    QByteArray token;
    xdg_activation_token_v1 *request = xdg_activation_v1_get_activation_token(activation.get());
    // The listener writes to the local token, so the request must be destroyed before this
    // function returns.
    xdg_activation_token_v1_add_listener(request, &tokenListener, &token);
    if (!appId.isEmpty())
        xdg_activation_token_v1_set_app_id(request, appId.toUtf8().constData());
    xdg_activation_token_v1_commit(request);
    // The answer to the commit may miss the first round trip. If it comes in the second, the loop
    // ends with i at 2 and skips the third; a negative result is a broken connection.
    for (int i = 0; i < tokenRoundTrips && token.isEmpty(); ++i) {
        if (wl_display_roundtrip_queue(activation.display(), activation.queue()) < 0)
            break;
    }
    xdg_activation_token_v1_destroy(request);
    return token;
}

bool activate(QWindow *window, const QByteArray &token)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    auto *surface = native ? static_cast<wl_surface *>(native->nativeResourceForWindow("surface", window)) : nullptr;
    if (!surface)
        return false;
    Activation activation;
    if (!activation.get())
        return false;
    // Only queued here; the destructor of activation flushes it. True says that the request was
    // made, not that the compositor granted it.
    xdg_activation_v1_activate(activation.get(), token.constData(), surface);
    return true;
}

} // namespace XdgActivation

} // namespace QtLP_Private
