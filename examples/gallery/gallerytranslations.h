// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_GALLERY_GALLERYTRANSLATIONS_H
#define RAVLIN_GALLERY_GALLERYTRANSLATIONS_H

#include <QtCore/QLocale>

// Installs the translations of the library's and the gallery's texts for
// @p locale, replacing those of an earlier call. The gallery's are built in
// as the resources ":/ravlin_gallery/translations/gallery_<lang>.qm" and
// found as the library finds its own: each of the locale's user interface
// languages in turn, also without its country. Texts made before the call
// keep their language. @return whether the gallery's texts have a
// translation for @p locale; there is none for English.
bool installGalleryTranslations(const QLocale &locale);

#endif
