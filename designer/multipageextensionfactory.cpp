// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "multipageextensionfactory.h"

#include "multipagecontainerextension.h"

#include <qt_ravlin_gui/multipagewidget.h>

// Answers extension requests by creating a container extension when the object is a
// MultiPageWidget and the container interface is the one asked for.
MultiPageExtensionFactory::MultiPageExtensionFactory(QExtensionManager *parent)
    : QExtensionFactory(parent)
{
}

MultiPageExtensionFactory::~MultiPageExtensionFactory() = default;

QObject *MultiPageExtensionFactory::createExtension(QObject *object, const QString &iid, QObject *parent) const
{
    auto *widget = qobject_cast<MultiPageWidget *>(object);
    // The cast gives null for a null object as well as for another class.
    if (!widget || iid != Q_TYPEID(QDesignerContainerExtension))
        return nullptr;
    return new MultiPageContainerExtension(widget, parent);
}
