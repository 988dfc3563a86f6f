// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// The running instance under a flood of idle connections:
// - the delivery time of one message (sendMessage until the running instance
//   in another process reports it) with 1000 idle connections held open by a
//   third process, as a ratio to the same delivery with no other connection,
//   the two in alternating blocks;
// - the worst stall of the running instance's GUI thread meanwhile, as the
//   worst lateness of a 10 ms timer there, in ms.

#include "alternation.h"
#include "peernames.h"
#include "ratioreporter.h"

#include <qt_ravlin_gui/qtsingleapplication.h>

#include <QtCore/QDateTime>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <QtNetwork/QLocalSocket>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace {

const QString helperPath = QStringLiteral(SINGLE_INSTANCE_BENCH_HELPER);
constexpr int idleConnections = 1000;
constexpr unsigned long settleMs = 5;
constexpr unsigned long blockSettleMs = 200;

QString applicationId;
QString serverName;
QProcess *running = nullptr;
QProcess *flooder = nullptr;
qint64 worstFloodStall = -1;

// The next line of the process that begins with prefix.
QByteArray lineFrom(QProcess *process, const QByteArray &prefix, int timeout = 10000)
{
    const QDeadlineTimer deadline(timeout);
    while (!deadline.hasExpired()) {
        while (process->canReadLine()) {
            const QByteArray line = process->readLine().trimmed();
            if (line.startsWith(prefix))
                return line;
        }
        process->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    return QByteArray();
}

QByteArray ask(QProcess *process, const QByteArray &command, const QByteArray &reply)
{
    process->write(command + '\n');
    process->waitForBytesWritten(5000);
    return lineFrom(process, reply, 60000);
}

qint64 stallOfRunning()
{
    const QByteArray line = ask(running, "stall", "stall ");
    return line.isEmpty() ? -1 : line.mid(6).toLongLong();
}

bool deliver(QtSingleApplication *app)
{
    return app->sendMessage(QStringLiteral("/home/user/document.txt"), 5000) && !lineFrom(running, "message").isEmpty();
}

// One delivery, after the same untimed preparation: the flood process brings
// its idle connections to the count (replacing those the running instance
// dropped for the last delivery), then a short pause lets the running
// instance take the new connections, so that the time measured is the
// delivery's own. Only the count differs between the two sides.
struct Side
{
    int connections;
    int deliveries;
    std::vector<double> timesNs;
    const char *failure = nullptr;

    void run(QtSingleApplication *app)
    {
        const QByteArray topUp = "topup " + QByteArray::number(connections);
        for (int i = 0; i < deliveries && !failure; ++i) {
            if (ask(flooder, topUp, "topped").isEmpty()) {
                failure = "idle connections not connected";
                break;
            }
            // The first top-up of a block brings (or takes away) all the idle
            // connections at once; the running instance takes them in first.
            QThread::msleep(i == 0 ? blockSettleMs : settleMs);
            const auto start = std::chrono::steady_clock::now();
            if (!deliver(app))
                failure = "message not delivered";
            timesNs.push_back(
                double(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
                           .count()));
        }
    }

    double medianNs()
    {
        if (timesNs.empty())
            return 0.0;
        const auto middle = timesNs.begin() + std::ptrdiff_t(timesNs.size() / 2);
        std::nth_element(timesNs.begin(), middle, timesNs.end());
        return *middle;
    }
};

// Each iteration a block of deliveries alone and a block beside the flood,
// the order of the blocks alternating, so that neither side always follows
// the other's connections.
void BM_DeliveryBesideIdleConnections(benchmark::State &state)
{
    auto *app = static_cast<QtSingleApplication *>(QCoreApplication::instance());
    constexpr int block = 25;
    Side alone { 0, block, {} };
    Side beside { idleConnections, block, {} };
    stallOfRunning();
    bool besideFirst = false;
    qint64 stall = -1;
    for (auto _ : state) {
        besideFirst = !besideFirst;
        if (besideFirst) {
            beside.run(app);
            stall = std::max(stall, stallOfRunning());
            alone.run(app);
        } else {
            alone.run(app);
            stallOfRunning();
            beside.run(app);
            stall = std::max(stall, stallOfRunning());
        }
        if (alone.failure || beside.failure) {
            state.SkipWithError(alone.failure ? alone.failure : beside.failure);
            return;
        }
    }
    // Medians of the deliveries: one delayed by other work on the machine
    // does not decide the ratio.
    const double besideNs = beside.medianNs();
    const double aloneNs = alone.medianNs();
    state.counters["ratio"] = aloneNs > 0 ? besideNs / aloneNs : 0.0;
    state.counters["ours_us"] = besideNs / 1000.0;
    state.counters["floor_us"] = aloneNs / 1000.0;
    state.counters["worst_stall_ms"] = double(stall);
    worstFloodStall = std::max(worstFloodStall, stall);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString unique = QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-')
        + QString::number(QDateTime::currentMSecsSinceEpoch());
    applicationId = QStringLiteral("benchFlood-") + unique;
    QtSingleApplication app(applicationId, argc, argv);

    QProcess process;
    running = &process;
    // One warning for every connection dropped; nobody reads them here, and
    // a full pipe would block the running instance.
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(helperPath, { QStringLiteral("report"), applicationId });
    if (!process.waitForStarted(30000) || lineFrom(running, "ready", 30000).isEmpty() || !app.isRunning()) {
        std::fprintf(stderr, "the running instance did not start\n");
        return 1;
    }
    serverName = PeerNames::serverName(applicationId);
    const QString serverAddress = PeerNames::serverAddress(serverName);
    // The idle connections come from a process of their own, as they would.
    QProcess flood;
    flooder = &flood;
    flood.start(helperPath, { QStringLiteral("flood"), serverAddress });
    if (!flood.waitForStarted(30000) || lineFrom(flooder, "ready", 30000).isEmpty()) {
        std::fprintf(stderr, "the flood did not start\n");
        return 1;
    }

    alternatingRatio(
        benchmark::RegisterBenchmark("BM_DeliveryBesideIdleConnections", BM_DeliveryBesideIdleConnections), 5)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(4);
    const int status = runBenchmarksWithRatios(argc, argv, [](RatioReporter &reporter) {
        std::printf("\n");
        reporter.printRatio("delivery beside 1000 idle connections / alone, blocks alternated",
            "BM_DeliveryBesideIdleConnections", "(target <= 1.50x)");
        if (worstFloodStall >= 0)
            std::printf("worst GUI thread stall of the running instance during the flood: %lld ms (target < 50 ms)\n",
                static_cast<long long>(worstFloodStall));
    });

    flood.closeWriteChannel();
    flood.waitForFinished(10000);
    process.closeWriteChannel();
    process.waitForFinished(10000);
    // The lock file stays behind by design; this run's id is never used again.
    QFile::remove(PeerNames::lockFilePath(serverName));
    return status;
}
