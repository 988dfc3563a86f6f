/*
 * Runs the test program again as a child and talks to it in lines over its standard input and
 * output. A caller starts it, then pairs each command with one reply.
 */
#include "childprocess.h"

#include <QtCore/QCoreApplication>

ChildProcess::~ChildProcess()
{
    if (m_process.state() != QProcess::NotRunning)
        kill();
}

bool ChildProcess::start(const QStringList &wrapper, const QProcessEnvironment &environment)
{
    // An empty wrapper leaves the test program itself first; with "setpriv --reuid=nobody"
    // takeFirst() yields setpriv and the rest become its arguments.
    QStringList arguments = wrapper;
    arguments << QCoreApplication::applicationFilePath() << QStringLiteral("child");
    const QString program = arguments.takeFirst();
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(10000))
        return false;
    return reply() == "ready";
}

void ChildProcess::send(const QByteArray &command)
{
    m_process.write(command + '\n');
    m_process.waitForBytesWritten(10000);
}

QByteArray ChildProcess::reply()
{
    // Data may arrive in part of a line, hence the loop. An empty result means the child ended or
    // stayed silent for 30 seconds.
    while (!m_process.canReadLine()) {
        if (m_process.state() == QProcess::NotRunning || !m_process.waitForReadyRead(30000))
            return QByteArray();
    }
    return m_process.readLine().trimmed();
}

QByteArray ChildProcess::call(const QByteArray &command)
{
    send(command);
    return reply();
}

void ChildProcess::kill()
{
    m_process.kill();
    m_process.waitForFinished(10000);
}

bool ChildProcess::exit()
{
    send("exit");
    return m_process.waitForFinished(10000) && m_process.exitStatus() == QProcess::NormalExit;
}

qint64 ChildProcess::processId() const
{
    return m_process.processId();
}
