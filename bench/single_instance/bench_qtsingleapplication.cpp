// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// Single-instance costs, each a ratio to its floor, the two sides run
// alternately (alternation.h) against the same running instance in another
// process, which serves our protocol and, beside it, a bare QLocalServer that
// reads each frame, decodes it and answers "ack":
// - a second launch end to end (a program that constructs the application,
//   asks isRunning() and sends its arguments) against the launch floor (a
//   program with a bare QApplication that loads QtNetwork, connects, sends
//   the same arguments and waits for "ack"); each side a program of its own;
// - a second launch that hands over before any QApplication exists
//   (sendToRunningInstance()) against the same floor, and, for scale, a Qt
//   Widgets program that only loads Qt;
// - a sendMessage round trip of a short message against a raw QLocalSocket
//   round trip with the same frame and the same "ack";
// - large messages, sendMessage against the raw round trip with the UTF-8
//   conversion on both ends, at 1 KiB to 64 MiB, with the MB/s of each.

#include "alternation.h"
#include "peernames.h"
#include "ratioreporter.h"

#include <qt_ravlin_gui/qtsingleapplication.h>

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtNetwork/QLocalSocket>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const QString helperPath = QStringLiteral(SINGLE_INSTANCE_BENCH_HELPER);
const QString launchFloorPath = QStringLiteral(SINGLE_INSTANCE_LAUNCH_FLOOR);
const QString secondLaunchPath = QStringLiteral(SINGLE_INSTANCE_SECOND_LAUNCH);
const QString loadedFloorPath = QStringLiteral(SINGLE_INSTANCE_LAUNCH_FLOOR_LOADED);
const QString earlyLaunchPath = QStringLiteral(SINGLE_INSTANCE_EARLY_LAUNCH);
const QString loadFloorPath = QStringLiteral(SINGLE_INSTANCE_LOAD_FLOOR);
QString applicationId;
QString bareServerName;

QtSingleApplication *application()
{
    return static_cast<QtSingleApplication *>(QCoreApplication::instance());
}

// The raw round trip: connect, the frame, "ack" back; the text encoded here
// as sendMessage encodes it.
bool rawRoundTrip(const QString &message)
{
    QLocalSocket socket;
    socket.connectToServer(bareServerName);
    if (!socket.waitForConnected(2500))
        return false;
    const QByteArray text = message.toUtf8();
    uchar length[4];
    qToBigEndian(quint32(text.size()), length);
    socket.write(reinterpret_cast<const char *>(length), 4);
    socket.write(text);
    const bool written = socket.waitForBytesWritten(30000);
    const bool replied = socket.waitForReadyRead(30000);
    return written && replied && socket.read(3) == "ack";
}

bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void BM_SecondLaunch(benchmark::State &state)
{
    const QStringList message { QStringLiteral("/home/user/a.txt"), QStringLiteral("--line"), QStringLiteral("42") };
    runAlternately(
        state, [&] { return run(secondLaunchPath, QStringList { applicationId } + message); },
        [&] { return run(launchFloorPath, QStringList { bareServerName } + message); });
}

// A launch that hands over before any QApplication exists against the same
// floor: the Qt Widgets program that any ordinary second launch is.
void BM_EarlyHandOver(benchmark::State &state)
{
    const QStringList message { QStringLiteral("/home/user/a.txt"), QStringLiteral("--line"), QStringLiteral("42") };
    runAlternately(
        state, [&] { return run(earlyLaunchPath, QStringList { applicationId } + message); },
        [&] { return run(launchFloorPath, QStringList { bareServerName } + message); });
}

// A Qt Widgets program that only loads Qt, against the same floor: how much
// of a launch loading alone takes.
void BM_LoadingQtAlone(benchmark::State &state)
{
    runAlternately(
        state, [&] { return run(loadFloorPath, {}); },
        [&] {
            return run(launchFloorPath,
                { bareServerName, QStringLiteral("/home/user/a.txt"), QStringLiteral("--line"), QStringLiteral("42") });
        });
}

// What loading our two libraries costs a launch that never calls them.
void BM_LaunchLoading(benchmark::State &state)
{
    const QStringList arguments { bareServerName, QStringLiteral("/home/user/a.txt"), QStringLiteral("--line"),
        QStringLiteral("42") };
    runAlternately(
        state, [&] { return run(loadedFloorPath, arguments); }, [&] { return run(launchFloorPath, arguments); });
}

