// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "sandboxlayouts.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

// Turns a layout and an application name into a setpriv and bwrap command line plus a matching
// environment, to which the caller appends the program to run. wrapper() first makes the shared
// host directories, because bwrap can bind only what exists, then joins asUser(), the bwrap path
// and the layout's mounts. environment() has to get the same layout and application, since the
// runtime paths it exports are those wrapper() mounts. The constructor looks both tools up in PATH
// and makes the home; a tool that is not found leaves an empty path, which available() reports, so
// ask that first.
SandboxLayouts::SandboxLayouts(const QString &scratch, const QString &home, uid_t uid, gid_t gid)
    : m_scratch(scratch)
    , m_home(home)
    , m_uid(uid)
    , m_gid(gid)
    , m_setpriv(QStandardPaths::findExecutable(QStringLiteral("setpriv")))
    , m_bwrap(QStandardPaths::findExecutable(QStringLiteral("bwrap")))
{
    makeDirectory(m_home, 0700);
}

bool SandboxLayouts::available(QString *problem) const
{
    if (m_setpriv.isEmpty() || m_bwrap.isEmpty()) {
        *problem = QStringLiteral("setpriv or bwrap (Debian's bubblewrap) is not installed");
        return false;
    }
    QProcess probe;
    // QProcess takes the program apart from its arguments, so mid(1) drops the setpriv path that
    // asUser() puts first. The probe runs as the target user because the right to make user
    // namespaces can depend on who asks.
    probe.start(m_setpriv,
        asUser().mid(1)
            + QStringList { m_bwrap, QStringLiteral("--unshare-user"), QStringLiteral("--unshare-pid"),
                QStringLiteral("--ro-bind"), QStringLiteral("/"), QStringLiteral("/"), QStringLiteral("true") });
    // waitForFinished() is also false when setpriv could not be started, so this covers a failed
    // start, a timeout, a crash and a non-zero exit.
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        *problem = QStringLiteral("bubblewrap cannot make a sandbox with user namespaces here: ")
            + QString::fromLocal8Bit(probe.readAllStandardError()).trimmed();
        return false;
    }
    return true;
}

QStringList SandboxLayouts::asUser() const
{
    // setpriv wants to be told what to do with supplementary groups when it changes the group;
    // clearing them keeps root's groups from leaking into the test user's processes.
    return { m_setpriv, QStringLiteral("--reuid=%1").arg(m_uid), QStringLiteral("--regid=%1").arg(m_gid),
        QStringLiteral("--clear-groups") };
}

bool SandboxLayouts::makeDirectory(const QString &path, mode_t mode) const
{
    const QByteArray name = QFile::encodeName(path);
    // An existing directory is accepted, so several instances can be given the same shared places.
    if (::mkdir(name.constData(), mode) != 0 && errno != EEXIST)
        return false;
    // mkdir() masks the mode with the umask (0755 under umask 077 becomes 0700), so it is set
    // again here; this also resets the mode and owner of a directory that already existed.
    return ::chmod(name.constData(), mode) == 0 && ::lchown(name.constData(), m_uid, m_gid) == 0;
}

bool SandboxLayouts::makeFile(const QString &path, const QByteArray &contents) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size())
        return false;
    // Closing flushes QFile's buffer, so the contents are on their way to the file before its mode
    // and owner change.
    file.close();
    const QByteArray name = QFile::encodeName(path);
    return ::chmod(name.constData(), 0644) == 0 && ::lchown(name.constData(), m_uid, m_gid) == 0;
}

QStringList SandboxLayouts::systemBinds() const
{
    QStringList binds { QStringLiteral("--ro-bind"), QStringLiteral("/usr"), QStringLiteral("/usr") };
    for (const char *top : { "bin", "sbin", "lib", "lib32", "lib64", "libx32" }) {
        const QString path = QLatin1Char('/') + QLatin1String(top);
        const QFileInfo info(path);
        // Tested before isDir(), which follows links. Where /bin links to usr/bin this yields
        // "--symlink /usr/bin /bin"; a name that does not exist adds nothing.
        if (info.isSymLink())
            binds << QStringLiteral("--symlink") << info.symLinkTarget() << path;
        else if (info.isDir())
            binds << QStringLiteral("--ro-bind") << path << path;
    }
    // The helper programs and whatever the build put beside them.
    const QString tree = QStringLiteral(SANDBOX_BUILD_TREE);
    // The build tree keeps its host path, so absolute paths to the helpers stay valid inside.
    binds << QStringLiteral("--ro-bind") << QStringLiteral("/etc") << QStringLiteral("/etc")
          << QStringLiteral("--ro-bind") << tree << tree << QStringLiteral("--proc") << QStringLiteral("/proc")
          << QStringLiteral("--dev") << QStringLiteral("/dev");
    return binds;
}

