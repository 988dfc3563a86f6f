// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_SCRIPTEDPROCESS_H
#define QT_RAVLIN_TESTS_SCRIPTEDPROCESS_H

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QProcess>
#include <QtCore/QStringList>

// A helper program in another process, driven line by line: a command line
// goes to its standard input, reply lines come from its standard output
// ("\n" or "\r\n" ended). It is watched through the event loop only, so
// that on Windows QProcess learns of the end of the process from its own
// notifier (a blocking wait that sees the end first deletes that notifier
// while its thread-pool callback may still be due; under Wine that
// callback was seen to crash).
class ScriptedProcess
{
public:
    enum ErrorChannel { ForwardErrors, CollectErrors };

    explicit ScriptedProcess(ErrorChannel errors = CollectErrors);
    ~ScriptedProcess();
    ScriptedProcess(const ScriptedProcess &) = delete;
    ScriptedProcess &operator=(const ScriptedProcess &) = delete;

    // Starts program with arguments (through a wrapper command such as
    // setpriv when one is given) and, unless readyLine is empty, waits for
    // a line that begins with readyLine. False when either fails.
    bool start(const QString &program, const QStringList &arguments, const QByteArray &readyLine,
        const QStringList &wrapper = QStringList(),
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

    // Writes one command line.
    void send(const QByteArray &line);
    // The next line not handed out yet; empty when none came in time.
    QByteArray reply(int timeout = 30000);
    // send() then reply().
    QByteArray call(const QByteArray &line, int timeout = 30000);
    // The first line not handed out yet that begins with prefix, waiting
    // for it up to timeout ms; empty when none came.
    QByteArray waitForLine(const QByteArray &prefix, int timeout = 60000);
    // send() then waitForLine() on the command's first word.
    QByteArray ask(const QByteArray &line, int timeout = 60000);
    // True when a line not handed out yet has come, after a short wait.
    bool hasReply();
    // Every line so far that begins with prefix, handed out or not.
    QList<QByteArray> linesStartingWith(const QByteArray &prefix);
    // Standard error so far, when collected.
    QByteArray standardError();
    // Waits until standard error holds the text count times.
    bool waitForError(const QByteArray &text, int count = 1, int timeout = 60000);

    // Sends command (or, when it is empty, closes standard input) and waits
    // for the end; true when the program exited normally with code 0.
    bool finish(const QByteArray &command = QByteArray(), int timeout = 60000);
    // Ends the program at once (SIGKILL, or TerminateProcess on Windows):
    // it has no chance to release anything. Waits until it is gone.
    void kill();
    bool waitForExit(int timeout = 60000);
    bool exitedCleanly() const;
    bool running() const;
    qint64 processId() const;
    QProcess &process() { return m_process; }

private:
    // Whether a start that failed to create the process may be tried again.
    bool mayStartAgain(int attempt, const QString &started) const;

    void collect();
    int nextLine(const QByteArray &prefix) const;

    QProcess m_process;
    QList<QByteArray> m_lines;
    QList<bool> m_handedOut;
    QByteArray m_partial;
    QByteArray m_errors;
};

#endif
