// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// A single-instance application driven by the tests through its standard
// streams. The first arguments choose the constructor:
//   --id-hex <hex of the UTF-8 id>   QtSingleApplication(id, argc, argv)
//   --flag-ctor                      QtSingleApplication(argc, argv, true)
//   --empty-id                       QtSingleApplication(QString(), argc, argv)
//   --early <hex id, or "-"> <hex message> <timeout>
//                                    before any application object:
//                                    sendToRunningInstance(); prints
//                                    "early <0/1> <ms> <startup id left>"
//                                    and exits (0 when acknowledged, 3 not)
// optionally followed by
//   --auto <hex message>             ask isRunning() at once; a secondary sends
//                                    the message and exits (0 when it was acknowledged)
//   --deny-unshare                   the system refuses unshare() from the start,
//                                    as a container's seccomp filter may (Linux)
// Then it reads one command per line from stdin (see runCommand) and answers
// with one line on stdout. Every received message is reported as
// "message <size> <sha1>"; end of input or "quit" ends the process.

#include "sayline.h"
#include "stdinlines.h"
#include "testmessages.h"
#include "timerlateness.h"

#include <qt_ravlin_gui/qtsingleapplication.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>
#include <QtWidgets/QWidget>

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstddef>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#endif

namespace {

QByteArray flag(bool value)
{
    return value ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}

QString fromHex(const QByteArray &hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

// Counts the raise() calls a window receives.
class RaiseCounter : public QObject
{
public:
    using QObject::QObject;
    int raises = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            ++raises;
        return QObject::eventFilter(watched, event);
    }
};

class Driver
{
public:
    explicit Driver(QtSingleApplication *app)
        : m_app(app)
    {
        QObject::connect(
            app, &QtSingleApplication::messageReceived, app, [this](const QString &message) { onMessage(message); });
    }

    void send(const QByteArray &reply, const QString &message, int timeout, bool throughMetaObject)
    {
        QElapsedTimer clock;
        clock.start();
        bool sent = false;
        if (throughMetaObject) {
            QMetaObject::invokeMethod(
                m_app, "sendMessage", Qt::DirectConnection, Q_RETURN_ARG(bool, sent), Q_ARG(QString, message));
        } else {
            sent = m_app->sendMessage(message, timeout);
        }
        say(reply + ' ' + flag(sent) + ' ' + QByteArray::number(clock.elapsed()));
    }

