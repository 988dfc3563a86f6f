// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_COLORDESCRIPTION_P_H
#define QT_RAVLIN_GUI_COLORDESCRIPTION_P_H

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

class QColor;

/**
 * The words in which the colour widgets tell a screen reader what they show,
 * such as "#3d99cc, hue 200°, saturation 70%, value 80%". Internal to the
 * library; the texts are translated in the context "ColorDescription".
 */
class ColorDescription
{
    Q_DECLARE_TR_FUNCTIONS(ColorDescription)

public:
    /**
     * @return "#rrggbb, hue H°, saturation S%, value V%" for @p color; the hue
     * is left out for a colour without one (grey, black, white).
     */
    static QString ofColor(const QColor &color);

    /**
     * @return "hue H°, saturation S%" for hue @p h and saturation @p s, which
     * must be in range. No colour code: without a value there is no one
     * colour, and the one the field happens to show is not the colour picked.
     */
    static QString ofHueAndSaturation(int h, int s);

    /**
     * @return the colour that QColor::setHsv() makes of @p h, @p s and @p v once
     * they are brought into its ranges: saturation and value are clamped to 0
     * to 255, a hue from 360 up wraps around and a negative hue means none.
     */
    static QColor fromUncheckedHsv(int h, int s, int v);

    /**
     * @return @p value, 0 to 255 (beyond them the nearest end), as the
     * rounded percentage that the words give.
     */
    static int percentOf(int value);

    /**
     * @return the value of 0 to 255 whose percentage is @p percent (0 to 100,
     * beyond them the nearest end): percentOf(fromPercent(p)) is p.
     */
    static int fromPercent(int percent);
};

#endif
