#ifndef QT_RAVLIN_TESTS_WARNINGCOLLECTOR_H
#define QT_RAVLIN_TESTS_WARNINGCOLLECTOR_H

#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

#include <functional>

// Catches every warning while it lives, so that a test can check the exact
// texts and that nothing else was logged. Other messages pass on unchanged.
class WarningCollector
{
public:
    WarningCollector()
        : m_previous(qInstallMessageHandler(&WarningCollector::handle))
        , m_outer(current())
    {
        current() = this;
    }

    ~WarningCollector()
    {
        current() = m_outer;
        qInstallMessageHandler(m_previous);
    }

    QStringList warnings;
    // Called with each warning as it comes, e.g. to put it into a signal log.
    std::function<void(const QString &)> onWarning;

private:
    static WarningCollector *&current()
    {
        static WarningCollector *collector = nullptr;
        return collector;
    }

    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        WarningCollector *const collector = current();
        if (type == QtWarningMsg && collector) {
            collector->warnings.append(message);
            if (collector->onWarning)
                collector->onWarning(message);
            return;
        }
        if (collector && collector->m_previous)
            collector->m_previous(type, context, message);
    }

    QtMessageHandler m_previous;
    WarningCollector *m_outer;
};

#endif
