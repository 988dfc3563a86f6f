#ifndef QT_RAVLIN_TESTS_HELPERPROCESS_H
#define QT_RAVLIN_TESTS_HELPERPROCESS_H

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QProcess>
#include <QtCore/QStringList>

// One run of the single-instance helper program, driven line by line over
// its standard streams.
class HelperProcess
{
public:
    // Arguments for the helper's constructor choice.
    static QStringList idArguments(const QString &appId);

    HelperProcess() = default;
    ~HelperProcess();
    HelperProcess(const HelperProcess &) = delete;
    HelperProcess &operator=(const HelperProcess &) = delete;

    // Starts the helper (optionally through a wrapper command such as
    // setpriv) and waits for its "ready" line unless it was started with
    // --auto. False when it does not start.
    bool start(const QStringList &arguments, const QStringList &wrapper = QStringList(),
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

    void command(const QByteArray &line);
    // The first line not handed out before that begins with prefix, waiting
    // for it up to timeout ms; empty when none came.
    QByteArray waitForLine(const QByteArray &prefix, int timeout = 60000);
    // command() then waitForLine() on the command's first word.
    QByteArray ask(const QByteArray &line, int timeout = 60000);
    // Every line so far that begins with prefix, handed out or not.
    QList<QByteArray> linesStartingWith(const QByteArray &prefix);
    QByteArray standardError();
    // Waits until standard error holds the text count times.
    bool waitForError(const QByteArray &text, int count = 1, int timeout = 60000);

    // Closes its input and waits for it to end; true when it exited normally
    // with code 0.
    bool finish(int timeout = 60000);
    bool waitForExit(int timeout = 60000);
    bool exitedCleanly() const;
    qint64 processId() const;
    QProcess &process() { return m_process; }

private:
    void collect();

    QProcess m_process;
    QList<QByteArray> m_lines;
    QList<bool> m_handedOut;
    QByteArray m_partial;
    QByteArray m_errors;
};

#endif
