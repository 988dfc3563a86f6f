// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_SANDBOXLAYOUTS_H
#define QT_RAVLIN_TESTS_SANDBOXLAYOUTS_H

#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <sys/types.h>

// Application sandboxes made with bubblewrap the way flatpak and snapd lay
// them out, for one user (a throwaway one: everything is made as root and
// handed to it). Each sandbox has user and mount namespaces of its own, and
// a process namespace of its own unless the layout says otherwise; the
// system's programs and libraries and the build tree are seen read-only.
// What instances of one application share lies in a scratch directory:
//
// - FlatpakCurrent (flatpak >= 1.12): /run/user/<uid> and /tmp shared by
//   the application's instances, its $XDG_RUNTIME_DIR/app/<app-id>, the home
//   an empty directory of each instance's own with ~/.var/app/<app-id>
//   shared, and the sandbox's record /.flatpak-info;
// - FlatpakOlder (flatpak < 1.12): a new tmpfs at /run/user/<uid> for every
//   instance (mode 0755, as before 1.13.1) and a private /tmp, otherwise as
//   above;
// - Snap: /run/user/<uid> and the home read-only but for
//   /run/user/<uid>/snap.<name>, SNAP_INSTANCE_NAME and XDG_RUNTIME_DIR set
//   as snapd sets them, a private /tmp;
// - PrivateTmp: everything of the host, a private /tmp, the host's process
//   namespace (as a service with systemd's PrivateTmp= runs).
class SandboxLayouts
{
public:
    enum Layout { FlatpakCurrent, FlatpakOlder, Snap, PrivateTmp };

    // scratch: an empty directory (mode 0755) for what the sandboxes share;
    // home: the user's home as the password database gives it, made here.
    SandboxLayouts(const QString &scratch, const QString &home, uid_t uid, gid_t gid);

    // Whether bubblewrap works here for the user; problem says why not.
    bool available(QString *problem) const;

    // The command that runs a program inside a sandbox of the layout, for
    // the application (a Flatpak id or a snap name): setpriv to the user,
    // then bwrap with its arguments. False when the shared places cannot be
    // made.
    bool wrapper(Layout layout, const QString &application, QStringList *command) const;
    // The environment for it.
    QProcessEnvironment environment(Layout layout, const QString &application) const;
    // The command that runs a program as the user outside any sandbox.
    QStringList asUser() const;

    // What the instances of a Snap see as their runtime directory from the
    // host: a directory the host's instances made there already.
    QString snapRuntime() const { return m_scratch + QStringLiteral("/snap-run"); }

private:
    bool makeDirectory(const QString &path, mode_t mode) const;
    bool makeFile(const QString &path, const QByteArray &contents) const;
    QStringList systemBinds() const;

    QString m_scratch;
    QString m_home;
    uid_t m_uid;
    gid_t m_gid;
    QString m_setpriv;
    QString m_bwrap;
};

#endif
