// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "x11desktop.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>

namespace {

// What each window manager is started with: its own replacement of any
// other, no session manager, no compositing.
QStringList windowManagerCommand(const QString &name)
{
    if (name == QLatin1String("openbox"))
        return { QStringLiteral("openbox"), QStringLiteral("--sm-disable") };
    // The program's name differs from the name that the tests use.
    if (name == QLatin1String("kwin"))
        return { QStringLiteral("kwin_x11"), QStringLiteral("--replace") };
    if (name == QLatin1String("mutter"))
        return { QStringLiteral("mutter"), QStringLiteral("--x11"), QStringLiteral("--replace"),
            QStringLiteral("--sm-disable") };
    // For an unknown name start() looks up an empty program name, finds nothing and fails before
    // it launches anything.
    return {};
}

} // namespace

X11Desktop::~X11Desktop()
{
    // The window manager ends with its server, and a session bus with it.
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished(5000);
    }
    // This process is dbus-run-session, which ends once the window manager it runs has lost its
    // server and quit. Hence it is only waited for, and killed if that takes more than five
    // seconds.
    if (m_windowManager.state() != QProcess::NotRunning) {
        if (!m_windowManager.waitForFinished(5000))
            m_windowManager.kill();
        m_windowManager.waitForFinished(5000);
    }
}

bool X11Desktop::start(const QString &windowManager, QString *problem)
{
    QStringList command = windowManagerCommand(windowManager);
    // Everything is looked up before the first process starts. xdotool is not used here but by
    // callers through run(). value(0) gives an empty string for an empty command, where at(0)
    // would be out of range.
    for (const QString &tool : { QStringLiteral("Xvfb"), QStringLiteral("xprop"), QStringLiteral("xdotool"),
             QStringLiteral("dbus-run-session"), command.value(0) }) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            *problem = tool + QStringLiteral(" is not installed");
            return false;
        }
    }
    // Only the error output is passed on to the test's own; standard output must stay readable
    // here, as the display number arrives on it.
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // With -displayfd the server picks a free display and writes its number to descriptor 1 once
    // it is ready, so parallel tests do not collide.
    m_server.start(QStringLiteral("Xvfb"),
        { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp") });
    // One deadline for both: the window manager gets what the server has left of the ten seconds.
    QDeadlineTimer deadline(10000);
    // Waits for a whole line, as a partial read could turn display 12 into 1.
    while (!m_server.canReadLine() && !deadline.hasExpired() && m_server.state() != QProcess::NotRunning)
        m_server.waitForReadyRead(100);
    const QByteArray number = m_server.readLine().trimmed();
    if (number.isEmpty()) {
        *problem = QStringLiteral("Xvfb did not start");
        return false;
    }
    // The line "99" gives ":99". This has to be set before environment() and run() are used, since
    // both point clients at it.
    m_display = QLatin1Char(':') + QString::fromLatin1(number);

    // A session bus of its own, as a desktop session has.
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("KWIN_COMPOSE"), QStringLiteral("N"));
    m_windowManager.setProcessEnvironment(env);
    m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_windowManager.setStandardOutputFile(QProcess::nullDevice());
    // Ends the options of dbus-run-session, so that --replace and the like go to the window
    // manager.
    command.prepend(QStringLiteral("--"));
    m_windowManager.start(QStringLiteral("dbus-run-session"), command);
    // xprop prints a window id in this form only when the property is set; otherwise it says that
    // it was not found.
    const QRegularExpression managed(QStringLiteral("window id # 0x[0-9a-f]+"));
    while (!deadline.hasExpired()) {
        const QByteArray check
            = run(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK") });
        const QByteArray supported
            = run(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTED") });
        // The check window shows that a window manager is there, the list that it has announced
        // its features. _NET_ACTIVE_WINDOW must be among them, as activeWindow() reads it.
        if (managed.match(QString::fromLatin1(check)).hasMatch() && supported.contains("_NET_ACTIVE_WINDOW"))
            return true;
        if (m_windowManager.state() == QProcess::NotRunning)
            break;
        QThread::msleep(100);
    }
    *problem = windowManager + QStringLiteral(" did not come up on Xvfb");
    return false;
}

QProcessEnvironment X11Desktop::environment() const
{
    // Clients run as the same user as the test, so its environment is kept, apart from what ties
    // them to another session: a Wayland display, the startup tokens of whoever launched the test,
    // and the authority file of another server.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const char *name : { "WAYLAND_DISPLAY", "DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN", "XAUTHORITY" })
        env.remove(QString::fromLatin1(name));
    return env;
}

QByteArray X11Desktop::run(const QString &program, const QStringList &arguments) const
{
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.setStandardErrorFile(QProcess::nullDevice());
    tool.start(program, arguments);
    // A tool that does not start or hangs for ten seconds gives empty or partial output, never an
    // error; the queries below then answer false or 0.
    if (!tool.waitForFinished(10000)) {
        tool.kill();
        tool.waitForFinished();
    }
    return tool.readAllStandardOutput();
}

bool X11Desktop::manages(quint64 window) const
{
    const QByteArray out
        = run(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST") });
    // xprop lists ids in lower-case hex without padding, so window 4194311 is looked for as
    // 0x400007.
    const QByteArray id = "0x" + QByteArray::number(window, 16);
    // An id must be followed by a comma or end the list; otherwise 0x400007 would also be found in
    // 0x4000071.
    return out.contains(QByteArray(id + ',')) || out.trimmed().endsWith(id);
}

quint64 X11Desktop::activeWindow() const
{
    const QByteArray out
        = run(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW") });
    const int at = out.indexOf("# 0x");
    // Skips the four characters of "# 0x" and reads the rest as hex: "# 0x400007" gives 4194311. A
    // missing property and an id of 0x0 both give 0.
    return at < 0 ? 0 : out.mid(at + 4).trimmed().toULongLong(nullptr, 16);
}

bool X11Desktop::demandsAttention(quint64 window) const
{
    // The id goes to xprop in decimal, which it accepts as well as hex. A window without the
    // property, or one already gone, reads as false.
    return run(
        QStringLiteral("xprop"), { QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_WM_STATE") })
        .contains("_NET_WM_STATE_DEMANDS_ATTENTION");
}
