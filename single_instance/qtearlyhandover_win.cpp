// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtearlyhandover_p.h"

#include "qtproofhandover_p.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QMessageLogger>
#include <QtCore/QtEndian>

#include <windows.h>

namespace QtLP_Private {

namespace {

// The milliseconds left of timeout (negative: no limit) after elapsed.
DWORD remaining(int timeout, const QElapsedTimer &clock)
{
    if (timeout < 0)
        return INFINITE;
    return DWORD(qMax<qint64>(0, timeout - clock.elapsed()));
}

// One overlapped read or write on the pipe, given up (and cancelled) when
// it does not end in time; the bytes it moved.
DWORD transfer(HANDLE pipe, bool writing, char *data, DWORD size, int timeout, const QElapsedTimer &clock)
{
    OVERLAPPED overlapped = {};
    overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!overlapped.hEvent)
        return 0;
    DWORD moved = 0;
    const BOOL done
        = writing ? WriteFile(pipe, data, size, &moved, &overlapped) : ReadFile(pipe, data, size, &moved, &overlapped);
    if (!done) {
        moved = 0;
        if (GetLastError() == ERROR_IO_PENDING) {
            if (WaitForSingleObject(overlapped.hEvent, remaining(timeout, clock)) != WAIT_OBJECT_0)
                CancelIo(pipe);
            if (!GetOverlappedResult(pipe, &overlapped, &moved, TRUE))
                moved = 0;
        }
    }
    CloseHandle(overlapped.hEvent);
    return moved;
}

bool writeAll(HANDLE pipe, const char *data, qint64 size, int timeout, const QElapsedTimer &clock)
{
    qint64 done = 0;
    while (done < size) {
        const DWORD piece = DWORD(qMin<qint64>(size - done, 1 << 20));
        const DWORD moved = transfer(pipe, true, const_cast<char *>(data + done), piece, timeout, clock);
        if (moved == 0)
            return false;
        done += moved;
    }
    return true;
}

// The user a token stands for, as a copy of its SID; empty when unknown.
QByteArray tokenUser(HANDLE token)
{
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    QByteArray buffer(int(size), '\0');
    if (size == 0 || !GetTokenInformation(token, TokenUser, buffer.data(), size, &size))
        return QByteArray();
    const PSID sid = reinterpret_cast<TOKEN_USER *>(buffer.data())->User.Sid;
    return QByteArray(reinterpret_cast<const char *>(sid), int(GetLengthSid(sid)));
}

QByteArray processUser(HANDLE process)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token))
        return QByteArray();
    const QByteArray user = tokenUser(token);
    CloseHandle(token);
    return user;
}

// Whether the process serving the pipe runs as this process's user. Without
// the lock, which tells the ordinary launch that its own instance made the
// pipe, any process of the session could have taken the name.
bool serverRunsAsThisUser(HANDLE pipe)
{
    ULONG server = 0;
    if (!GetNamedPipeServerProcessId(pipe, &server))
        return false;
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(server));
    if (!process)
        return false;
    const QByteArray theirs = processUser(process);
    CloseHandle(process);
    const QByteArray ours = processUser(GetCurrentProcess());
    return !ours.isEmpty() && theirs == ours;
}

} // namespace

QString executableFilePath()
{
    // As QCoreApplication::applicationFilePath() gives it: the module's
    // path with forward slashes.
    wchar_t buffer[MAX_PATH + 1];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH)
        return QString();
    return QFileInfo(QString::fromWCharArray(buffer, int(length))).filePath();
}

bool sendEarly(
    const QString &serverName, const QString &serverAddress, const QByteArray &text, QByteArray (*proof)(), int timeout)
{
    QtProofHandover handover(proof());
    const QString prefix = QStringLiteral("\\\\.\\pipe\\");
    const QString pipeName = serverName.startsWith(prefix) ? serverName : prefix + serverName;
    const auto *name = reinterpret_cast<const wchar_t *>(pipeName.utf16());
    QElapsedTimer clock;
    clock.start();
    HANDLE pipe = INVALID_HANDLE_VALUE;
    for (;;) {
        pipe
            = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
        if (pipe != INVALID_HANDLE_VALUE)
            break;
        // Only a pipe whose instances are all taken is waited for, until the
        // server makes a new one; one that is not there fails at once.
        if (GetLastError() != ERROR_PIPE_BUSY)
            return false;
        const DWORD left = remaining(timeout / 2, clock);
        if (left == 0)
            return false;
        if (!WaitNamedPipeW(name, qMin<DWORD>(left, 100)))
            Sleep(qMin<DWORD>(left, 10));
    }

    // A running instance that calls this would wait for its own reply.
    ULONG server = 0;
    if (GetNamedPipeServerProcessId(pipe, &server) && DWORD(server) == GetCurrentProcessId()) {
        CloseHandle(pipe);
        return false;
    }
    if (!serverRunsAsThisUser(pipe)) {
        QMessageLogger().warning("QtSingleApplication::sendToRunningInstance(): message not sent to %s, the server "
                                 "does not run as this user",
            qUtf8Printable(serverAddress));
        CloseHandle(pipe);
        return false;
    }
    // Before the message is written, so that the running instance may come
    // to the front as it handles it.
    handover.connected(qintptr(pipe));
    uchar length[4];
    qToBigEndian(quint32(text.size()), length);
    clock.restart();
    const bool written = writeAll(pipe, reinterpret_cast<const char *>(length), 4, timeout, clock)
        && writeAll(pipe, text.constData(), text.size(), timeout, clock);
    clock.restart();
    char reply[3];
    DWORD got = 0;
    while (written && got < sizeof reply) {
        const DWORD moved = transfer(pipe, false, reply + got, DWORD(sizeof reply) - got, timeout, clock);
        if (moved == 0)
            break;
        got += moved;
    }
    CloseHandle(pipe);
    return written && got == sizeof reply && QByteArray(reply, 3) == "ack";
}

} // namespace QtLP_Private
