// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// What the kernel services do beyond Windows' own where the system has none:
// the files that hold the mutexes, the bound on waits for other processes'
// internal locks, and fork. Other processes are copies of this program in
// child mode (childcommands.h, with the extra commands below).

#include "kernelservices.h"

#include "bytelock_unix.h"
#include "childcommands.h"
#include "childprocess.h"
#include "mutexstore_unix.h"
#include "nameindex_unix.h"
#include "privatedirectory_unix.h"
#include "testrun.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <fcntl.h>
#include <iostream>
#include <signal.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>

namespace {

std::wstring wide(const QByteArray &utf8)
{
    return QString::fromUtf8(utf8).toStdWString();
}

QByteArray uniqueName(const QByteArray &what)
{
    static int counter = 0;
    return "QtLockedFile mutex c:/Tests/" + what + ' ' + QByteArray::number(GetCurrentProcessId()) + ':'
        + QByteArray::number(++counter);
}

QByteArray reply(int index, DWORD error)
{
    return QByteArray::number(index) + ' ' + QByteArray::number(error);
}

QByteArray reply(DWORD value)
{
    return QByteArray::number(value);
}

// Commands of this program's children on top of the common ones:
//   lockbyte <offset> <path>  -> <1 | 0 errno>; takes a write lock on one
//                                byte of the file, as the layer's internal
//                                locks do, and keeps it
//   forkowning                -> forks; the forked child (no exec) answers
//                                "<pid> <wait result on handle 0> <error>",
//                                then sleeps; the parent does not answer
//   store                     -> the path of the private directory
//   plainpath                 -> "path <the path by which others cannot
//                                redirect it>", or "path " for none
bool unixCommand(const std::string &command, std::istream &arguments, const std::vector<HANDLE> &handles)
{
    if (command == "lockbyte") {
        off_t offset = 0;
        std::string path;
        arguments >> offset;
        std::getline(arguments >> std::ws, path);
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd >= 0 && qt_ravlin_kernel::lockByte(fd, F_WRLCK, offset))
            std::cout << 1 << std::endl;
        else
            std::cout << 0 << ' ' << errno << std::endl;
        return true;
    }
    if (command == "forkowning") {
        std::cout.flush();
        if (fork() == 0) {
            const DWORD waited = WaitForSingleObject(handles.empty() ? nullptr : handles.front(), 0);
            std::cout << getpid() << ' ' << waited << ' ' << GetLastError() << std::endl;
            // Nothing of the test's pipes stays open here.
            ::close(STDIN_FILENO);
            ::close(STDOUT_FILENO);
            ::sleep(60);
            std::_Exit(0);
        }
        return true;
    }
    if (command == "store") {
        const std::string link = "/proc/self/fd/" + std::to_string(qt_ravlin_kernel::privateDirectory());
        char path[4096];
        const ssize_t size = readlink(link.c_str(), path, sizeof path - 1);
        std::cout << std::string(path, size > 0 ? std::size_t(size) : 0) << std::endl;
        return true;
    }
    if (command == "plainpath") {
        std::cout << "path " << qt_ravlin_kernel::privateDirectoryUnalterablePath() << std::endl;
        return true;
    }
    return false;
}

// A private directory for the store of the children of one test, so that
// the store's files can be looked at.
class ScratchRuntime
{
public:
    ScratchRuntime()
    {
        m_runtime = m_scratch.filePath(QStringLiteral("runtime"));
        QDir().mkpath(m_runtime);
        QFile::setPermissions(m_runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The children keep their store here (see childMain()).
        m_environment.insert(QStringLiteral("KERNELSERVICES_STORE"), m_runtime + QStringLiteral("/qt-ravlin"));
    }
    bool isValid() const { return m_scratch.isValid(); }
    QString path(const QString &name) const { return m_scratch.filePath(name); }
    QString runtime() const { return m_runtime; }
    const QProcessEnvironment &environment() const { return m_environment; }

private:
    QTemporaryDir m_scratch;
    QString m_runtime;
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
};

QStringList mutexFiles(const QString &store)
{
    const QString pattern = QString::fromLatin1(qt_ravlin_kernel::MutexFilePrefix) + QLatin1Char('*');
    return QDir(store).entryList({ pattern }, QDir::Files | QDir::System);
}

} // namespace

class tst_KernelServicesUnix : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plantedSymlinksAreRefused();
    void lostIndexIsRebuilt();
    void deadHoldersLeaveNoFiles();
    void stoppedHolderOfAMutexFileDelaysCallsWithinTheBound();
    void stoppedHolderOfTheIndexDelaysCreateWithinTheBound();
    void forkedChildKeepsNoMutexAlive();
    void plainPathOnlyWhereNobodyElseCanRedirectIt_data();
    void plainPathOnlyWhereNobodyElseCanRedirectIt();
};

