// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "multipagewidget.h"

#include <QtCore/QMessageLogger>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

// Keeps a stack of pages and a combo box of their titles in step by making each insertion and
// removal in both at the same index. The stack is the authority: range checks and the current
// index are read from it, and the combo box follows. A user's pick travels from activated() to
// setCurrentIndex(), which switches the stack and then emits the change.
MultiPageWidget::MultiPageWidget(QWidget *parent)
    : QWidget(parent)
    , stackWidget(nullptr)
    , comboBox(nullptr)
    , boxLayout(nullptr)
{
    comboBox = new QComboBox;
    comboBox->setObjectName(QStringLiteral("__qt__passive_comboBox"));
    stackWidget = new QStackedWidget;

    // activated() comes from the user alone, so code that moves the combo box
    // does not drive the pages.
    connect(comboBox, SIGNAL(activated(int)), this, SLOT(setCurrentIndex(int)));

    boxLayout = new QVBoxLayout;
    boxLayout->addWidget(comboBox);
    boxLayout->addWidget(stackWidget);
    // Both widgets were created without a parent; installing the layout makes them children of
    // this widget, which then deletes them.
    setLayout(boxLayout);
}

MultiPageWidget::~MultiPageWidget() = default;

QSize MultiPageWidget::sizeHint() const
{
    return QSize(200, 150);
}

int MultiPageWidget::count() const
{
    return stackWidget->count();
}

int MultiPageWidget::currentIndex() const
{
    return stackWidget->currentIndex();
}

QWidget *MultiPageWidget::widget(int index)
{
    return stackWidget->widget(index);
}

QString MultiPageWidget::pageTitle() const
{
    if (const QWidget *page = stackWidget->currentWidget())
        return page->windowTitle();
    return QString();
}

void MultiPageWidget::addPage(QWidget *page)
{
    if (!page) {
        QMessageLogger().warning("MultiPageWidget::addPage(): cannot add a null page");
        return;
    }
    insertPage(count(), page);
}

void MultiPageWidget::insertPage(int index, QWidget *page)
{
    if (!page) {
        QMessageLogger().warning("MultiPageWidget::insertPage(): cannot insert a null page");
        return;
    }
    // The page stack appends at an index out of range, while the combo box
    // would clamp a negative one to 0; both get the same index instead.
    if (index < 0 || index > count())
        index = count();

    page->setParent(stackWidget);
    stackWidget->insertWidget(index, page);

    QString title = page->windowTitle();
    if (title.isEmpty()) {
        // The combo box has no entry for this page yet, so with two pages present the new one
        // becomes "Page 3", even when inserted at index 0.
        title = tr("Page %1").arg(comboBox->count() + 1);
        page->setWindowTitle(title);
    }
    comboBox->insertItem(index, title);
}

void MultiPageWidget::removePage(int index)
{
    QWidget *page = stackWidget->widget(index);
    if (!page)
        return;
    stackWidget->removeWidget(page);
    comboBox->removeItem(index);
}

void MultiPageWidget::setPageTitle(const QString &newTitle)
{
    // Without a page the index is -1, which matches no entry, so the combo box stays unchanged.
    comboBox->setItemText(stackWidget->currentIndex(), newTitle);
    if (QWidget *page = stackWidget->currentWidget())
        page->setWindowTitle(newTitle);
    Q_EMIT pageTitleChanged(newTitle);
}

void MultiPageWidget::setCurrentIndex(int index)
{
    if (index == stackWidget->currentIndex() || !stackWidget->widget(index))
        return;
    stackWidget->setCurrentIndex(index);
    // After a user's pick the combo box already shows this entry; the call matters when code
    // changes the page.
    comboBox->setCurrentIndex(index);
    Q_EMIT currentIndexChanged(index);
}
