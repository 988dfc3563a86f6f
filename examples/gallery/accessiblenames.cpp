// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "accessiblenames.h"

#include <qt_ravlin_gui/multipagewidget.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

void nameContainerParts(MultiPageWidget *container, const QString &chooser)
{
    // The container holds one combo box and one stack.
    if (auto *combo = container->findChild<QComboBox *>()) {
        combo->setAccessibleName(chooser);
        combo->view()->setAccessibleName(chooser);
    }
    QPointer<QStackedWidget> stack = container->findChild<QStackedWidget *>();
    if (!stack)
        return;
    const auto follow = [container, stack] {
        if (stack)
            stack->setAccessibleName(container->pageTitle());
    };
    QObject::connect(container, &MultiPageWidget::currentIndexChanged, stack, follow);
    QObject::connect(container, &MultiPageWidget::pageTitleChanged, stack, follow);
    follow();
}

void nameToolBarParts(QToolBar *bar)
{
    // Qt's own name for the button that opens the tools that do not fit.
    if (auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QCoreApplication::translate("GalleryWindow", "More tools"));
}