    void runCommand(const QByteArray &line)
    {
        const QList<QByteArray> words = line.split(' ');
        const QByteArray &command = words.at(0);
        const auto arg = [&words](int i) { return i < words.size() ? words.at(i) : QByteArray(); };
        if (command == "isRunning") {
            say("isRunning " + flag(m_app->isRunning()));
        } else if (command == "initialize") {
            m_app->initialize();
            say("initialize");
        } else if (command == "id") {
            say("id " + m_app->id().toUtf8().toHex());
        } else if (command == "send") { // send <timeout> <hex>
            send(command, fromHex(arg(2)), arg(1).toInt(), false);
        } else if (command == "sendsize") { // sendsize <timeout> <utf-8 bytes>
            send(command, TestMessages::generated(arg(2).toInt()), arg(1).toInt(), false);
        } else if (command == "earlyself") { // earlyself <hex>: sendToRunningInstance() with this id
            QElapsedTimer clock;
            clock.start();
            const bool sent = QtSingleApplication::sendToRunningInstance(fromHex(arg(1)), m_app->id(), 4000);
            say("earlyself " + flag(sent) + ' ' + QByteArray::number(clock.elapsed()));
        } else if (command == "sendmeta") { // sendmeta <hex>: the one-argument slot
            send(command, fromHex(arg(1)), 0, true);
        } else if (command == "window") { // window <activations on> <then off 0/1>
            makeWindow(arg(1).toInt(), arg(2) == "1");
        } else if (command == "destroywindow") {
            delete m_window;
            say("destroywindow " + flag(m_app->activationWindow() == nullptr));
        } else if (command == "activate") {
            m_app->activateWindow();
            say("activate " + windowReport());
        } else if (command == "nested") { // nested <ms>: every receiver runs an event loop that long
            m_nestedMs = arg(1).toInt();
            say("nested");
        } else if (command == "rawconnect") { // rawconnect <server name>
            QLocalSocket socket;
            socket.connectToServer(QString::fromUtf8(arg(1)));
            say("rawconnect " + flag(socket.waitForConnected(2000)));
        } else if (command == "rawtakeover") { // rawtakeover <server name>
            const QString name = QString::fromUtf8(arg(1));
            const bool removed = QLocalServer::removeServer(name);
            QLocalServer server;
            const bool listening = server.listen(name);
            say("rawtakeover " + flag(removed) + ' ' + flag(listening));
        } else if (command == "squat") { // squat <server name>: listen there for anyone, answer "ack"
            listenForAnyone(QString::fromUtf8(arg(1)));
        } else if (command == "ticker") { // a 10 ms timer whose worst lateness "lateness" reports
            m_lateness.start();
            say("ticker");
        } else if (command == "lateness") {
            say("lateness " + QByteArray::number(m_lateness.takeWorst()));
        } else if (command == "nofile") { // nofile <free>: at most <free> more open files from now on
            say("nofile " + flag(limitOpenFiles(arg(1).toInt())));
        } else if (command == "canopen") { // whether the application can still open a file
            say("canopen " + flag(canOpenFile()));
        } else if (command == "aslimit") { // aslimit <MiB>: at most that much address space from now on
            say("aslimit " + flag(limitAddressSpace(arg(1).toLongLong())));
        } else if (command == "quit") {
            m_app->quit();
        } else {
            say("unknown " + command);
        }
    }

private:
    static bool canOpenFile()
    {
        QFile file(QStringLiteral("/dev/null"));
        return file.open(QIODevice::ReadOnly);
    }

    static bool limitOpenFiles(int free)
    {
#ifdef Q_OS_UNIX
        // New descriptors take the lowest free numbers, so the limit counts
        // from the highest one in use, and the gaps below it (descriptors
        // inherited from whoever started the test) are filled for good:
        // otherwise they would be free descriptors beyond the count.
        int highest = 0;
        for (int fd = 0; fd < 65536; ++fd) {
            if (fcntl(fd, F_GETFD) != -1)
                highest = fd;
        }
        for (;;) {
            const int filler = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (filler < 0)
                return false;
            if (filler > highest) {
                ::close(filler);
                break;
            }
        }
        rlimit limit {};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = rlim_t(highest + 1 + free);
        return setrlimit(RLIMIT_NOFILE, &limit) == 0;
#else
        Q_UNUSED(free)
        return false;
#endif
    }

    static bool limitAddressSpace(qint64 mebibytes)
    {
#ifdef Q_OS_UNIX
        // The soft limit only, as a service manager or a hardened session
        // sets it.
        rlimit limit {};
        getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = rlim_t(mebibytes) * 1024u * 1024u;
        return mebibytes > 0 && setrlimit(RLIMIT_AS, &limit) == 0;
#else
        Q_UNUSED(mebibytes)
        return false;
#endif
    }

    // A server open to every user that reports whatever reaches it as
    // "heard <hex>" and acknowledges it, as a squatter would.
    void listenForAnyone(const QString &name)
    {
        auto *server = new QLocalServer(m_app);
        server->setSocketOptions(QLocalServer::WorldAccessOption);
        QObject::connect(server, &QLocalServer::newConnection, server, [server] {
            while (QLocalSocket *connection = server->nextPendingConnection()) {
                QObject::connect(connection, &QLocalSocket::readyRead, connection, [connection] {
                    say("heard " + connection->readAll().toHex());
                    connection->write("ack");
                });
            }
        });
        say("squat " + flag(server->listen(name)));
    }

    QByteArray windowReport() const
    {
        if (!m_window)
            return QByteArrayLiteral("nowindow");
        return "state " + QByteArray::number(int(m_window->windowState())) + " raises "
            + QByteArray::number(m_counter->raises);
    }