// The private directory and the files in it are never followed through
// symlinks.
void tst_KernelServicesUnix::plantedSymlinksAreRefused()
{
    ScratchRuntime scratch;
    QVERIFY(scratch.isValid());
    const QString victim = scratch.path(QStringLiteral("victim"));
    QVERIFY(QDir().mkpath(victim));
    const QString store = scratch.runtime() + QStringLiteral("/qt-ravlin");
    const QByteArray name = uniqueName("Planted");

    // The store itself replaced by a symlink.
    QVERIFY(QFile::link(victim, store));
    {
        ChildProcess child;
        QVERIFY(child.start(QStringList(), scratch.environment()));
        QCOMPARE(child.call("create 0 " + name), reply(-1, ERROR_ACCESS_DENIED));
    }
    QVERIFY(QDir(victim).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty());
    QVERIFY(QFile::remove(store));

    // A store that others can enter.
    QVERIFY(QDir().mkpath(store));
    QVERIFY(QFile::setPermissions(store,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
            | QFileDevice::ExeOther));
    {
        ChildProcess child;
        QVERIFY(child.start(QStringList(), scratch.environment()));
        QCOMPARE(child.call("create 0 " + name), reply(-1, ERROR_ACCESS_DENIED));
    }
    QVERIFY(QFile::setPermissions(store, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    // A mutex file replaced by a symlink: find its file while the mutex
    // exists, then plant the link in its place.
    QStringList before;
    {
        ChildProcess child;
        QVERIFY(child.start(QStringList(), scratch.environment()));
        QCOMPARE(child.call("create 0 " + name), reply(0, ERROR_SUCCESS));
        before = mutexFiles(store);
        child.kill();
    }
    QCOMPARE(before.size(), 1);
    const QString mutexFile = store + QLatin1Char('/') + before.first();
    QFile::remove(mutexFile);
    const QString target = victim + QStringLiteral("/target");
    QVERIFY(QFile::link(target, mutexFile));
    {
        ChildProcess child;
        QVERIFY(child.start(QStringList(), scratch.environment()));
        QCOMPARE(child.call("create 0 " + name), reply(-1, ERROR_ACCESS_DENIED));
        QCOMPARE(child.call("open " + name), reply(-1, ERROR_ACCESS_DENIED));
    }
    QVERIFY(!QFileInfo::exists(target));
}

// The index that answers look-ups of missing names is rebuilt from the
// files present when it is lost, so a mutex that exists is still found.
void tst_KernelServicesUnix::lostIndexIsRebuilt()
{
    ScratchRuntime scratch;
    QVERIFY(scratch.isValid());
    const QByteArray name = uniqueName("Indexed");
    ChildProcess holder, finder;
    QVERIFY(holder.start(QStringList(), scratch.environment()));
    QCOMPARE(holder.call("create 1 " + name), reply(0, ERROR_SUCCESS));
    const QString store = QString::fromLocal8Bit(holder.call("store"));
    const QString index = store + QLatin1Char('/') + QString::fromLatin1(qt_ravlin_kernel::NameIndexFileName);
    QVERIFY(QFile::remove(index));
    QVERIFY(finder.start(QStringList(), scratch.environment()));
    QCOMPARE(finder.call("open " + name), reply(0, ERROR_SUCCESS));
    QCOMPARE(finder.call("wait 0 0"), reply(WAIT_TIMEOUT));
    QCOMPARE(holder.call("release 0"), QByteArray("1 0"));
    QCOMPARE(finder.call("wait 0 0"), reply(WAIT_OBJECT_0));
}

// Files of names whose holders all died do not pile up: the next look-up of
// the name removes the file.
void tst_KernelServicesUnix::deadHoldersLeaveNoFiles()
{
    ScratchRuntime scratch;
    QVERIFY(scratch.isValid());
    const QByteArray name = uniqueName("Left behind");
    ChildProcess holder, finder;
    QVERIFY(holder.start(QStringList(), scratch.environment()));
    QVERIFY(finder.start(QStringList(), scratch.environment()));
    const QString store = QString::fromLocal8Bit(finder.call("store"));
    QCOMPARE(holder.call("create 1 " + name), reply(0, ERROR_SUCCESS));
    holder.kill();
    QCOMPARE(mutexFiles(store).size(), 1);
    QCOMPARE(finder.call("open " + name), reply(-1, ERROR_FILE_NOT_FOUND));
    QCOMPARE(mutexFiles(store).size(), 0);
    // A closed last handle removes the file at once, also while owned.
    QCOMPARE(finder.call("create 1 " + name), reply(0, ERROR_SUCCESS));
    QCOMPARE(finder.call("close 0"), QByteArray("1"));
    QCOMPARE(mutexFiles(store).size(), 0);
}

// A process that stopped while it held a mutex file's internal lock makes
// the calls that need that lock fail after a bounded time; calls that do
// not need it go on.
void tst_KernelServicesUnix::stoppedHolderOfAMutexFileDelaysCallsWithinTheBound()
{
    ScratchRuntime scratch;
    QVERIFY(scratch.isValid());
    const QByteArray name = uniqueName("Stopped holder");
    ChildProcess creator, stopped, caller;
    QVERIFY(creator.start(QStringList(), scratch.environment()));
    QVERIFY(stopped.start(QStringList(), scratch.environment()));
    QVERIFY(caller.start(QStringList(), scratch.environment()));
    QCOMPARE(creator.call("create 1 " + name), reply(0, ERROR_SUCCESS));
    const QByteArray file
        = creator.call("store") + '/' + QByteArray::fromStdString(qt_ravlin_kernel::mutexFileName(wide(name)));
    QVERIFY(QFileInfo::exists(QString::fromLocal8Bit(file)));
    QCOMPARE(stopped.call("lockbyte " + QByteArray::number(qlonglong(qt_ravlin_kernel::MetaByte)) + ' ' + file),
        QByteArray("1"));
    QCOMPARE(::kill(pid_t(stopped.processId()), SIGSTOP), 0);

    const qint64 bound = qt_ravlin_kernel::InternalLockBound.count();
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(caller.call("create 0 " + name), reply(-1, ERROR_TIMEOUT));
    QCOMPARE(caller.call("open " + name), reply(-1, ERROR_TIMEOUT));
    // Leaving needs the lock too, but a handle is closed all the same.
    QCOMPARE(creator.call("release 0"), QByteArray("1 0"));
    QCOMPARE(creator.call("close 0"), QByteArray("1"));
    QVERIFY2(timer.elapsed() < 3 * bound + 5000, QByteArray::number(timer.elapsed()).constData());

    stopped.kill();
    QCOMPARE(caller.call("open " + name), reply(-1, ERROR_FILE_NOT_FOUND));
    QCOMPARE(caller.call("create 1 " + name), reply(0, ERROR_SUCCESS));
    QCOMPARE(creator.call("open " + name), reply(1, ERROR_SUCCESS));
    QCOMPARE(creator.call("wait 1 0"), reply(WAIT_TIMEOUT));
}

// A process that stopped while it held the name index's internal lock makes
// a process that has not set up its index yet fail to create mutexes for a
// bounded time, then succeed once the holder is gone; opening needs no
// index.
void tst_KernelServicesUnix::stoppedHolderOfTheIndexDelaysCreateWithinTheBound()
{
    ScratchRuntime scratch;
    QVERIFY(scratch.isValid());
    const QByteArray existing = uniqueName("Indexed before");
    const QByteArray name = uniqueName("Created while stopped");
    ChildProcess creator, stopped, caller;
    QVERIFY(creator.start(QStringList(), scratch.environment()));
    QCOMPARE(creator.call("create 1 " + existing), reply(0, ERROR_SUCCESS));
    const QByteArray index = creator.call("store") + '/' + qt_ravlin_kernel::NameIndexFileName;
    QVERIFY(stopped.start(QStringList(), scratch.environment()));
    QCOMPARE(
        stopped.call("lockbyte " + QByteArray::number(qlonglong(qt_ravlin_kernel::NameIndexLockByte)) + ' ' + index),
        QByteArray("1"));
    QCOMPARE(::kill(pid_t(stopped.processId()), SIGSTOP), 0);

    QVERIFY(caller.start(QStringList(), scratch.environment()));
    const qint64 bound = qt_ravlin_kernel::InternalLockBound.count();
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(caller.call("create 0 " + name), reply(-1, ERROR_TIMEOUT));
    QVERIFY2(timer.elapsed() < bound + 5000, QByteArray::number(timer.elapsed()).constData());
    QCOMPARE(caller.call("open " + existing), reply(0, ERROR_SUCCESS));
    QCOMPARE(caller.call("wait 0 0"), reply(WAIT_TIMEOUT));

    stopped.kill();
    QCOMPARE(caller.call("create 0 " + name), reply(1, ERROR_SUCCESS));
    QCOMPARE(creator.call("open " + name), reply(1, ERROR_SUCCESS));
}

// A child forked without exec gets none of the parent's handles, so the
// parent's death abandons its mutexes at once while the child lives on.
void tst_KernelServicesUnix::forkedChildKeepsNoMutexAlive()
{
    const QByteArray name = uniqueName("Forked");
    HANDLE mine = CreateMutexW(nullptr, FALSE, wide(name).c_str());
    QVERIFY(mine != nullptr);
    ChildProcess owner;
    QVERIFY(owner.start());
    QCOMPARE(owner.call("open " + name), reply(0, ERROR_SUCCESS));
    QCOMPARE(owner.call("wait 0 0"), reply(WAIT_OBJECT_0));
    const QList<QByteArray> forked = owner.call("forkowning").split(' ');
    QCOMPARE(forked.size(), 3);
    const pid_t forkedChild = pid_t(forked[0].toInt());
    QVERIFY(forkedChild > 0);
    QCOMPARE(WaitForSingleObject(mine, 0), DWORD(WAIT_TIMEOUT));
    owner.kill();
    const DWORD afterDeath = WaitForSingleObject(mine, 0);
    const bool childAlive = ::kill(forkedChild, 0) == 0;
    ::kill(forkedChild, SIGKILL);
    QVERIFY(childAlive);
    QCOMPARE(afterDeath, DWORD(WAIT_ABANDONED));
    // The parent's handle is not the child's.
    QCOMPARE(forked[1], reply(WAIT_FAILED));
    QCOMPARE(forked[2], reply(ERROR_INVALID_HANDLE));
    QVERIFY(ReleaseMutex(mine));
    QVERIFY(CloseHandle(mine));
}

// The directory is named by its plain path (cheaper to reach than through
// its descriptor) only where no one but the user and root can change what
// that path names.
void tst_KernelServicesUnix::plainPathOnlyWhereNobodyElseCanRedirectIt_data()
{
    QTest::addColumn<int>("parentMode");
    QTest::addColumn<int>("parentOwner"); // -1: the user
    QTest::addColumn<int>("grandparentMode");
    QTest::addColumn<bool>("throughSymlink");
    QTest::addColumn<bool>("plain");

    const int other = 54321;
    QTest::newRow("closed to others") << 0755 << -1 << 0755 << false << true;
    QTest::newRow("reached through a symlink") << 0755 << -1 << 0755 << true << true;
    QTest::newRow("parent others can write") << 0777 << -1 << 0755 << false << false;
    QTest::newRow("parent the group can write") << 0775 << -1 << 0755 << false << false;
    QTest::newRow("grandparent others can write") << 0755 << -1 << 0757 << false << false;
    QTest::newRow("sticky parent, the user's entry") << 01777 << -1 << 0755 << false << true;
    QTest::newRow("parent of another user") << 0755 << other << 0755 << false << false;
    QTest::newRow("sticky grandparent, another user's entry") << 0755 << other << 01777 << false << false;
}

void tst_KernelServicesUnix::plainPathOnlyWhereNobodyElseCanRedirectIt()
{
    QFETCH(int, parentMode);
    QFETCH(int, parentOwner);
    QFETCH(int, grandparentMode);
    QFETCH(bool, throughSymlink);
    QFETCH(bool, plain);
    if (parentOwner >= 0 && geteuid() != 0)
        QSKIP("giving a directory to another user needs root");

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString grandparent = scratch.filePath(QStringLiteral("up"));
    const QString parent = grandparent + QStringLiteral("/parent");
    QVERIFY(QDir().mkpath(parent));
    const QString store = parent + QStringLiteral("/store");
    QVERIFY(::chmod(QFile::encodeName(grandparent).constData(), mode_t(grandparentMode)) == 0);
    QVERIFY(::chmod(QFile::encodeName(parent).constData(), mode_t(parentMode)) == 0);
    if (parentOwner >= 0)
        QVERIFY(::chown(QFile::encodeName(parent).constData(), uid_t(parentOwner), gid_t(parentOwner)) == 0);
    QString given = store;
    if (throughSymlink) {
        QVERIFY(QFile::link(grandparent, scratch.filePath(QStringLiteral("link"))));
        given = scratch.filePath(QStringLiteral("link/parent/store"));
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KERNELSERVICES_STORE"), given);
    ChildProcess child;
    QVERIFY(child.start(QStringList(), environment));
    const QByteArray canonical = QFile::encodeName(QFileInfo(parent).canonicalFilePath() + QStringLiteral("/store"));
    QCOMPARE(child.call("store"), canonical);
    QCOMPARE(child.call("plainpath"), "path " + (plain ? canonical : QByteArray()));
    QVERIFY(child.exit());
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "child") == 0)
        return childMain(unixCommand);
    tst_KernelServicesUnix test;
    return TestRun::exec(&test, argc, argv);
}

#include "tst_kernelservices_unix.moc"