// The instructions a program executes, counted by callgrind, or -1 when it
// cannot be counted. Unlike the time, the count hardly moves with the load
// of the machine.
double instructionsOf(const QString &program, const QStringList &arguments, const QString &scratch)
{
    QProcess process;
    process.start(QStringLiteral("valgrind"),
        QStringList { QStringLiteral("--tool=callgrind"),
            QStringLiteral("--callgrind-out-file=") + scratch + QStringLiteral("/callgrind.out.%p"), program }
            + arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    const QByteArray report = process.readAllStandardError();
    const int at = report.indexOf("Collected : ");
    if (at < 0)
        return -1;
    const int end = report.indexOf('\n', at);
    bool ok = false;
    const double count = report.mid(at + 12, end - at - 12).trimmed().toDouble(&ok);
    return ok ? count : -1;
}

struct InstructionRange
{
    double mean = 0;
    double min = 0;
    double max = 0;
};

InstructionRange rangeOf(const std::vector<double> &counts)
{
    InstructionRange range;
    for (const double count : counts)
        range.mean += count / double(counts.size());
    range.min = *std::min_element(counts.begin(), counts.end());
    range.max = *std::max_element(counts.begin(), counts.end());
    return range;
}

void printInstructionRatio(const char *what, const InstructionRange &side, const InstructionRange &floor,
    const char *target)
{
    std::printf("%s, instructions (callgrind, user space): %.4fx (%.4f-%.4f), %.2f M, floor %.2f M  %s\n", what,
        side.mean / floor.mean, side.min / floor.max, side.max / floor.min, side.mean / 1e6, floor.mean / 1e6,
        target);
}

// The second launch, the launch floor and the floor with our libraries
// loaded under callgrind, two rounds in opposite orders.
void printLaunchInstructions()
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty()) {
        std::printf("second launch / launch floor, instructions: not measured (no valgrind)\n");
        return;
    }
    QTemporaryDir scratch;
    const QStringList message { QStringLiteral("/home/user/a.txt"), QStringLiteral("--line"), QStringLiteral("42") };
    const QStringList programs { secondLaunchPath, launchFloorPath, loadedFloorPath, earlyLaunchPath };
    std::vector<double> counts[4];
    for (int round = 0; round < 2; ++round) {
        for (int step = 0; step < 4; ++step) {
            const int side = round == 0 ? step : 3 - step;
            const QString server = side == 0 || side == 3 ? applicationId : bareServerName;
            counts[side].push_back(instructionsOf(programs[side], QStringList { server } + message, scratch.path()));
        }
    }
    for (const std::vector<double> &side : counts) {
        if (*std::min_element(side.begin(), side.end()) <= 0) {
            std::printf("second launch / launch floor, instructions: not measured (callgrind failed)\n");
            return;
        }
    }
    const InstructionRange floor = rangeOf(counts[1]);
    printInstructionRatio("second launch / launch floor", rangeOf(counts[0]), floor, "(target <= 1.02x)");
    printInstructionRatio("launch floor with our libraries loaded / launch floor", rangeOf(counts[2]), floor,
        "(loading them alone)");
    printInstructionRatio("pre-QApplication hand-over / launch floor", rangeOf(counts[3]), floor, "(target <= 0.60x)");
}

void BM_RoundTrip(benchmark::State &state)
{
    const QString message = QStringLiteral("/home/user/document.txt");
    runAlternately(
        state, [&] { return application()->sendMessage(message, 5000); }, [&] { return rawRoundTrip(message); }, 20);
}

// Mostly ASCII with some two- and three-byte characters, as paths and
// documents are: size UTF-8 bytes in all.
QString textOfSize(qint64 size)
{
    const QString piece = QStringLiteral("/home/user/Dokumente/Gr\u00fc\u00dfe \u4e16\u754c/notes.txt ");
    const qint64 pieceBytes = piece.toUtf8().size();
    const qint64 pieces = size / pieceBytes;
    return piece.repeated(int(pieces)) + QString(int(size - pieces * pieceBytes), QLatin1Char('x'));
}

