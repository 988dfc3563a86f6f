// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "galleryicon.h"

#include <QtGui/QConicalGradient>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

namespace {

// Draws a hue wheel with a green disc over its middle, anew for each size in galleryIcon().
QPixmap iconPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF outer(0.5, 0.5, size - 1.0, size - 1.0);
    QConicalGradient hues(outer.center(), 0);
    // Seven stops, 60 degrees apart; the last wraps from 360 to 0, so both ends are red and no
    // seam shows.
    for (int i = 0; i <= 6; ++i)
        hues.setColorAt(i / 6.0, QColor::fromHsv((i * 60) % 360, 255, 255));
    painter.setPen(Qt::NoPen);
    painter.setBrush(hues);
    painter.drawEllipse(outer);

    const qreal ring = size / 5.0;
    painter.setBrush(QColor(0x2f, 0x8f, 0x5f));
    // The rim is 8 wide at size 256, but size 16 would give 0.5 and is raised to 1.
    painter.setPen(QPen(QColor(255, 255, 255), qMax(1.0, size / 32.0)));
    painter.drawEllipse(outer.adjusted(ring, ring, -ring, -ring));
    return pixmap;
}

} // namespace

QIcon galleryIcon()
{
    QIcon icon;
    for (int size : { 16, 24, 32, 48, 64, 128, 256 })
        icon.addPixmap(iconPixmap(size));
    return icon;
}
