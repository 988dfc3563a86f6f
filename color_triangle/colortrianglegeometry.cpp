// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "colortrianglegeometry_p.h"

#include "colortrianglemath_p.h"

#include <algorithm>
#include <cmath>

using namespace ColorTriangleMath;

namespace ColorTriangleGeometry {

namespace {

// The channels at a point fromStart along a line of the given length from
// start towards end, toEnd short of end.
ColorChannels blend(const ColorChannels &start, const ColorChannels &end, double fromStart, double toEnd, double length)
{
    return { fromStart * end.red / length + toEnd * start.red / length,
        fromStart * end.green / length + toEnd * start.green / length,
        fromStart * end.blue / length + toEnd * start.blue / length };
}

struct EdgeSample
{
    double x;
    ColorChannels channels;
};

// The x and colour of the edge upper-lower at row y; the edge is at least a
// pixel high.
EdgeSample sampleEdge(const Vertex &upper, const Vertex &lower, double y)
{
    const double dy = lower.position.y() - upper.position.y();
    const double above = y - upper.position.y();
    const double below = lower.position.y() - y;
    return { upper.position.x() + above * (lower.position.x() - upper.position.x()) / dy,
        blend(upper.channels, lower.channels, above, below, dy) };
}

} // namespace

int ringRadiusFor(const QRect &contents)
{
    int radius = (contents.width() - 1) / 2;
    const int fromHeight = (contents.height() - 1) / 2;
    if (fromHeight < radius)
        radius = fromHeight;
    // Margins may leave a rectangle of negative size.
    return std::max(radius, 0);
}

RingSize measureRing(const QRect &contents)
{
    const int radius = ringRadiusFor(contents);
    return { radius, int(std::floor(radius / 50.0)), int(std::floor(radius / 12.5)) };
}

double distanceBetween(const QPointF &a, const QPointF &b)
{
    const double dx = a.x() - b.x();
    const double dy = a.y() - b.y();
    return std::sqrt(dx * dx + dy * dy);
}

QPointF pointOnCircle(const QPointF &center, double angle, double distance)
{
    return QPointF(center.x() + std::cos(angle) * distance, center.y() - std::sin(angle) * distance);
}

double angleAt(const QPointF &pos, const QPointF &center)
{
    const double dx = pos.x() - center.x();
    const double dy = pos.y() - center.y();
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d == 0.0)
        return 0.0;
    const double a = clampedAcos(dx / d);
    return dy >= 0 ? TwoPi - a : a;
}

double hueCornerAngle(int hue)
{
    double angle = (360 - hue) * TwoPi / 360 + HalfPi;
    if (angle > TwoPi)
        angle -= TwoPi;
    return angle;
}

void cornerAnglesFrom(double hueCornerAngle, double angles[3])
{
    angles[0] = hueCornerAngle;
    double black = hueCornerAngle + TwoPiThirds;
    double white = black + TwoPiThirds;
    if (black > TwoPi)
        black -= TwoPi;
    if (white > TwoPi)
        white -= TwoPi;
    angles[1] = black;
    angles[2] = white;
}

int hueFromHueCorner(double hueCornerAngle)
{
    double t = hueCornerAngle - HalfPi;
    if (t < 0)
        t += TwoPi;
    return 360 - truncateToInt(std::floor(t * 360 / TwoPi));
}

CornerPlacement placeCorners(const QPointF &center, int ringRadius, const double angles[3])
{
    const double r = ringRadius;
    CornerPlacement placement;
    for (int i = 0; i < 3; ++i)
        placement.corners[i] = pointOnCircle(center, angles[i], r - r / 5);
    placement.hueMarker = pointOnCircle(center, angles[0], r - r / 10);
    return placement;
}

ColorChannels hueChannels(const QColor &hueColor)
{
    return { double(hueColor.red()), double(hueColor.green()), double(hueColor.blue()) };
}

