// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_COLORTRIANGLEMATH_P_H
#define QT_RAVLIN_GUI_COLORTRIANGLEMATH_P_H

// Small numeric helpers of the colour triangle. Converting a double that is
// NaN or out of range to int is undefined behaviour, so every conversion of a
// computed value goes through these.

#include <climits>
#include <cmath>

namespace ColorTriangleMath {

constexpr double TwoPi = 6.283185307179586;
constexpr double Pi = 3.141592653589793;
constexpr double HalfPi = 1.5707963267948966;
constexpr double TwoPiThirds = 2.0943951023931953;

// Truncates toward zero like a cast; NaN gives 0, values beyond the int range
// give the nearest end of it.
inline int truncateToInt(double value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0)
        return INT_MAX;
    if (value <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(value);
}

// Floors and clamps one colour channel to 0..255; NaN gives 0.
inline int channelFromDouble(double value)
{
    if (!(value > 0.0))
        return 0;
    if (value >= 255.0)
        return 255;
    return static_cast<int>(value);
}

// acos of a cosine that rounding may have pushed just past +-1.
inline double clampedAcos(double cosine)
{
    if (cosine > 1.0)
        return 0.0;
    if (cosine < -1.0)
        return Pi;
    return std::acos(cosine);
}

} // namespace ColorTriangleMath

#endif
