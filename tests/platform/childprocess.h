#ifndef QT_RAVLIN_TESTS_PLATFORM_CHILDPROCESS_H
#define QT_RAVLIN_TESTS_PLATFORM_CHILDPROCESS_H

#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QStringList>

// A copy of the test program running in child mode (childcommands.h), driven
// line by line through its standard streams.
class ChildProcess
{
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;
    ~ChildProcess();

    // Starts the child (optionally through a wrapper program such as one
    // that changes the user) and waits for it to report ready.
    bool start(const QStringList &wrapper = QStringList(),
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
    // Sends one command line and returns the reply line ("" on failure).
    QByteArray call(const QByteArray &command);
    // Sends a command without waiting for its reply.
    void send(const QByteArray &command);
    // Reads the reply of an earlier send().
    QByteArray reply();
    // Ends the child at once, as SIGKILL does, and waits until it is gone.
    void kill();
    // Asks the child to exit normally and waits until it is gone.
    bool exit();
    qint64 processId() const;

private:
    QProcess m_process;
};

#endif