    void makeWindow(int activations, bool thenOff)
    {
        m_window = new QWidget;
        m_counter = new RaiseCounter(m_window);
        m_window->installEventFilter(m_counter);
        m_window->resize(200, 100);
        m_window->show();
        m_window->setWindowState(Qt::WindowMinimized | Qt::WindowMaximized);
        for (int i = 0; i < activations; ++i)
            m_app->setActivationWindow(m_window, true);
        if (thenOff)
            m_app->setActivationWindow(m_window, false);
        say("window " + windowReport());
    }

    void onMessage(const QString &message)
    {
        // The application's receivers run before any activation of the same message.
        QByteArray line = "message " + TestMessages::digest(message);
        if (m_window)
            line += ' ' + windowReport();
        say(line);
        if (m_window) {
            QTimer::singleShot(0, m_window, [this] {
                say("after " + windowReport());
                m_window->setWindowState(m_window->windowState() | Qt::WindowMinimized);
            });
        }
        if (m_nestedMs > 0) {
            // As a message box would: further messages arrive inside this loop.
            QEventLoop loop;
            QTimer::singleShot(m_nestedMs, &loop, &QEventLoop::quit);
            loop.exec();
            say("handled " + TestMessages::digest(message));
        }
    }

    QtSingleApplication *m_app;
    QPointer<QWidget> m_window;
    RaiseCounter *m_counter = nullptr;
    int m_nestedMs = 0;
    TimerLateness m_lateness;
};

// A seccomp filter that makes unshare() fail with EPERM for this process and
// its threads; false where there is none.
bool denyUnshare()
{
#ifdef Q_OS_LINUX
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_unshare, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog filter { static_cast<unsigned short>(sizeof program / sizeof program[0]), program };
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
#else
    return false;
#endif
}

} // namespace

// The hand-over of a launch that has built nothing yet.
int sendEarly(const QByteArray &hexId, const QByteArray &hexMessage, int timeout)
{
    QElapsedTimer clock;
    clock.start();
    const bool sent = QtSingleApplication::sendToRunningInstance(
        fromHex(hexMessage), hexId == "-" ? QString() : fromHex(hexId), timeout);
    const QByteArray left = qgetenv("DESKTOP_STARTUP_ID");
    say("early " + flag(sent) + ' ' + QByteArray::number(clock.elapsed()) + ' '
        + (left.isEmpty() ? QByteArray("-") : left));
    return QCoreApplication::instance() ? 4 : sent ? 0 : 3;
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc < 2)
        return 2;
    const QByteArray mode = argv[1];
    if (mode == "--early")
        return argc >= 5 ? sendEarly(argv[2], argv[3], std::atoi(argv[4])) : 2;
    QByteArray autoMessage;
    bool autoMode = false;
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "--auto") == 0) {
            autoMode = true;
            autoMessage = argv[i + 1];
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--deny-unshare") == 0 && !denyUnshare())
            return 4;
    }

    QtSingleApplication *app = nullptr;
    if (mode == "--id-hex" && argc >= 3)
        app = new QtSingleApplication(QString::fromUtf8(QByteArray::fromHex(argv[2])), argc, argv);
    else if (mode == "--flag-ctor")
        app = new QtSingleApplication(argc, argv, true);
    else if (mode == "--empty-id")
        app = new QtSingleApplication(QString(), argc, argv);
    else
        return 2;

    // Windows come and go under test control; only stdin ends the helper.
    app->setQuitOnLastWindowClosed(false);
    int status = 0;
    {
        Driver driver(app);
        if (autoMode) {
            const bool running = app->isRunning();
            say("isRunning " + flag(running));
            if (running) {
                const bool sent = app->sendMessage(fromHex(autoMessage), 5000);
                say("send " + flag(sent));
                delete app;
                return sent ? 0 : 3;
            }
        }

        const StdinLines input(
            app, [&driver](const QByteArray &line) { driver.runCommand(line); }, [app] { app->quit(); });
        say("ready");
        status = app->exec();
    }
    delete app;
    return status;
}
