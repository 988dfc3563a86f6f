// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_GALLERY_QUOTEDNAME_H
#define RAVLIN_GALLERY_QUOTEDNAME_H

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

// A name as the gallery's texts show it: in the quotation marks of the
// language, “…” in English, „…“ in German, « … » in French.
inline QString quotedName(const QString &name)
{
    return QCoreApplication::translate("QuotedName", "“%1”").arg(name);
}

#endif
