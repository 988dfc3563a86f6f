// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "colordescription_p.h"

#include <QtGui/QColor>

namespace {

// Puts colours into translated words, with saturation and value converted from 0 to 255 into
// percentages by integer arithmetic.
QString percent(int value)
{
    return QString::number(ColorDescription::percentOf(value));
}

} // namespace

int ColorDescription::percentOf(int value)
{
    // Adding 127, about half the divisor, rounds to nearest: 128 gives 12927 / 255 = 50, and
    // fromPercent(50) gives 12800 / 100 = 128.
    return (qBound(0, value, 255) * 100 + 127) / 255;
}

int ColorDescription::fromPercent(int percent)
{
    return (qBound(0, percent, 100) * 255 + 50) / 100;
}

QString ColorDescription::ofColor(const QColor &color)
{
    int h = -1;
    int s = 0;
    int v = 0;
    color.getHsv(&h, &s, &v);
    // getHsv() reports hue -1 for a colour without one.
    if (h < 0)
        return tr("%1, saturation %2%, value %3%").arg(color.name(), percent(s), percent(v));
    return tr("%1, hue %2\u00b0, saturation %3%, value %4%")
        .arg(color.name(), QString::number(h), percent(s), percent(v));
}

QString ColorDescription::ofHueAndSaturation(int h, int s)
{
    return tr("hue %1\u00b0, saturation %2%").arg(QString::number(h), percent(s));
}

QColor ColorDescription::fromUncheckedHsv(int h, int s, int v)
{
    return QColor::fromHsv(h < 0 ? -1 : h % 360, qBound(0, s, 255), qBound(0, v, 255));
}
