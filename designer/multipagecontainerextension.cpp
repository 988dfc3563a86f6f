// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "multipagecontainerextension.h"

#include <qt_ravlin_gui/multipagewidget.h>

// Passes Designer's container requests on to one MultiPageWidget, which keeps all the page state,
// so nothing here can get out of step with it. Adding, inserting and removing map to the widget's
// own page methods. The widget is held by a plain pointer, is not deleted here and has to outlive
// the calls.
MultiPageContainerExtension::MultiPageContainerExtension(MultiPageWidget *widget, QObject *parent)
    : QObject(parent)
    , m_widget(widget)
{
}

MultiPageContainerExtension::~MultiPageContainerExtension() = default;

int MultiPageContainerExtension::count() const
{
    return m_widget->count();
}

QWidget *MultiPageContainerExtension::widget(int index) const
{
    return m_widget->widget(index);
}

int MultiPageContainerExtension::currentIndex() const
{
    return m_widget->currentIndex();
}

void MultiPageContainerExtension::setCurrentIndex(int index)
{
    m_widget->setCurrentIndex(index);
}

void MultiPageContainerExtension::addWidget(QWidget *page)
{
    m_widget->addPage(page);
}

void MultiPageContainerExtension::insertWidget(int index, QWidget *page)
{
    m_widget->insertPage(index, page);
}

void MultiPageContainerExtension::remove(int index)
{
    m_widget->removePage(index);
}

bool MultiPageContainerExtension::canAddWidget() const
{
    return true;
}

// With 3 pages, 0 to 2 are accepted and -1 and 3 are not; with no pages, every index is rejected.
bool MultiPageContainerExtension::canRemove(int index) const
{
    return index >= 0 && index < count();
}