QColor colorFromPoint(const QPointF &p, const QPointF corners[3], const QColor &hueColor)
{
    Vertex top { hueChannels(hueColor), corners[0] };
    Vertex middle { { 0.0, 0.0, 0.0 }, corners[1] };
    Vertex bottom { { 255.0, 255.0, 255.0 }, corners[2] };
    sortByY(top, middle, bottom);

    const double px = p.x();
    const double py = p.y();
    const bool middleLeft = middle.position.x() < top.position.x();
    const bool upper = top.position.y() <= py && py < middle.position.y();

    // Short edge: top-middle in the upper half, middle-bottom in the lower.
    const Vertex &s1 = upper ? top : middle;
    const Vertex &s2 = upper ? middle : bottom;
    EdgeSample shortEdge;
    if (std::floor(s2.position.y() - s1.position.y()) == 0.0) {
        const Vertex *end = &middle;
        if (!upper) {
            if (middleLeft)
                end = bottom.position.x() < middle.position.x() ? &bottom : &middle;
            else
                end = bottom.position.x() >= middle.position.x() ? &bottom : &middle;
        }
        shortEdge = { end->position.x(), end->channels };
    } else {
        shortEdge = sampleEdge(s1, s2, py);
    }

    // Only a collapsed triangle (all corners at the centre) has a flat long edge.
    const EdgeSample longEdge = bottom.position.y() - top.position.y() == 0.0
        ? EdgeSample { top.position.x(), top.channels }
        : sampleEdge(top, bottom, py);

    const EdgeSample &left = middleLeft ? shortEdge : longEdge;
    const EdgeSample &right = middleLeft ? longEdge : shortEdge;

    const double w = right.x - left.x;
    ColorChannels result;
    if (w == 0.0) {
        result = { (left.channels.red + right.channels.red) * 0.5, (left.channels.green + right.channels.green) * 0.5,
            (left.channels.blue + right.channels.blue) * 0.5 };
    } else {
        result = blend(left.channels, right.channels, px - left.x, right.x - px, w);
    }
    return QColor(channelFromDouble(result.red), channelFromDouble(result.green), channelFromDouble(result.blue), 255);
}

QPointF pointFromColor(const QColor &col, const QPointF corners[3])
{
    const QPointF &a = corners[0];
    const QPointF &k = corners[1];
    const QPointF &w = corners[2];

    if (col == QColor(Qt::black))
        return k;
    if (col == QColor(Qt::white))
        return w;

    int h = -1;
    int s = 0;
    int v = 0;
    col.getHsv(&h, &s, &v);

    const QPointF p1(a.x() + (255 - v) * (k.x() - a.x()) / 255.0, a.y() + (255 - v) * (k.y() - a.y()) / 255.0);
    const QPointF p2(k.x() + v * (w.x() - k.x()) / 255.0, k.y() + v * (w.y() - k.y()) / 255.0);
    const QPointF p3(a.x() + (255 - s) * (w.x() - a.x()) / 255.0, a.y() + (255 - s) * (w.y() - a.y()) / 255.0);

    // The answer is where the line of equal value (p1-p2) crosses the line of
    // equal saturation through the black corner (k-p3).
    if (k.x() == p3.x()) {
        // A vertical saturation line: the crossing lies at its x. When the value
        // line is vertical too, both lines run through the black corner (value 0,
        // where p1 and p2 are the black corner) or the triangle has collapsed.
        if (p1.x() == p2.x())
            return p1;
        const double m1 = (p2.y() - p1.y()) / (p2.x() - p1.x());
        const double c1 = p1.y() - m1 * p1.x();
        return QPointF(k.x(), m1 * k.x() + c1);
    }
    if (p1.x() == p2.x())
        return QPointF(p1.x(), (k.y() - p3.y()) * (p1.x() - p3.x()) / (k.x() - p3.x()) + p3.y());

    const double m1 = (p2.y() - p1.y()) / (p2.x() - p1.x());
    const double m2 = (k.y() - p3.y()) / (k.x() - p3.x());
    if (m1 == m2) // parallel lines only come from a collapsed triangle
        return p1;
    const double c1 = p1.y() - m1 * p1.x();
    const double x = (p3.y() - m2 * p3.x() - c1) / (m1 - m2);
    return QPointF(x, m1 * x + c1);
}

