// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_HUERING_P_H
#define QT_RAVLIN_GUI_HUERING_P_H

// The colour triangle's background: the hue ring with shaded edges on the
// window colour. Internal: not exported, not installed.

#include <QtGlobal>

class QColor;
class QImage;
class QSize;

namespace HueRing {

// An RGB32 image of the given size filled with background, with the hue ring of
// outer radius ringRadius about the image's centre: hue 0 at the top, growing
// clockwise. A null image when the size is empty. Size and radius are in
// device-independent pixels; the image has devicePixelRatio times as many
// pixels in each direction and that ratio set, and at ratio 1 it is the same
// image as before there were ratios.
QImage renderHueRing(const QSize &size, int ringRadius, const QColor &background, qreal devicePixelRatio = 1.0);

} // namespace HueRing

#endif
