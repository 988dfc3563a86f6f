// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_COLORTRIANGLEGEOMETRY_P_H
#define QT_RAVLIN_GUI_COLORTRIANGLEGEOMETRY_P_H

// The geometry of the colour triangle as plain functions: the ring's size from
// the contents rectangle, the corner angles and positions from the hue, the
// colour at a point of the triangle and back, and the clamping of a point onto
// the triangle. Positions are widget coordinates (y grows downward); angles are
// radians counted counter-clockwise as seen on screen. Internal: not exported,
// not installed.

#include <QColor>
#include <QPointF>
#include <QRect>

#include <utility>

namespace ColorTriangleGeometry {

struct ColorChannels
{
    double red;
    double green;
    double blue;
};

struct Vertex
{
    ColorChannels channels;
    QPointF position;
};

// The ring and marker sizes that a contents rectangle gives.
struct RingSize
{
    int ringRadius; // never negative
    int markerPenWidth;
    int markerDiameter;
};

// Corner positions, in the order hue, black, white, and the hue marker's centre.
struct CornerPlacement
{
    QPointF corners[3];
    QPointF hueMarker;
};

int ringRadiusFor(const QRect &contents);
RingSize measureRing(const QRect &contents);

// The radius inside which a press picks in the triangle rather than on the ring.
inline int innerRingEdge(int ringRadius)
{
    return ringRadius - ringRadius / 5;
}

double distanceBetween(const QPointF &a, const QPointF &b);
QPointF pointOnCircle(const QPointF &center, double angle, double distance);

// The polar angle of pos about center, in [0, 2pi]: straight right is 2pi, the
// centre itself 0.
double angleAt(const QPointF &pos, const QPointF &center);

// The angle of the hue corner for a hue in degrees, in [0, 2pi].
double hueCornerAngle(int hue);
// Fills angles[0..2] (hue, black, white corner) from the hue corner's angle.
void cornerAnglesFrom(double hueCornerAngle, double angles[3]);
// The hue, 1 to 360, that the hue corner's angle stands for.
int hueFromHueCorner(double hueCornerAngle);

CornerPlacement placeCorners(const QPointF &center, int ringRadius, const double angles[3]);

// The hue corner's colour: hue at full saturation and value, as channels.
ColorChannels hueChannels(const QColor &hueColor);

// The colour at p of the triangle with the corners hue, black, white, the
// hue corner carrying hueColor; interpolated row by row like the fill.
QColor colorFromPoint(const QPointF &p, const QPointF corners[3], const QColor &hueColor);

// The point of the triangle (corners hue, black, white) that stands for col.
QPointF pointFromColor(const QColor &col, const QPointF corners[3]);

// p itself when it lies on the triangle a, b, c (hue, black, white), or
// within the pixel of its nearest border point; otherwise that border point.
// center is the centre the edges' sectors are measured about.
QPointF movePointToTriangle(
    const QPointF &p, const QPointF &center, const QPointF &a, const QPointF &b, const QPointF &c);

// Sorts three vertices by y with the three compare-and-swap steps that the
// fill and the colour lookup share, so both split the triangle identically.
inline void sortByY(Vertex &first, Vertex &second, Vertex &third)
{
    if (first.position.y() > second.position.y())
        std::swap(first, second);
    if (first.position.y() > third.position.y())
        std::swap(first, third);
    if (second.position.y() > third.position.y())
        std::swap(second, third);
}

} // namespace ColorTriangleGeometry

#endif
