// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "waylanddesktop.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>

#include <functional>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The window with a process of its own whose field is true, depth first.
QJsonObject findWindow(const QJsonObject &node, const std::function<bool(const QJsonObject &)> &wanted)
{
    // Only a node that has a pid is offered to wanted. Outputs and workspaces also have names and
    // can have the focus, so they are searched through but never returned.
    if (node.contains(QLatin1String("pid")) && wanted(node))
        return node;
    // Sway keeps floating windows apart from tiled ones, so both lists are walked; within a node a
    // tiled match wins over a floating one.
    for (const char *children : { "nodes", "floating_nodes" }) {
        const QJsonArray list = node.value(QLatin1String(children)).toArray();
        for (const QJsonValue &child : list) {
            const QJsonObject found = findWindow(child.toObject(), wanted);
            // An empty object means no match. A real match is never empty, as it holds at least
            // its pid.
            if (!found.isEmpty())
                return found;
        }
    }
    return QJsonObject();
}

} // namespace

WaylandDesktop::~WaylandDesktop()
{
    // The compositor has to be gone before its runtime directory is removed, since its sockets
    // live there. setpriv replaces itself with the program it runs, so the signal reaches the
    // compositor itself.
    if (m_compositor.state() != QProcess::NotRunning) {
        m_compositor.terminate();
        if (!m_compositor.waitForFinished(5000))
            m_compositor.kill();
        m_compositor.waitForFinished(5000);
    }
    // An empty path would make QDir mean the current directory, so this check must stay. m_runtime
    // is set only once start() has made the directory, which keeps a directory of someone else
    // from being removed.
    if (!m_runtime.isEmpty())
        QDir(m_runtime).removeRecursively();
}

bool WaylandDesktop::start(const QString &compositor, QString *problem)
{
    if (::geteuid() != 0) {
        *problem = QStringLiteral("needs root to run the compositor as a throwaway user");
        return false;
    }
    // A prefix match, so that "sway-focus" counts as sway too; any other name runs weston.
    const bool sway = compositor.startsWith(QLatin1String("sway"));
    m_setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    const QString program = QStandardPaths::findExecutable(sway ? QStringLiteral("sway") : QStringLiteral("weston"));
    if (m_setpriv.isEmpty() || program.isEmpty()
        || (sway && QStandardPaths::findExecutable(QStringLiteral("swaymsg")).isEmpty())) {
        *problem = QStringLiteral("setpriv or %1 is not installed")
                       .arg(sway ? QStringLiteral("sway, swaymsg") : QStringLiteral("weston"));
        return false;
    }
    // QTemporaryDir makes a directory that only its owner, here root, can enter. The throwaway
    // user has it as HOME and reads sway.conf in it, so it is opened for reading but not for
    // writing.
    if (!m_scratch.isValid() || ::chmod(QFile::encodeName(m_scratch.path()).constData(), 0755) != 0) {
        *problem = QStringLiteral("no scratch directory");
        return false;
    }

    // Process 12345 starts at 2000123453. Neighbouring process ids start ten apart, so parallel
    // tests seldom meet, and the highest start, 2000999993, still fits a signed 32-bit number.
    m_uid = uid_t(2000000000u + uint(QCoreApplication::applicationPid() % 100000) * 10u + 3u);
    // An id is taken when it has an account or when a runtime directory for it is already there.
    while (::getpwuid(m_uid) || QFileInfo::exists(QStringLiteral("/run/user/%1").arg(m_uid)))
        ++m_uid;
    if (!QFileInfo::exists(QStringLiteral("/run/user")))
        ::mkdir("/run/user", 0755);
    const QString runtime = QStringLiteral("/run/user/%1").arg(m_uid);
    const QByteArray path = QFile::encodeName(runtime);
    // mkdir also fails when the directory has appeared since the check above, so two runs never
    // share one.
    if (::mkdir(path.constData(), 0700) != 0) {
        *problem = QStringLiteral("cannot make ") + runtime;
        return false;
    }
    // Recorded before the chown, so that the destructor removes the directory even when the chown
    // fails.
    m_runtime = runtime;
    if (::chown(path.constData(), m_uid, m_uid) != 0) {
        *problem = QStringLiteral("cannot hand ") + runtime + QStringLiteral(" to the throwaway user");
        return false;
    }

    QStringList arguments = asUser();
    arguments << program;
    // Built from nothing rather than from root's environment, so that no display or session
    // variable of the caller reaches the compositor.
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    env.insert(QStringLiteral("HOME"), m_scratch.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
    if (sway) {
        const QString config = m_scratch.path() + QStringLiteral("/sway.conf");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        // For plain "sway" the file stays empty: given with -c, it keeps the machine's own
        // configuration out and leaves sway's built-in defaults.
        if (compositor == QLatin1String("sway-focus"))
            file.write("focus_on_window_activation focus\n");
        file.close();
        ::chmod(QFile::encodeName(config).constData(), 0644);
        arguments << QStringLiteral("-c") << config;
        // No screen, input device or GPU is needed: headless outputs, no complaint about absent
        // input devices, and rendering in software.
        env.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
        env.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
        env.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    } else {
        // The socket name has to begin with "wayland-" for the scan below to find it. An idle time
        // of 0 keeps weston from going idle during a long test.
        arguments << QStringLiteral("--backend=headless-backend.so") << QStringLiteral("--socket=wayland-1")
                  << QStringLiteral("--idle-time=0");
    }
    m_compositor.setProcessEnvironment(env);
    m_compositor.setStandardOutputFile(QProcess::nullDevice());
    m_compositor.setStandardErrorFile(m_scratch.path() + QStringLiteral("/compositor.log"));
    // start() takes the list by reference, so it sees it without the program whichever argument is
    // evaluated first.
    m_compositor.start(arguments.takeFirst(), arguments);

    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && m_compositor.state() != QProcess::NotRunning) {
        // QDir::System is what makes sockets show up in the listing; the lock files are plain
        // files.
        const QStringList entries = QDir(m_runtime).entryList(QDir::System | QDir::Files);
        for (const QString &entry : entries) {
            // With wayland-1 and wayland-1.lock present, only the first is the socket. The bare
            // name is enough for clients, which look it up in XDG_RUNTIME_DIR, while SWAYSOCK
            // needs the full path.
            if (entry.startsWith(QLatin1String("wayland-")) && !entry.endsWith(QLatin1String(".lock")))
                m_socket = entry;
            else if (entry.startsWith(QLatin1String("sway-ipc.")))
                m_swaySocket = m_runtime + QLatin1Char('/') + entry;
        }
        // Sway is ready only with both sockets, as swaymsg() cannot ask anything without the
        // second.
        if (!m_socket.isEmpty() && (!sway || !m_swaySocket.isEmpty()))
            return true;
        QThread::msleep(50);
    }
    *problem = compositor + QStringLiteral(" did not start headless as a throwaway user");
    return false;
}