bool SandboxLayouts::wrapper(Layout layout, const QString &application, QStringList *command) const
{
    const QString runtime = QStringLiteral("/run/user/%1").arg(m_uid);
    QStringList args { QStringLiteral("--unshare-user"), QStringLiteral("--die-with-parent") };
    if (layout == PrivateTmp) {
        // bwrap applies its arguments in order: the tmpfs has to follow the bind of the root,
        // which would otherwise cover it.
        args << QStringLiteral("--bind") << QStringLiteral("/") << QStringLiteral("/") << QStringLiteral("--tmpfs")
             << QStringLiteral("/tmp");
        *command = asUser() << m_bwrap << args;
        return true;
    }
    args << QStringLiteral("--unshare-pid") << systemBinds();

    if (layout == Snap) {
        const QString own = snapRuntime() + QStringLiteral("/snap.") + application;
        if (!makeDirectory(snapRuntime(), 0700) || !makeDirectory(own, 0700))
            return false;
        // The whole runtime directory goes in read-only, then the application's own directory is
        // bound writable on top. For uid 1000 and "demo" that is /run/user/1000/snap.demo. Its
        // mount point has to exist beforehand, as bwrap cannot create it under a read-only mount.
        args << QStringLiteral("--ro-bind") << snapRuntime() << runtime << QStringLiteral("--bind") << own
             << runtime + QStringLiteral("/snap.") + application << QStringLiteral("--ro-bind") << m_home << m_home
             << QStringLiteral("--tmpfs") << QStringLiteral("/tmp");
        *command = asUser() << m_bwrap << args;
        return true;
    }

    // The host's places that flatpak shares among the application's
    // instances, the host's $XDG_RUNTIME_DIR being run/ in the scratch
    // directory.
    const QString host = m_scratch + QStringLiteral("/run");
    const QString perApp = host + QStringLiteral("/.flatpak/") + application;
    const QString appRuntime = host + QStringLiteral("/app/") + application;
    const QString varApp = m_scratch + QStringLiteral("/var-app/") + application;
    const QString record = m_scratch + QStringLiteral("/flatpak-info-") + application;
    const QByteArray recordText = "[Application]\nname=" + application.toUtf8()
        + "\nruntime=runtime/org.example.Platform/x86_64/1\n\n[Instance]\nbranch=stable\n";
    // Parents come before their children, because makeDirectory() creates a single level.
    const QStringList shared { host, host + QStringLiteral("/.flatpak"), perApp, perApp + QStringLiteral("/xdg-run"),
        perApp + QStringLiteral("/tmp"), host + QStringLiteral("/app"), appRuntime,
        m_scratch + QStringLiteral("/var-app"), varApp };
    for (const QString &directory : shared) {
        if (!makeDirectory(directory, 0700))
            return false;
    }
    if (!makeFile(record, recordText))
        return false;
    if (layout == FlatpakCurrent) {
        args << QStringLiteral("--bind") << perApp + QStringLiteral("/xdg-run") << runtime << QStringLiteral("--bind")
             << perApp + QStringLiteral("/tmp") << QStringLiteral("/tmp");
    } else {
        // --perms affects just the operation after it, here the tmpfs on the runtime directory and
        // not the one on /tmp.
        args << QStringLiteral("--perms") << QStringLiteral("0755") << QStringLiteral("--tmpfs") << runtime
             << QStringLiteral("--tmpfs") << QStringLiteral("/tmp");
    }
    // These come after the runtime directory's mount, which would hide app/ if it were made later.
    // --dir leaves the home empty and private to the instance, with only the directory below
    // .var/app shared.
    args << QStringLiteral("--bind") << appRuntime << runtime + QStringLiteral("/app/") + application
         << QStringLiteral("--dir") << m_home << QStringLiteral("--bind") << varApp
         << m_home + QStringLiteral("/.var/app/") + application << QStringLiteral("--ro-bind") << record
         << QStringLiteral("/.flatpak-info");
    *command = asUser() << m_bwrap << args;
    return true;
}

QProcessEnvironment SandboxLayouts::environment(Layout layout, const QString &application) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Values inherited from the host would point the program away from the sandbox's own places;
    // PrivateTmp leaves all four unset.
    for (const QString &name : { QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("TMPDIR"),
             QStringLiteral("SNAP_INSTANCE_NAME"), QStringLiteral("SNAP_NAME") })
        env.remove(name);
    env.insert(QStringLiteral("HOME"), m_home);
    const QString runtime = QStringLiteral("/run/user/%1").arg(m_uid);
    if (layout == FlatpakCurrent || layout == FlatpakOlder) {
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("FLATPAK_ID"), application);
    } else if (layout == Snap) {
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime + QStringLiteral("/snap.") + application);
        env.insert(QStringLiteral("SNAP_INSTANCE_NAME"), application);
        env.insert(QStringLiteral("SNAP_NAME"), application);
        // Replaces the HOME set above: with home /home/u and application "demo" it becomes
        // /home/u/snap/demo/1.
        env.insert(QStringLiteral("HOME"), m_home + QStringLiteral("/snap/") + application + QStringLiteral("/1"));
    }
    return env;
}
