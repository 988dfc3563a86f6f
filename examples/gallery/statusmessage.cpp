// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "statusmessage.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAccessible>
#include <QtWidgets/QAccessibleWidget>

namespace {

// A notification whose name is the message.
class StatusMessageAccessible : public QAccessibleWidget
{
public:
    explicit StatusMessageAccessible(StatusMessage *message)
        : QAccessibleWidget(message, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const QLabel *>(object())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *statusMessageFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("StatusMessage")) {
        if (auto *message = qobject_cast<StatusMessage *>(object))
            return new StatusMessageAccessible(message);
    }
    return nullptr;
}

// Qt forgets the factories with the application object.
void installStatusMessageFactory()
{
    QAccessible::installFactory(statusMessageFactory);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installStatusMessageFactory)

StatusMessage::StatusMessage(QWidget *parent)
    : QLabel(parent)
{
    // Keeps its room while hidden, so that the form does not jump.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    hide();
}

StatusMessage::~StatusMessage() = default;

void StatusMessage::showMessage(const QString &message)
{
    setText(message);
    // Appearing is what a screen reader speaks.
    hide();
    show();
}

void StatusMessage::clearMessage()
{
    clear();
    hide();
}
