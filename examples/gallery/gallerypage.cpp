// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "gallerypage.h"

#include <qt_ravlin_core/qtundostack.h>

#include <QtGui/QFontMetrics>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLineEdit>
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

void GalleryPage::fitPlaceholder(QLineEdit *field)
{
    // The size hint makes room for 17 'x' besides the frame, the margins and
    // the buttons inside the field: the same room around the placeholder,
    // whose width is rounded up, as the field cuts a text that is wider by
    // a fraction of a pixel.
    const QFontMetrics metrics = field->fontMetrics();
#if QT_VERSION >= QT_VERSION_CHECK(5, 11, 0)
    const int hintText = 17 * metrics.horizontalAdvance(QLatin1Char('x'));
#else
    const int hintText = 17 * metrics.width(QLatin1Char('x'));
#endif
    const int placeholder = metrics.size(Qt::TextSingleLine, field->placeholderText()).width() + 1;
    field->setMinimumWidth(field->sizeHint().width() - hintText + placeholder);
}
