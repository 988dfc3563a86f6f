// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// What every application start pays for its single-instance check: a
// non-waiting exclusive lock and unlock on an uncontended file (the gate plus
// the scan of the 64 reader slots). The baseline is opening and closing the
// lock file once.

#include "qtlockedfile_p.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

using QtLP_Private::QtLockedFile;

namespace {

QString lockFilePath()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("bench-lockfile"));
}

void BM_OpenCloseLockFile(benchmark::State &state)
{
    const QString path = lockFilePath();
    for (auto _ : state) {
        QFile file(path);
        benchmark::DoNotOptimize(file.open(QIODevice::ReadWrite));
        file.close();
    }
}
BENCHMARK(BM_OpenCloseLockFile);

void BM_ExclusiveLockUnlock(benchmark::State &state)
{
    QtLockedFile file(lockFilePath());
    if (!file.open(QIODevice::ReadWrite)) {
        state.SkipWithError("cannot open the lock file");
        return;
    }
    for (auto _ : state) {
        if (!file.lock(QtLockedFile::ExclusiveLock, false)) {
            state.SkipWithError("lock failed");
            break;
        }
        file.unlock();
    }
}
BENCHMARK(BM_ExclusiveLockUnlock);

// The first lock of a fresh object also creates the gate mutex.
void BM_FirstLockOfNewObject(benchmark::State &state)
{
    const QString path = lockFilePath();
    for (auto _ : state) {
        QtLockedFile file(path);
        file.open(QIODevice::ReadWrite);
        benchmark::DoNotOptimize(file.lock(QtLockedFile::ExclusiveLock, false));
    }
}
BENCHMARK(BM_FirstLockOfNewObject);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