QPointF movePointToTriangle(
    const QPointF &p, const QPointF &center, const QPointF &a, const QPointF &b, const QPointF &c)
{
    const double angleP = angleAt(p, center);

    // Each edge owns the sector of directions between its two corners, as seen
    // from the centre; the first edge whose sector holds p is the one to test.
    auto inSector = [angleP](double angleU, double angleV) {
        double end = angleV;
        double q = angleP;
        if (angleU > angleV) {
            end = angleV + TwoPi;
            if (angleP < Pi)
                q = angleP + TwoPi;
        }
        return angleU <= q && q < end;
    };

    const QPointF *u = nullptr;
    const QPointF *v = nullptr;
    const double angleA = angleAt(a, center);
    const double angleB = angleAt(b, center);
    const double angleC = angleAt(c, center);
    if (inSector(angleA, angleB)) {
        u = &a;
        v = &b;
    } else if (inSector(angleB, angleC)) {
        u = &b;
        v = &c;
    } else if (inSector(angleC, angleA)) {
        u = &c;
        v = &a;
    } else {
        return p;
    }

    // Foot of the perpendicular from p onto the edge's line.
    const double lengthUP = distanceBetween(p, *u);
    const double lengthUV = distanceBetween(*v, *u);
    QPointF f = *u;
    if (lengthUP != 0.0 && lengthUV != 0.0) {
        const double dot = (v->x() - u->x()) * (p.x() - u->x()) + (v->y() - u->y()) * (p.y() - u->y());
        const double cornerAngle = clampedAcos(dot / (lengthUP * lengthUV));
        const double along = lengthUP * std::cos(cornerAngle);
        f = QPointF(u->x() + (v->x() - u->x()) * along / lengthUV, u->y() + (v->y() - u->y()) * along / lengthUV);
    }

    // Outside test, in whole pixels except where an edge is flat in one
    // direction: a point within the pixel of its foot counts as inside.
    const double ux = std::floor(u->x());
    const double uy = std::floor(u->y());
    const double vx = std::floor(v->x());
    const double vy = std::floor(v->y());
    const double fx = std::floor(f.x());
    const double fy = std::floor(f.y());
    const double px = std::floor(p.x());
    const double py = std::floor(p.y());
    bool outside;
    if (ux > vx) {
        if (vy > uy)
            outside = fx > px || fy > py;
        else if (uy > vy)
            outside = px > fx || fy > py;
        else
            outside = u->y() > p.y();
    } else if (vx > ux) {
        if (vy > uy)
            outside = fx > px || py > fy;
        else if (uy > vy)
            outside = px > fx || py > fy;
        else
            outside = p.y() > u->y();
    } else {
        if (vy > uy)
            outside = u->x() > p.x();
        else if (uy > vy)
            outside = p.x() > u->x();
        else
            outside = p != *u;
    }
    if (!outside)
        return p;

    // End test: a foot beyond either corner is replaced by that corner.
    bool beyondU;
    bool beyondV;
    const bool sameRow = uy == vy;
    if (u->x() > v->x()) {
        if (v->y() > u->y()) {
            beyondU = f.y() <= u->y() && f.x() >= u->x();
            beyondV = f.y() >= v->y() && f.x() <= v->x();
        } else if (sameRow) {
            beyondU = f.x() >= u->x();
            beyondV = f.x() <= v->x();
        } else {
            beyondU = f.y() >= u->y() && f.x() >= u->x();
            beyondV = f.y() <= v->y() && f.x() <= v->x();
        }
    } else {
        if (v->y() > u->y()) {
            beyondU = f.y() <= u->y() && f.x() <= u->x();
            beyondV = f.y() >= v->y() && f.x() >= v->x();
        } else if (sameRow) {
            beyondU = f.x() <= u->x();
            beyondV = f.x() >= v->x();
        } else {
            beyondU = f.y() >= u->y() && f.x() <= u->x();
            beyondV = f.y() <= v->y() && f.x() >= v->x();
        }
    }
    if (beyondU)
        return *u;
    if (beyondV)
        return *v;
    return f;
}

} // namespace ColorTriangleGeometry
