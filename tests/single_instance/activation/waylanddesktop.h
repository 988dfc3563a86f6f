// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_WAYLANDDESKTOP_H
#define QT_RAVLIN_TESTS_WAYLANDDESKTOP_H

#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <sys/types.h>

// A headless Wayland compositor (sway or weston) run, with its clients, as a
// throwaway user of its own, as sway refuses to run as root: a user id that
// nothing on the machine uses, with a runtime directory made for it as a
// login manager would. Sway tells which window has the focus and which one
// is urgent.
class WaylandDesktop
{
public:
    WaylandDesktop() = default;
    ~WaylandDesktop();
    WaylandDesktop(const WaylandDesktop &) = delete;
    WaylandDesktop &operator=(const WaylandDesktop &) = delete;

    // "sway" with its default configuration, "sway-focus" with
    // focus_on_window_activation focus, or "weston"; false, with problem
    // set, when this cannot run here (no root, a tool missing, no start).
    bool start(const QString &compositor, QString *problem);

    // The command that runs a program as the desktop's user.
    QStringList asUser() const;
    // The environment of a Wayland client of this desktop.
    QProcessEnvironment environment() const;
    // Sway: the title of the window that has the focus; empty when none.
    QString focusedWindow() const;
    // Sway: whether a window with this title is there.
    bool hasWindow(const QString &title) const;
    // Sway: whether the window with this title is marked urgent.
    bool isUrgent(const QString &title) const;
    // Sway: runs a command of its own (such as "[title=x] focus").
    bool command(const QString &text) const;

private:
    QByteArray swaymsg(const QStringList &arguments) const;

    QString m_setpriv;
    uid_t m_uid = 0;
    QString m_runtime;
    QString m_socket;
    QString m_swaySocket;
    QTemporaryDir m_scratch;
    QProcess m_compositor;
};

#endif