QStringList WaylandDesktop::asUser() const
{
    // Usable only after start() has set the path and the id. Without --clear-groups the program
    // would keep root's supplementary groups.
    return { m_setpriv, QStringLiteral("--reuid=%1").arg(m_uid), QStringLiteral("--regid=%1").arg(m_uid),
        QStringLiteral("--clear-groups") };
}

QProcessEnvironment WaylandDesktop::environment() const
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    env.insert(QStringLiteral("HOME"), m_scratch.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    // The sanitizers' settings, when the tests run under them.
    for (const char *name : { "ASAN_OPTIONS", "UBSAN_OPTIONS", "QT_LOGGING_RULES" }) {
        // A variable that is not set stays unset instead of becoming an empty one.
        if (qEnvironmentVariableIsSet(name))
            env.insert(QString::fromLatin1(name), qEnvironmentVariable(name));
    }
    return env;
}

QByteArray WaylandDesktop::swaymsg(const QStringList &arguments) const
{
    QProcess tool;
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("SWAYSOCK"), m_swaySocket);
    tool.setProcessEnvironment(env);
    tool.setStandardErrorFile(QProcess::nullDevice());
    QStringList command = asUser();
    command << QStringLiteral("swaymsg") << arguments;
    tool.start(command.takeFirst(), command);
    // Also false when the tool could not start. The output is then empty or cut short, which the
    // callers parse to an empty tree and so take for "no such window".
    if (!tool.waitForFinished(10000)) {
        tool.kill();
        tool.waitForFinished();
    }
    return tool.readAllStandardOutput();
}

QString WaylandDesktop::focusedWindow() const
{
    const QJsonObject tree
        = QJsonDocument::fromJson(swaymsg({ QStringLiteral("-t"), QStringLiteral("get_tree") })).object();
    // With the focus on an empty workspace no node with a pid is focused, and the name comes out
    // empty.
    return findWindow(tree, [](const QJsonObject &node) { return node.value(QLatin1String("focused")).toBool(); })
        .value(QLatin1String("name"))
        .toString();
}

bool WaylandDesktop::hasWindow(const QString &title) const
{
    const QJsonObject tree
        = QJsonDocument::fromJson(swaymsg({ QStringLiteral("-t"), QStringLiteral("get_tree") })).object();
    return !findWindow(tree, [&title](const QJsonObject &node) {
        return node.value(QLatin1String("name")).toString() == title;
    }).isEmpty();
}

bool WaylandDesktop::isUrgent(const QString &title) const
{
    const QJsonObject tree
        = QJsonDocument::fromJson(swaymsg({ QStringLiteral("-t"), QStringLiteral("get_tree") })).object();
    // A window that is not there reads as not urgent; hasWindow() tells the two apart. Of several
    // windows with the same title the first in the tree counts.
    return findWindow(
        tree, [&title](const QJsonObject &node) { return node.value(QLatin1String("name")).toString() == title; })
        .value(QLatin1String("urgent"))
        .toBool();
}

bool WaylandDesktop::command(const QString &text) const
{
    // Matches the text of sway's reply, space included, without parsing it. For several commands
    // in one text a single success is enough.
    return swaymsg({ text }).contains("\"success\": true");
}
