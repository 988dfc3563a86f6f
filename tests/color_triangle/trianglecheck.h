// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_TRIANGLECHECK_H
#define QT_RAVLIN_TESTS_TRIANGLECHECK_H

// Plain geometry and colour helpers shared by the colour triangle's tests.

#include <QColor>
#include <QPointF>
#include <QRandomGenerator>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace TriangleCheck {

constexpr double TwoPi = 6.283185307179586;
constexpr double Pi = 3.141592653589793;
constexpr double HalfPi = 1.5707963267948966;
constexpr double TwoPiThirds = 2.0943951023931953;

inline QColor hsv(int h, int s, int v)
{
    QColor c;
    c.setHsv(h, s, v, 255);
    return c;
}

// A colour of any of the specs a caller may hand over: HSV, RGB, grey or HSL.
inline QColor randomColor(QRandomGenerator &random)
{
    switch (random.bounded(4)) {
    case 0:
        return hsv(random.bounded(360), random.bounded(256), random.bounded(256));
    case 1:
        return QColor(random.bounded(256), random.bounded(256), random.bounded(256));
    case 2: {
        const int g = random.bounded(256);
        return QColor(g, g, g);
    }
    default:
        return QColor::fromHsl(random.bounded(360), random.bounded(256), random.bounded(256));
    }
}

inline double distance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Distance of p from the segment a-b.
inline double distanceToSegment(const QPointF &p, const QPointF &a, const QPointF &b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    double t = length2 > 0 ? QPointF::dotProduct(p - a, ab) / length2 : 0.0;
    t = qBound(0.0, t, 1.0);
    return distance(p, a + ab * t);
}

// Signed area test: true when p is inside or on the triangle a, b, c.
inline bool insideTriangle(const QPointF &p, const QPointF &a, const QPointF &b, const QPointF &c)
{
    auto side = [](const QPointF &u, const QPointF &v, const QPointF &q) {
        return (v.x() - u.x()) * (q.y() - u.y()) - (v.y() - u.y()) * (q.x() - u.x());
    };
    const double d1 = side(a, b, p);
    const double d2 = side(b, c, p);
    const double d3 = side(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

inline double distanceToTriangle(const QPointF &p, const QPointF &a, const QPointF &b, const QPointF &c)
{
    if (insideTriangle(p, a, b, c))
        return 0.0;
    return std::min({ distanceToSegment(p, a, b), distanceToSegment(p, b, c), distanceToSegment(p, c, a) });
}

inline bool finite(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Hue distance in degrees, across the 0/360 seam.
inline int hueDistance(int a, int b)
{
    const int d = std::abs(a - b) % 360;
    return std::min(d, 360 - d);
}

} // namespace TriangleCheck

#endif
