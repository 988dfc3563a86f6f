#ifndef QT_RAVLIN_TESTS_WARNINGLOG_H
#define QT_RAVLIN_TESTS_WARNINGLOG_H

#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

// Collects the warnings of this process while it exists, so a test can count
// them exactly; other messages go on to the handler that was there before.
class WarningLog
{
public:
    WarningLog()
    {
        active() = this;
        m_previous = qInstallMessageHandler(&WarningLog::handle);
    }
    ~WarningLog()
    {
        qInstallMessageHandler(m_previous);
        active() = nullptr;
    }
    WarningLog(const WarningLog &) = delete;
    WarningLog &operator=(const WarningLog &) = delete;

    // The warnings so far, in order; the log starts empty again.
    QStringList take()
    {
        QStringList lines;
        lines.swap(m_lines);
        return lines;
    }

private:
    static WarningLog *&active()
    {
        static WarningLog *log = nullptr;
        return log;
    }

    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        WarningLog *log = active();
        if (log && type == QtWarningMsg)
            log->m_lines.append(message);
        else if (log && log->m_previous)
            log->m_previous(type, context, message);
    }

    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
};

#endif
