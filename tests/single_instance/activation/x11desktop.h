// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_X11DESKTOP_H
#define QT_RAVLIN_TESTS_X11DESKTOP_H

#include <QtCore/QProcess>
#include <QtCore/QString>

// A headless X server (Xvfb, on a display number it picks itself) with a
// real window manager, and what a user would see of it: which window has the
// focus, which one asks for attention.
class X11Desktop
{
public:
    X11Desktop() = default;
    ~X11Desktop();
    X11Desktop(const X11Desktop &) = delete;
    X11Desktop &operator=(const X11Desktop &) = delete;

    // Starts the server and the window manager ("openbox", "kwin",
    // "mutter"); false, with problem set, when either is missing or does
    // not come up.
    bool start(const QString &windowManager, QString *problem);

    // The environment of an X client on this display.
    QProcessEnvironment environment() const;
    // Whether the window manager manages the window (_NET_CLIENT_LIST).
    bool manages(quint64 window) const;
    // _NET_ACTIVE_WINDOW of the root window; 0 when none.
    quint64 activeWindow() const;
    // Whether the window's _NET_WM_STATE holds _NET_WM_STATE_DEMANDS_ATTENTION.
    bool demandsAttention(quint64 window) const;
    // Runs an X tool (xprop, xdotool) on this display; its standard output.
    QByteArray run(const QString &program, const QStringList &arguments) const;

private:
    QProcess m_server;
    QProcess m_windowManager;
    QString m_display;
};

#endif
