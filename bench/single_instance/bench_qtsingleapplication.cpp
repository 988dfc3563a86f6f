// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// Single-instance costs, each read as a ratio to a baseline of the same run:
// - a sendMessage round trip to the running instance in another process
//   against one bare QLocalSocket connect/write/read round trip;
// - a second launch end to end (construct, isRunning, send the arguments,
//   exit) against a process that constructs a plain QApplication and exits.

#include "peernames.h"
#include "ratioreporter.h"

#include <qt_ravlin_gui/qtsingleapplication.h>

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QtEndian>
#include <QtNetwork/QLocalSocket>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const QString helperPath = QStringLiteral(SINGLE_INSTANCE_BENCH_HELPER);
QString applicationId;
QString bareServerName;

QByteArray frame(const QByteArray &text)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(quint32(text.size()), bytes.data());
    return bytes + text;
}

void BM_BareLocalSocketRoundTrip(benchmark::State &state)
{
    const QByteArray request = frame("/home/user/document.txt");
    for (auto _ : state) {
        QLocalSocket socket;
        socket.connectToServer(bareServerName);
        const bool ok = socket.waitForConnected(5000) && socket.write(request) == request.size()
            && socket.waitForBytesWritten(5000) && socket.waitForReadyRead(5000) && socket.read(3) == "ack";
        if (!ok) {
            state.SkipWithError("bare round trip failed");
            break;
        }
    }
}

void BM_SendMessageRoundTrip(benchmark::State &state)
{
    auto *app = static_cast<QtSingleApplication *>(QCoreApplication::instance());
    const QString message = QStringLiteral("/home/user/document.txt");
    for (auto _ : state) {
        if (!app->sendMessage(message, 5000)) {
            state.SkipWithError("sendMessage was not acknowledged");
            break;
        }
    }
}

void runHelper(benchmark::State &state, const QStringList &arguments)
{
    for (auto _ : state) {
        QProcess process;
        process.start(helperPath, arguments);
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
            state.SkipWithError("helper process failed");
            break;
        }
    }
}

void BM_PlainApplicationLaunch(benchmark::State &state)
{
    runHelper(state, { QStringLiteral("plain") });
}

void BM_SecondLaunchEndToEnd(benchmark::State &state)
{
    runHelper(state,
        { QStringLiteral("launch"), applicationId, QStringLiteral("/home/user/a.txt"), QStringLiteral("--line"),
            QStringLiteral("42") });
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString unique = QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-')
        + QString::number(QDateTime::currentMSecsSinceEpoch());
    applicationId = QStringLiteral("benchSingle-") + unique;
    bareServerName = QStringLiteral("bench-bare-") + unique;
    QtSingleApplication app(applicationId, argc, argv);

    // The running instance lives in another process for the whole run.
    QProcess running;
    running.start(helperPath, { QStringLiteral("serve"), applicationId, bareServerName });
    if (!running.waitForReadyRead(30000) || !running.readLine().startsWith("ready") || !app.isRunning()) {
        std::fprintf(stderr, "the running instance did not start\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    const int repetitions = 9;
    benchmark::RegisterBenchmark("BM_BareLocalSocketRoundTrip", BM_BareLocalSocketRoundTrip)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("BM_SendMessageRoundTrip", BM_SendMessageRoundTrip)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("BM_PlainApplicationLaunch", BM_PlainApplicationLaunch)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("BM_SecondLaunchEndToEnd", BM_SecondLaunchEndToEnd)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("sendMessage round trip vs bare QLocalSocket round trip", "BM_SendMessageRoundTrip",
        "BM_BareLocalSocketRoundTrip", "");
    reporter.printRatio("second launch vs plain QApplication launch", "BM_SecondLaunchEndToEnd",
        "BM_PlainApplicationLaunch", " (target <= 1.10x)");
    benchmark::Shutdown();

    running.closeWriteChannel();
    running.waitForFinished(10000);

    // The lock file stays behind by design; this run's id is never used again.
    QFile::remove(PeerNames::lockFilePath(PeerNames::serverName(applicationId)));
    return 0;
}
