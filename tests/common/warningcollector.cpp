// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "warningcollector.h"

namespace {

// Gathers Qt warnings through one process-wide message handler, which finds the innermost
// collector by this shared pointer. A collector saves the earlier handler and pointer and puts
// both back on destruction, so collectors must end in reverse order of creation.
WarningCollector *current = nullptr;

} // namespace

WarningCollector::WarningCollector()
    : m_previous(qInstallMessageHandler(&WarningCollector::handle))
    , m_outer(current)
{
    current = this;
}

WarningCollector::~WarningCollector()
{
    current = m_outer;
    qInstallMessageHandler(m_previous);
}

QStringList WarningCollector::take()
{
    QStringList lines;
    lines.swap(warnings);
    return lines;
}

void WarningCollector::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    WarningCollector *const collector = current;
    if (type == QtWarningMsg && collector) {
        // Stored before the callback runs, so onWarning already finds the message in warnings.
        collector->warnings.append(message);
        if (collector->onWarning)
            collector->onWarning(message);
        return;
    }
    if (collector && collector->m_previous)
        collector->m_previous(type, context, message);
}
