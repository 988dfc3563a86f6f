// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_UNDO_STRINGLISTS_H
#define QT_RAVLIN_TESTS_UNDO_STRINGLISTS_H

#include <QtCore/QStringList>

#include <initializer_list>

// Short ways to write the expected undo and redo lists.
namespace StringLists {

inline QStringList texts(std::initializer_list<const char *> entries)
{
    QStringList result;
    for (const char *entry : entries)
        result.append(QString::fromUtf8(entry));
    return result;
}

// One entry per letter: steps("abc") is {"a", "b", "c"}.
inline QStringList steps(const char *letters)
{
    QStringList result;
    for (const char *c = letters; *c; ++c)
        result.append(QString(QLatin1Char(*c)));
    return result;
}

} // namespace StringLists

#endif
