// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_GALLERY_GALLERYPALETTE_H
#define RAVLIN_GALLERY_GALLERYPALETTE_H

#include <QtGui/QPalette>

// The two looks of the gallery's View menu: the style's own light palette
// and a dark one made from it.
QPalette lightPalette();
QPalette darkPalette();

// Gives @p palette placeholder texts that read well on its fields: a mix of
// its text and base colours, 4.5 to 1 or more from the base in both looks.
void makePlaceholdersReadable(QPalette &palette);

// The colour of error texts on the window colour of @p palette, 4.5 to 1 or
// more from it in both looks.
QColor errorTextColor(const QPalette &palette);

#endif
