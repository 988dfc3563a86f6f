// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_GALLERY_GALLERYTRANSLATIONS_H
#define RAVLIN_GALLERY_GALLERYTRANSLATIONS_H

#include <QtCore/QLocale>

// Installs the translations of Qt's, the library's and the gallery's texts
// for @p locale, replacing those of an earlier call. Qt's come from Qt's own
// translations folder (QLibraryInfo::TranslationsPath, "qtbase_<lang>.qm"),
// the gallery's are built in as the resources
// ":/ravlin_gallery/translations/gallery_<lang>.qm" and found as the library
// finds its own: each of the locale's user interface languages in turn, also
// without its country. The English file holds only the plural forms of the
// source texts and stands in for a language without a translation. Texts
// made before the call keep their language. @return whether the gallery's
// texts have a translation for @p locale (English included).
bool installGalleryTranslations(const QLocale &locale);

#endif
