// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// What every application start pays for its single-instance check: a
// non-waiting exclusive lock and unlock on an uncontended file (the gate plus
// the scan of the 64 reader slots). The baseline is opening and closing the
// lock file once; the two run alternately (alternation.h).

#include "alternation.h"
#include "qtlockedfile_p.h"
#include "ratioreporter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using QtLP_Private::QtLockedFile;

namespace {

QString lockFilePath()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("bench-lockfile"));
}

bool openClose(const QString &path)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadWrite);
    file.close();
    return opened;
}

// Lock and unlock against one open and close, alternately.
void BM_ExclusiveLockUnlock(benchmark::State &state)
{
    const QString path = lockFilePath();
    QtLockedFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        state.SkipWithError("cannot open the lock file");
        return;
    }
    runAlternately(
        state,
        [&] {
            const bool locked = file.lock(QtLockedFile::ExclusiveLock, false);
            file.unlock();
            return locked;
        },
        [&] { return openClose(path); }, 100);
}

// The first lock of a fresh object, which also creates the gate mutex, with
// its open, against one open and close.
void BM_FirstLockOfNewObject(benchmark::State &state)
{
    const QString path = lockFilePath();
    runAlternately(
        state,
        [&] {
            QtLockedFile file(path);
            return file.open(QIODevice::ReadWrite) && file.lock(QtLockedFile::ExclusiveLock, false);
        },
        [&] { return openClose(path); }, 20);
}

void registerAll()
{
    alternatingRatio(benchmark::RegisterBenchmark("BM_ExclusiveLockUnlock", BM_ExclusiveLockUnlock))
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.1);
    alternatingRatio(benchmark::RegisterBenchmark("BM_FirstLockOfNewObject", BM_FirstLockOfNewObject))
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.1);
}

void printRatios(RatioReporter &reporter)
{
    std::printf("\nRatios to one open and close of the lock file, sides alternated:\n");
    reporter.printRatio("exclusive lock + unlock / open + close", "BM_ExclusiveLockUnlock");
    reporter.printRatio("first lock of a new object (open, gate, lock) / open + close", "BM_FirstLockOfNewObject");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    registerAll();
    return runBenchmarksWithRatios(argc, argv, printRatios);
}
