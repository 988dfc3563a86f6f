// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtdesktopactivation_p.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtGui/qpa/qplatformnativeinterface.h>

#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace QtLP_Private {

namespace X11Activation {

namespace {

// A name the server does not know yet is created, since only_if_exists is 0, so XCB_ATOM_NONE here
// means that the request failed. Each call waits for the server's reply.
xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply
        = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return value;
}

// The value quoted, with the quote and the backslash escaped.
QByteArray quoted(const QByteArray &value)
{
    QByteArray text = "\"";
    for (const char c : value) {
        if (c == '"' || c == '\\')
            text += '\\';
        text += c;
    }
    return text + '"';
}

} // namespace

// True means that the messages were queued and flushed, not that anyone acted on them. The window
// must not be null: its screen is read before any check.
bool endStartupNotification(QWindow *window, const QByteArray &startupId)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    QScreen *screen = window->screen();
    if (!native || !screen)
        return false;
    auto *connection = static_cast<xcb_connection_t *>(native->nativeResourceForIntegration("connection"));
    const auto root = xcb_window_t(quintptr(native->nativeResourceForScreen("rootwindow", screen)));
    if (!connection || !root)
        return false;
    const xcb_atom_t begin = atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(connection, "_NET_STARTUP_INFO");
    if (begin == XCB_ATOM_NONE || more == XCB_ATOM_NONE)
        return false;

    // The text with its terminating zero, 20 bytes a message, the first
    // of its own type.
    QByteArray text = "remove: ID=" + quoted(startupId);
    text += '\0';
    const int size = text.size();
    // With the id abc_TIME42 the text is 11 + 12 + 1 = 24 bytes: the first message carries 20 of
    // them as begin, the second the other 4 as more.
    for (int at = 0; at < size; at += 20) {
        xcb_client_message_event_t event;
        // Zeroed for each message, so that the bytes after a short last piece are zero and not
        // leftovers of the stack.
        memset(&event, 0, sizeof event);
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        // The same window in every message lets a receiver put the pieces of one text together.
        event.window = xcb_window_t(window->winId());
        event.type = at == 0 ? begin : more;
        memcpy(event.data.data8, text.constData() + at, size_t(qMin(20, size - at)));
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char *>(&event));
    }
    xcb_flush(connection);
    return true;
}

quint32 serverTimeOfOwnConnection()
{
    // As Qt takes it: a property changed on a window of this connection
    // comes back with the server's time. The window is never mapped.
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (!connection || xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return 0;
    }
    quint32 time = 0;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen) {
        const xcb_window_t window = xcb_generate_id(connection);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        // The event mask is set as the window is created, before the property changes; without it
        // no event would come back for the loop below.
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        // Appending nothing leaves the property's content alone, yet the server still reports a
        // change with its time.
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(connection);
        // Errors of the requests above can arrive here too and are skipped; a null event means
        // that the connection broke, and the time stays 0.
        while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
            const bool property = (event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY;
            if (property)
                time = reinterpret_cast<xcb_property_notify_event_t *>(event)->time;
            free(event);
            if (property)
                break;
        }
        xcb_destroy_window(connection, window);
    }
    xcb_disconnect(connection);
    return time;
}

} // namespace X11Activation

} // namespace QtLP_Private
