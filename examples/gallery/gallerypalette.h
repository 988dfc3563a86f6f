// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_GALLERY_GALLERYPALETTE_H
#define RAVLIN_GALLERY_GALLERYPALETTE_H

#include <QtGui/QPalette>

// The two looks of the gallery's View menu: the style's own light palette
// and a dark one made from it.
QPalette lightPalette();
QPalette darkPalette();

#endif
