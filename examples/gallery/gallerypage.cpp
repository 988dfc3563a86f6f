// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "gallerypage.h"

#include <qt_ravlin_core/qtundostack.h>

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>

GalleryPage::GalleryPage(const QString &title, const QString &name, QWidget *parent)
    : QWidget(parent)
    , m_stack(new QtUndoStack(this))
{
    setWindowTitle(title);
    setObjectName(name);
}

GalleryPage::~GalleryPage() = default;

QtUndoStack *GalleryPage::undoStack() const
{
    return m_stack;
}

QPushButton *GalleryPage::button(const QString &name) const
{
    return findChild<QPushButton *>(name);
}

QPushButton *GalleryPage::addButton(QBoxLayout *box, const QString &name, const QString &text, const QString &tip)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setToolTip(tip);
    box->addWidget(button);
    return button;
}
