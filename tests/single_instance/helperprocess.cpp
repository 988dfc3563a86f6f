#include "helperprocess.h"

#include <QtTest/QTest>

QStringList HelperProcess::idArguments(const QString &appId)
{
    return { QStringLiteral("--id-hex"), QString::fromLatin1(appId.toUtf8().toHex()) };
}

HelperProcess::~HelperProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

bool HelperProcess::start(
    const QStringList &arguments, const QStringList &wrapper, const QProcessEnvironment &environment)
{
    QProcessEnvironment env = environment;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_process.setProcessEnvironment(env);
    const QString helper = QStringLiteral(SINGLE_INSTANCE_HELPER);
    if (wrapper.isEmpty()) {
        m_process.start(helper, arguments);
    } else {
        m_process.start(wrapper.first(), wrapper.mid(1) + QStringList(helper) + arguments);
    }
    if (!m_process.waitForStarted(30000))
        return false;
    if (arguments.contains(QStringLiteral("--auto")))
        return true;
    return !waitForLine("ready").isEmpty();
}

void HelperProcess::command(const QByteArray &line)
{
    m_process.write(line + '\n');
    m_process.waitForBytesWritten(10000);
}

void HelperProcess::collect()
{
    m_partial += m_process.readAllStandardOutput();
    int end;
    while ((end = m_partial.indexOf('\n')) >= 0) {
        // Standard output in text mode ends lines with "\r\n" on Windows.
        m_lines.append(m_partial.left(end > 0 && m_partial.at(end - 1) == '\r' ? end - 1 : end));
        m_handedOut.append(false);
        m_partial.remove(0, end + 1);
    }
    m_errors += m_process.readAllStandardError();
}

QByteArray HelperProcess::waitForLine(const QByteArray &prefix, int timeout)
{
    QByteArray found;
    const auto take = [&] {
        collect();
        for (int i = 0; i < m_lines.size(); ++i) {
            if (!m_handedOut.at(i) && m_lines.at(i).startsWith(prefix)) {
                m_handedOut[i] = true;
                found = m_lines.at(i);
                return true;
            }
        }
        return false;
    };
    if (!take())
        static_cast<void>(QTest::qWaitFor(take, timeout));
    return found;
}

QByteArray HelperProcess::ask(const QByteArray &line, int timeout)
{
    command(line);
    const int space = line.indexOf(' ');
    return waitForLine(space < 0 ? line : line.left(space), timeout);
}

QList<QByteArray> HelperProcess::linesStartingWith(const QByteArray &prefix)
{
    collect();
    QList<QByteArray> result;
    for (const QByteArray &line : qAsConst(m_lines)) {
        if (line.startsWith(prefix))
            result.append(line);
    }
    return result;
}

QByteArray HelperProcess::standardError()
{
    collect();
    return m_errors;
}

bool HelperProcess::waitForError(const QByteArray &text, int count, int timeout)
{
    return QTest::qWaitFor([&] { return standardError().count(text) >= count; }, timeout);
}

bool HelperProcess::finish(int timeout)
{
    if (m_process.state() != QProcess::NotRunning)
        m_process.closeWriteChannel();
    return waitForExit(timeout) && exitedCleanly();
}

bool HelperProcess::waitForExit(int timeout)
{
    const bool ended = QTest::qWaitFor([this] { return m_process.state() == QProcess::NotRunning; }, timeout);
    collect();
    return ended;
}

bool HelperProcess::exitedCleanly() const
{
    return m_process.state() == QProcess::NotRunning && m_process.exitStatus() == QProcess::NormalExit
        && m_process.exitCode() == 0;
}

qint64 HelperProcess::processId() const
{
    return m_process.processId();
}
