// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// Holds locks on one file for the QtLockedFile tests, driven line by line
// through its standard streams. Each reply is "true" or "false", followed by
// "|"-separated log lines that the command produced.
//
//   open                       open the file for reading and writing
//   lock shared|exclusive [wait]
//   unlock
//   unlockafter <ms>           sleep, then unlock
//   holdshared <n>             n threads, each with its own object, take a
//                              shared lock (waiting) and keep it; replies with
//                              the number that succeeded
//   releasethreads             the threads unlock and end
//   exit                       leave normally (the object unlocks)

#include "qtlockedfile_p.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMutex>
#include <QtCore/QSemaphore>
#include <QtCore/QStringList>
#include <QtCore/QTextStream>
#include <QtCore/QThread>

#include <cstdio>
#include <memory>
#include <vector>

using QtLP_Private::QtLockedFile;

namespace {

QMutex logGuard;
QStringList logLines;

void collect(QtMsgType, const QMessageLogContext &, const QString &message)
{
    QMutexLocker locker(&logGuard);
    logLines << message;
}

QString takeLog()
{
    QMutexLocker locker(&logGuard);
    QString text;
    for (const QString &line : qAsConst(logLines))
        text += QLatin1Char('|') + line;
    logLines.clear();
    return text;
}

class SharedHolder : public QThread
{
    Q_OBJECT
public:
    SharedHolder(const QString &path, QSemaphore *locked, QSemaphore *release)
        : m_path(path)
        , m_locked(locked)
        , m_release(release)
    {
    }
    bool succeeded = false;

protected:
    void run() override
    {
        QtLockedFile file(m_path);
        succeeded = file.open(QIODevice::ReadWrite) && file.lock(QtLockedFile::SharedLock, true);
        m_locked->release();
        m_release->acquire();
    }

private:
    QString m_path;
    QSemaphore *m_locked;
    QSemaphore *m_release;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    qInstallMessageHandler(collect);
    const QString path = QString::fromLocal8Bit(argv[1]);
    QtLockedFile file(path);
    QSemaphore locked, release;
    std::vector<std::unique_ptr<SharedHolder>> holders;

    QTextStream in(stdin);
    std::printf("ready\n");
    std::fflush(stdout);
    QString line;
    while (in.readLineInto(&line)) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString command = words.value(0);
        QString answer;
        if (command == QLatin1String("open")) {
            answer = file.open(QIODevice::ReadWrite) ? QStringLiteral("true") : QStringLiteral("false");
        } else if (command == QLatin1String("lock")) {
            const QtLockedFile::LockKind kind
                = words.value(1) == QLatin1String("shared") ? QtLockedFile::SharedLock : QtLockedFile::ExclusiveLock;
            const bool wait = words.value(2) == QLatin1String("wait");
            answer = file.lock(kind, wait) ? QStringLiteral("true") : QStringLiteral("false");
        } else if (command == QLatin1String("unlock")) {
            answer = file.unlock() ? QStringLiteral("true") : QStringLiteral("false");
        } else if (command == QLatin1String("unlockafter")) {
            QThread::msleep(words.value(1).toULong());
            answer = file.unlock() ? QStringLiteral("true") : QStringLiteral("false");
        } else if (command == QLatin1String("holdshared")) {
            const int count = words.value(1).toInt();
            for (int i = 0; i < count; ++i) {
                holders.push_back(std::make_unique<SharedHolder>(path, &locked, &release));
                holders.back()->start();
            }
            locked.acquire(count);
            int succeeded = 0;
            for (const auto &holder : holders)
                succeeded += holder->succeeded ? 1 : 0;
            answer = QString::number(succeeded);
        } else if (command == QLatin1String("releasethreads")) {
            release.release(int(holders.size()));
            for (const auto &holder : holders)
                holder->wait();
            holders.clear();
            answer = QStringLiteral("true");
        } else if (command == QLatin1String("exit")) {
            break;
        } else {
            answer = QStringLiteral("unknown");
        }
        const QByteArray reply = (answer + takeLog()).toUtf8();
        std::printf("%s\n", reply.constData());
        std::fflush(stdout);
    }
    release.release(int(holders.size()));
    for (const auto &holder : holders)
        holder->wait();
    return 0;
}

#include "main.moc"
