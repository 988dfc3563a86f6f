#ifndef RAVLIN_GALLERY_GALLERYPALETTE_H
#define RAVLIN_GALLERY_GALLERYPALETTE_H

#include <QtGui/QPalette>

// The two looks of the gallery's View menu: the style's own light palette
// and a dark one made from it.
QPalette lightPalette();
QPalette darkPalette();

#endif
