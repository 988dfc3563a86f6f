// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_GALLERY_GALLERYICON_H
#define RAVLIN_GALLERY_GALLERYICON_H

#include <QtGui/QIcon>

// The gallery's window icon: a small hue ring around a swatch, drawn at the
// usual icon sizes so that it stays sharp wherever it is shown.
QIcon galleryIcon();

#endif
