// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "scriptedprocess.h"

#include <QtCore/QFileInfo>
#include <QtTest/QTest>

// Drives a child process as a line-by-line conversation while the test's event loop keeps turning.
// Commands are written to its standard input, and collect() cuts whatever it has printed into
// lines that stay stored together with a handed-out mark. The waiting methods poll collect() and
// nextLine() until a fitting line turns up, the process ends or the time runs out. Nothing is read
// in the background: output enters the stored lines only when one of these methods calls
// collect().
ScriptedProcess::ScriptedProcess(ErrorChannel errors)
{
    if (errors == ForwardErrors)
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

ScriptedProcess::~ScriptedProcess()
{
    if (running())
        kill();
}

bool ScriptedProcess::start(const QString &program, const QStringList &arguments, const QByteArray &readyLine,
    const QStringList &wrapper, const QProcessEnvironment &environment)
{
    m_process.setProcessEnvironment(environment);
    for (int attempt = 1;; ++attempt) {
        if (wrapper.isEmpty())
            m_process.start(program, arguments);
        else
            m_process.start(wrapper.first(), wrapper.mid(1) + QStringList(program) + arguments);
        if (m_process.waitForStarted(30000))
            break;
        if (!mayStartAgain(attempt, wrapper.isEmpty() ? program : wrapper.first()))
            return false;
        qInfo("%s did not start (%s); starting it again", qPrintable(program), qPrintable(m_process.errorString()));
    }
    // The matched line is consumed here, so a later reply() does not return it. It begins with a
    // non-empty readyLine, so an empty result can only mean that no such line came.
    return readyLine.isEmpty() || !waitForLine(readyLine).isEmpty();
}

// Under load Wine now and then fails to create a process: the new process
// ends in its own start-up before the program's first line, and the caller
// sees CreateProcess fail with an internal error at once. Nothing of the
// program under test has run then, so such a start is tried again, twice at
// most. A program that is not there, or that started and then failed, is
// never started again.
bool ScriptedProcess::mayStartAgain(int attempt, const QString &started) const
{
#ifdef Q_OS_WIN
    return attempt < 3 && m_process.error() == QProcess::FailedToStart && QFileInfo(started).isFile();
#else
    Q_UNUSED(attempt)
    Q_UNUSED(started)
    return false;
#endif
}

bool ScriptedProcess::running() const
{
    // A process that is still starting counts as running too.
    return m_process.state() != QProcess::NotRunning;
}

void ScriptedProcess::send(const QByteArray &line)
{
    m_process.write(line + '\n');
    // Stops early when the process ends, since the rest would then never be written. The outcome
    // is dropped, so a failed write shows only as a missing reply.
    static_cast<void>(QTest::qWaitFor([this] { return m_process.bytesToWrite() == 0 || !running(); }, 10000));
}

void ScriptedProcess::collect()
{
    // A read may end in the middle of a line: "ab\r\ncd" yields the line "ab" and leaves "cd" in
    // m_partial until its newline comes.
    m_partial += m_process.readAllStandardOutput();
    int end;
    while ((end = m_partial.indexOf('\n')) >= 0) {
        // Standard output in text mode ends lines with "\r\n" on Windows.
        m_lines.append(m_partial.left(end > 0 && m_partial.at(end - 1) == '\r' ? end - 1 : end));
        // Runs parallel to m_lines, so both lists must grow together.
        m_handedOut.append(false);
        m_partial.remove(0, end + 1);
    }
    if (m_process.processChannelMode() != QProcess::ForwardedErrorChannel)
        m_errors += m_process.readAllStandardError();
}

// An empty prefix fits every line, which is how reply() takes lines in order of arrival.
int ScriptedProcess::nextLine(const QByteArray &prefix) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        if (!m_handedOut.at(i) && m_lines.at(i).startsWith(prefix))
            return i;
    }
    return -1;
}

QByteArray ScriptedProcess::waitForLine(const QByteArray &prefix, int timeout)
{
    const auto arrived = [&] {
        collect();
        return nextLine(prefix) >= 0 || !running();
    };
    if (!arrived())
        static_cast<void>(QTest::qWaitFor(arrived, timeout));
    collect();
    const int i = nextLine(prefix);
    if (i < 0)
        return QByteArray();
    // The line is marked rather than removed, so linesStartingWith() still finds it. Lines passed
    // over because of their prefix stay available to later calls.
    m_handedOut[i] = true;
    return m_lines.at(i);
}

QByteArray ScriptedProcess::reply(int timeout)
{
    return waitForLine(QByteArray(), timeout);
}

QByteArray ScriptedProcess::call(const QByteArray &line, int timeout)
{
    send(line);
    return reply(timeout);
}

QByteArray ScriptedProcess::ask(const QByteArray &line, int timeout)
{
    send(line);
    // For "size 3 4" this waits for a line that begins with "size".
    const int space = line.indexOf(' ');
    return waitForLine(space < 0 ? line : line.left(space), timeout);
}

bool ScriptedProcess::hasReply()
{
    collect();
    if (nextLine(QByteArray()) < 0) {
        QTest::qWait(10);
        collect();
    }
    return nextLine(QByteArray()) >= 0;
}

QList<QByteArray> ScriptedProcess::linesStartingWith(const QByteArray &prefix)
{
    collect();
    QList<QByteArray> result;
    for (const QByteArray &line : qAsConst(m_lines)) {
        if (line.startsWith(prefix))
            result.append(line);
    }
    return result;
}

QByteArray ScriptedProcess::standardError()
{
    collect();
    return m_errors;
}

bool ScriptedProcess::waitForError(const QByteArray &text, int count, int timeout)
{
    // The count covers everything collected since the object was made, not just what is new since
    // the last call.
    return QTest::qWaitFor([&] { return standardError().count(text) >= count; }, timeout);
}

bool ScriptedProcess::finish(const QByteArray &command, int timeout)
{
    if (running()) {
        if (command.isEmpty())
            m_process.closeWriteChannel();
        else
            send(command);
    }
    // On a timeout the process is left running, and the destructor kills it if nothing else ends
    // it first.
    return waitForExit(timeout) && exitedCleanly();
}

void ScriptedProcess::kill()
{
    m_process.kill();
    static_cast<void>(waitForExit(10000));
}

bool ScriptedProcess::waitForExit(int timeout)
{
    const bool ended = QTest::qWaitFor([this] { return !running(); }, timeout);
    // Takes in the last output, so it can still be read after the process has ended.
    collect();
    return ended;
}

bool ScriptedProcess::exitedCleanly() const
{
    return !running() && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

qint64 ScriptedProcess::processId() const
{
    return m_process.processId();
}
