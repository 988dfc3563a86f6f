// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_DESIGNER_SELECTORTITLES_H
#define QT_RAVLIN_TESTS_DESIGNER_SELECTORTITLES_H

#include <qt_ravlin_gui/multipagewidget.h>

#include <QtCore/QStringList>
#include <QtWidgets/QComboBox>

// The page titles as the widget's selector shows them.
inline QStringList selectorTitles(MultiPageWidget *widget)
{
    QStringList titles;
    const QComboBox *selector = widget->findChild<QComboBox *>();
    for (int i = 0; i < selector->count(); ++i)
        titles.append(selector->itemText(i));
    return titles;
}

#endif