void BM_LargeMessage(benchmark::State &state)
{
    const qint64 size = state.range(0);
    const QString message = textOfSize(size);
    runAlternately(
        state, [&] { return application()->sendMessage(message, 30000); }, [&] { return rawRoundTrip(message); });
    state.counters["ours_MBps"] = double(size) / state.counters["ours_us"];
    state.counters["floor_MBps"] = double(size) / state.counters["floor_us"];
}

constexpr qint64 KiB = 1024;
constexpr qint64 MiB = 1024 * KiB;
const qint64 messageSizes[] = { KiB, 16 * KiB, 256 * KiB, MiB, 4 * MiB, 16 * MiB, 64 * MiB };

std::string sizeName(qint64 size)
{
    return size >= MiB ? std::to_string(size / MiB) + " MiB" : std::to_string(size / KiB) + " KiB";
}

void registerAll()
{
    alternatingRatio(benchmark::RegisterBenchmark("BM_SecondLaunch", BM_SecondLaunch), 15)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(16);
    alternatingRatio(benchmark::RegisterBenchmark("BM_EarlyHandOver", BM_EarlyHandOver), 15)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(16);
    alternatingRatio(benchmark::RegisterBenchmark("BM_LoadingQtAlone", BM_LoadingQtAlone), 15)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(16);
    alternatingRatio(benchmark::RegisterBenchmark("BM_LaunchLoading", BM_LaunchLoading), 15)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(16);
    alternatingRatio(benchmark::RegisterBenchmark("BM_RoundTrip", BM_RoundTrip), 15)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(50);
    for (const qint64 size : messageSizes) {
        // About the same time for every size: fewer rounds for the large ones.
        const qint64 rounds = std::clamp<qint64>(32 * MiB / size, 3, 200);
        alternatingRatio(
            benchmark::RegisterBenchmark("BM_LargeMessage", BM_LargeMessage)->Arg(size), size >= 16 * MiB ? 5 : 9)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(rounds);
    }
}

void printRatios(RatioReporter &reporter)
{
    std::printf("\nRatios to the floors, sides alternated, median (min-max over repetitions):\n");
    reporter.printRatio("second launch / launch floor (bare QApplication, QtNetwork, connect, send, \"ack\")",
        "BM_SecondLaunch", "(target <= 1.03x)");
    reporter.printRatio("pre-QApplication hand-over / launch floor", "BM_EarlyHandOver", "(target <= 0.60x)");
    reporter.printRatio("a Qt Widgets program that only loads Qt / launch floor", "BM_LoadingQtAlone",
        "(what the hand-over cannot go below)");
    reporter.printRatio("launch floor with our two libraries loaded, never called / launch floor", "BM_LaunchLoading",
        "(loading them alone)");
    if (reporter.median("BM_SecondLaunch", "ratio") > 0)
        printLaunchInstructions();
    reporter.printRatio(
        "round trip of a short message, sendMessage / raw QLocalSocket", "BM_RoundTrip", "(target <= 1.05x)");
    for (const qint64 size : messageSizes) {
        const std::string name = "BM_LargeMessage/" + std::to_string(size);
        const std::string what = sizeName(size) + " message / raw + UTF-8 both ways";
        reporter.printRatio(what.c_str(), name,
            size == MiB            ? "(target <= 1.25x)"
                : size == 16 * MiB ? "(target: no worse than 1.13-1.17x)"
                                   : "");
    }
    std::printf("\nThroughput by size (MB/s, median), ours / floor:\n");
    for (const qint64 size : messageSizes) {
        const std::string name = "BM_LargeMessage/" + std::to_string(size);
        std::printf("  %8s  %9.1f  %9.1f\n", sizeName(size).c_str(), reporter.median(name, "ours_MBps"),
            reporter.median(name, "floor_MBps"));
    }
    std::fflush(stdout);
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
    // Its warnings show beside ours.
    running.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    running.start(helperPath, { QStringLiteral("serve"), applicationId, bareServerName });
    if (!running.waitForReadyRead(30000) || !running.readLine().startsWith("ready") || !app.isRunning()) {
        std::fprintf(stderr, "the running instance did not start\n");
        return 1;
    }

    registerAll();
    const int status = runBenchmarksWithRatios(argc, argv, printRatios);

    running.closeWriteChannel();
    running.waitForFinished(10000);

    // The lock file stays behind by design; this run's id is never used again.
    QFile::remove(PeerNames::lockFilePath(PeerNames::serverName(applicationId)));
    return status;
}
