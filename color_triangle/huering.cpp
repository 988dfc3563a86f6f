// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "huering_p.h"

#include "colortrianglegeometry_p.h"
#include "colortrianglemath_p.h"

#include <QColor>
#include <QConicalGradient>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>

namespace HueRing {

QImage renderHueRing(const QSize &size, int ringRadius, const QColor &background, qreal devicePixelRatio)
{
    const int outerRadius = ringRadius;
    const int innerRadius = ColorTriangleGeometry::innerRingEdge(outerRadius);

    QImage image(size * devicePixelRatio, QImage::Format_RGB32);
    if (image.isNull())
        return image; // nothing to draw into: the size is empty
    image.setDevicePixelRatio(devicePixelRatio);

    // The painter scales to the image's ratio: everything below is measured in
    // device-independent pixels, on the image's rectangle in those pixels.
    const QRect area(QPoint(0, 0), size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, background);

    const QPoint center = area.center();
    const int cx = center.x();
    const int cy = center.y();

    QConicalGradient gradient(cx, cy, 90);
    for (double s = 0.0; s <= 1.0; s += 0.1) {
        QColor stop;
        stop.setHsv(int(360 - s * 360), 255, 255, 255);
        gradient.setColorAt(s, stop);
    }

    const QRectF innerRect(cx - innerRadius, cy - innerRadius, 2 * innerRadius + 1, 2 * innerRadius + 1);
    const QRectF outerRect(cx - outerRadius, cy - outerRadius, 2 * outerRadius + 1, 2 * outerRadius + 1);

    // Odd-even fill of the two circles leaves only the ring.
    QPainterPath ring;
    ring.addEllipse(innerRect);
    ring.addEllipse(outerRect);
    painter.save();
    painter.setClipPath(ring);
    painter.fillRect(area, QBrush(gradient));
    painter.restore();

    // Shade both edges of the ring, lit from below the 3 o'clock direction.
    const double penWidth = area.width() / 400.0;
    for (int m = 0; m <= 5760; m += 20) {
        const int startAngle = 1440 - m;
        const int u = int((std::cos((m - 1800) / 5760.0 * ColorTriangleMath::TwoPi) * 0.5 + 0.5) * 255.0);
        const int t = int(m / 5760.0 * 360.0);

        QColor innerEdge;
        innerEdge.setHsv(t, (255 - u) / 2 + 128, 255 - (255 - u) / 4, 255);
        painter.setPen(QPen(QBrush(innerEdge), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawArc(innerRect, startAngle, 20);

        QColor outerEdge;
        outerEdge.setHsv(t, u / 2 + 128, 255 - u / 4, 255);
        painter.setPen(QPen(QBrush(outerEdge), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawArc(outerRect, startAngle, 20);
    }
    return image;
}

} // namespace HueRing
