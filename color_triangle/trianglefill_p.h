// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_TRIANGLEFILL_P_H
#define QT_RAVLIN_GUI_TRIANGLEFILL_P_H

// The colour triangle's fill: a Gouraud-shaded triangle written straight into
// an image's rows. Internal: not exported, not installed.

#include <QPointF>

class QColor;
class QImage;

namespace TriangleFill {

// Fills the triangle a, b, c into image, a carrying color, b black and c white.
// Rows run from the top corner's row to the row above the bottom corner's;
// each row from the column of its left end to the column before its right end.
// Pixels outside the image are skipped. Does nothing for a null image, a format
// other than RGB32, ARGB32 and ARGB32_Premultiplied, or a corner not finite.
void fillTriangle(QImage *image, const QPointF &a, const QPointF &b, const QPointF &c, const QColor &color);

} // namespace TriangleFill

#endif
