#include <qt_ravlin_gui/qtcolortriangle.h>

#include "colortrianglemath_p.h"
#include "trianglespan_p.h"

#include <QConicalGradient>
#include <QKeyEvent>
#include <QMessageLogger>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace ColorTriangleMath;

namespace {

// Rows the edge tables of one fill hold without touching the heap.
constexpr int PreallocatedRows = 2000;

// Above this weighted brightness (30 r + 59 g + 11 b) a marker is drawn black.
constexpr int MarkerBrightnessLimit = 12800;

QPen markerPen(const QColor &underneath, int width)
{
    const int brightness = 30 * underneath.red() + 59 * underneath.green() + 11 * underneath.blue();
    const QColor penColor = brightness > MarkerBrightnessLimit ? QColor(Qt::black) : QColor(Qt::white);
    return QPen(QBrush(penColor), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// The ring radius that fits a contents rectangle; never negative, even when
// the margins leave a rectangle of negative size.
int ringRadiusFor(const QRect &contents)
{
    int radius = (contents.width() - 1) / 2;
    const int fromHeight = (contents.height() - 1) / 2;
    if (fromHeight < radius)
        radius = fromHeight;
    return std::max(radius, 0);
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

bool isFinite(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Sorts three vertices by y with the three compare-and-swap steps that the
// fill and the colour lookup share, so both split the triangle identically.
template <typename V> void sortByY(V &first, V &second, V &third)
{
    if (first.position.y() > second.position.y())
        std::swap(first, second);
    if (first.position.y() > third.position.y())
        std::swap(first, third);
    if (second.position.y() > third.position.y())
        std::swap(second, third);
}

// Keeps a span's end colour where every value between the two ends truncates
// to 0..255 (rounding of the walk stays far below half a unit); anything else
// (NaN included) is clamped first.
inline double spanEnd(double value)
{
    if (value >= -0.5 && value <= 255.5)
        return value;
    return value > 255.5 ? 255.0 : 0.0;
}

} // namespace

QtColorTriangle::QtColorTriangle(QWidget *parent)
    : QWidget(parent)
    , backgroundCache(100, 100, QImage::Format_RGB32)
    , vertexAngles { 0.0, 0.0, 0.0 }
    , currentHue(0)
    , backgroundDirty(true)
    , markerPenWidth(0)
    , markerDiameter(0)
    , ringRadius(0)
    , dragMode(NoDrag)
{
    // The geometry fields start at zero; the first resize event measures them.
    // Until then setColor() below places every corner at the centre.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setFocusPolicy(Qt::StrongFocus);

    QColor initial;
    initial.setHsv(76, 184, 206, 255);
    setColor(initial);
}

QtColorTriangle::~QtColorTriangle() = default;

QSize QtColorTriangle::sizeHint() const
{
    return QSize(100, 100);
}

int QtColorTriangle::heightForWidth(int w) const
{
    return w;
}

void QtColorTriangle::polish()
{
    measureRing();
    placeVertices();
    update();
}

QColor QtColorTriangle::color() const
{
    return currentColor;
}

void QtColorTriangle::setColor(const QColor &col)
{
    if (col == currentColor)
        return;
    // An invalid colour has no hue, saturation or value to show. (QColor::spec()
    // rather than isValid(): the latter is inline outside its class, and its copy
    // would be exported from this library.)
    if (col.spec() == QColor::Invalid) {
        QMessageLogger().warning("QtColorTriangle::setColor(): cannot select an invalid colour");
        return;
    }
    currentColor = col;

    int h = -1;
    int s = 0;
    int v = 0;
    currentColor.getHsv(&h, &s, &v);
    if (h != -1)
        currentHue = h;

    double hueAngle = (360 - currentHue) * TwoPi / 360 + HalfPi;
    if (hueAngle > TwoPi)
        hueAngle -= TwoPi;
    setAnglesFromHueCorner(hueAngle);
    placeVertices();

    update();
    Q_EMIT colorChanged(currentColor);
}

void QtColorTriangle::resizeEvent(QResizeEvent *event)
{
    Q_UNUSED(event)
    measureRing();
    placeVertices();
    backgroundDirty = true;
    update();
}

void QtColorTriangle::measureRing()
{
    ringRadius = ringRadiusFor(contentsRect());
    markerPenWidth = int(std::floor(ringRadius / 50.0));
    markerDiameter = int(std::floor(ringRadius / 12.5));
}

void QtColorTriangle::placeVertices()
{
    // All stored positions are widget coordinates about the contents centre;
    // paintEvent() shifts them into the contents-sized image.
    const QPointF center(contentsRect().center());
    const double r = ringRadius;
    for (int i = 0; i < 3; ++i)
        vertexPoints[i] = pointOnCircle(center, vertexAngles[i], r - r / 5);
    hueMarkerCenter = pointOnCircle(center, vertexAngles[0], r - r / 10);
    selectorCenter = pointFromColor(currentColor);
}

void QtColorTriangle::setAnglesFromHueCorner(double hueCornerAngle)
{
    vertexAngles[0] = hueCornerAngle;
    double black = hueCornerAngle + TwoPiThirds;
    double white = black + TwoPiThirds;
    if (black > TwoPi)
        black -= TwoPi;
    if (white > TwoPi)
        white -= TwoPi;
    vertexAngles[1] = black;
    vertexAngles[2] = white;
}

int QtColorTriangle::hueFromHueCorner() const
{
    double t = vertexAngles[0] - HalfPi;
    if (t < 0)
        t += TwoPi;
    return 360 - truncateToInt(std::floor(t * 360 / TwoPi));
}

bool QtColorTriangle::turnHue(const QPointF &pos)
{
    setAnglesFromHueCorner(angleAt(pos, contentsRect()));
    currentHue = hueFromHueCorner();

    int h = -1;
    int s = 0;
    int v = 0;
    currentColor.getHsv(&h, &s, &v);
    const bool changed = h != currentHue;
    if (changed)
        currentColor.setHsv(currentHue, s, v, 255);
    placeVertices();
    return changed;
}

QPointF QtColorTriangle::pickInTriangle(const QPointF &pos) const
{
    const ColorChannels unused { 0.0, 0.0, 0.0 };
    const Vertex hue { unused, vertexPoints[0] };
    const Vertex black { unused, vertexPoints[1] };
    const Vertex white { unused, vertexPoints[2] };
    return movePointToTriangle(pos.x(), pos.y(), hue, black, white);
}

double QtColorTriangle::angleAt(const QPointF &pos, const QRect &rect) const
{
    const QPointF center(rect.center());
    const double dx = pos.x() - center.x();
    const double dy = pos.y() - center.y();
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d == 0.0)
        return 0.0;
    const double a = clampedAcos(dx / d);
    return dy >= 0 ? TwoPi - a : a;
}

double QtColorTriangle::radiusAt(const QPointF &pos, const QRect &rect) const
{
    return distanceBetween(pos, QPointF(rect.center()));
}

QColor QtColorTriangle::colorFromPoint(const QPointF &p) const
{
    const QRect contents = contentsRect();
    const QPointF center(contents.center());
    const double r = ringRadiusFor(contents);

    QColor hueColor;
    hueColor.setHsv(hueFromHueCorner(), 255, 255, 255);
    Vertex top { { double(hueColor.red()), double(hueColor.green()), double(hueColor.blue()) },
        pointOnCircle(center, vertexAngles[0], r - r / 5) };
    Vertex middle { { 0.0, 0.0, 0.0 }, pointOnCircle(center, vertexAngles[1], r - r / 5) };
    Vertex bottom { { 255.0, 255.0, 255.0 }, pointOnCircle(center, vertexAngles[2], r - r / 5) };
    sortByY(top, middle, bottom);

    const double px = p.x();
    const double py = p.y();
    const bool middleLeft = middle.position.x() < top.position.x();
    const bool upper = top.position.y() <= py && py < middle.position.y();

    // Short edge: top-middle in the upper half, middle-bottom in the lower.
    const Vertex &s1 = upper ? top : middle;
    const Vertex &s2 = upper ? middle : bottom;
    double shortX;
    ColorChannels shortColor;
    const double shortDy = s2.position.y() - s1.position.y();
    if (std::floor(shortDy) == 0.0) {
        const Vertex *end = &middle;
        if (!upper) {
            if (middleLeft)
                end = bottom.position.x() < middle.position.x() ? &bottom : &middle;
            else
                end = bottom.position.x() >= middle.position.x() ? &bottom : &middle;
        }
        shortX = end->position.x();
        shortColor = end->channels;
    } else {
        const double above = py - s1.position.y();
        const double below = s2.position.y() - py;
        shortX = s1.position.x() + above * (s2.position.x() - s1.position.x()) / shortDy;
        shortColor.red = above * s2.channels.red / shortDy + below * s1.channels.red / shortDy;
        shortColor.green = above * s2.channels.green / shortDy + below * s1.channels.green / shortDy;
        shortColor.blue = above * s2.channels.blue / shortDy + below * s1.channels.blue / shortDy;
    }

    double longX;
    ColorChannels longColor;
    const double longDy = bottom.position.y() - top.position.y();
    if (longDy == 0.0) {
        // Only a collapsed triangle (all corners at the centre) is this flat.
        longX = top.position.x();
        longColor = top.channels;
    } else {
        const double above = py - top.position.y();
        const double below = bottom.position.y() - py;
        longX = top.position.x() + above * (bottom.position.x() - top.position.x()) / longDy;
        longColor.red = above * bottom.channels.red / longDy + below * top.channels.red / longDy;
        longColor.green = above * bottom.channels.green / longDy + below * top.channels.green / longDy;
        longColor.blue = above * bottom.channels.blue / longDy + below * top.channels.blue / longDy;
    }

    const double xl = middleLeft ? shortX : longX;
    const double xr = middleLeft ? longX : shortX;
    const ColorChannels &cl = middleLeft ? shortColor : longColor;
    const ColorChannels &cr = middleLeft ? longColor : shortColor;

    const double w = xr - xl;
    ColorChannels result;
    if (w == 0.0) {
        result.red = (cl.red + cr.red) * 0.5;
        result.green = (cl.green + cr.green) * 0.5;
        result.blue = (cl.blue + cr.blue) * 0.5;
    } else {
        result.red = (px - xl) * cr.red / w + (xr - px) * cl.red / w;
        result.green = (px - xl) * cr.green / w + (xr - px) * cl.green / w;
        result.blue = (px - xl) * cr.blue / w + (xr - px) * cl.blue / w;
    }
    return QColor(channelFromDouble(result.red), channelFromDouble(result.green), channelFromDouble(result.blue), 255);
}

QPointF QtColorTriangle::pointFromColor(const QColor &col) const
{
    const QPointF &a = vertexPoints[0];
    const QPointF &k = vertexPoints[1];
    const QPointF &w = vertexPoints[2];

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

QPointF QtColorTriangle::movePointToTriangle(
    double x, double y, const Vertex &a, const Vertex &b, const Vertex &c) const
{
    const QPointF p(x, y);
    const QRect contents = contentsRect();
    const double angleP = angleAt(p, contents);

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
    const double angleA = angleAt(a.position, contents);
    const double angleB = angleAt(b.position, contents);
    const double angleC = angleAt(c.position, contents);
    if (inSector(angleA, angleB)) {
        u = &a.position;
        v = &b.position;
    } else if (inSector(angleB, angleC)) {
        u = &b.position;
        v = &c.position;
    } else if (inSector(angleC, angleA)) {
        u = &c.position;
        v = &a.position;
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

void QtColorTriangle::genBackground()
{
    const int outerRadius = ringRadius;
    const int innerRadius = outerRadius - outerRadius / 5;

    backgroundCache = QImage(contentsRect().size(), QImage::Format_RGB32);
    if (backgroundCache.isNull())
        return; // nothing to draw into: the contents rectangle is empty

    QPainter painter(&backgroundCache);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(backgroundCache.rect(), palette().color(QPalette::Window));

    const QPoint center = backgroundCache.rect().center();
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
    painter.fillRect(backgroundCache.rect(), QBrush(gradient));
    painter.restore();

    // Shade both edges of the ring, lit from below the 3 o'clock direction.
    const double penWidth = backgroundCache.width() / 400.0;
    for (int m = 0; m <= 5760; m += 20) {
        const int startAngle = 1440 - m;
        const int u = int((std::cos((m - 1800) / 5760.0 * TwoPi) * 0.5 + 0.5) * 255.0);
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
}

void QtColorTriangle::drawTrigon(
    QImage *image, const QPointF &a, const QPointF &b, const QPointF &c, const QColor &color)
{
    // Pixels are written as 0xAARRGGBB words, the layout of these formats only.
    if (!image || image->isNull())
        return;
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
        && format != QImage::Format_ARGB32_Premultiplied)
        return;
    if (!isFinite(a) || !isFinite(b) || !isFinite(c))
        return;

    Vertex top { { double(color.red()), double(color.green()), double(color.blue()) }, a };
    Vertex middle { { 0.0, 0.0, 0.0 }, b };
    Vertex bottom { { 255.0, 255.0, 255.0 }, c };
    sortByY(top, middle, bottom);
    const bool middleLeft = middle.position.x() < top.position.x();

    const int imageWidth = image->width();
    const int imageHeight = image->height();

    // The tables are indexed by image row. Rows below the image are never
    // filled, so the tables end at the image's last row.
    const int rows = int(std::max(0.0, std::min(std::floor(bottom.position.y() + 1.0), double(imageHeight))));
    QVarLengthArray<double, PreallocatedRows> leftX(rows);
    QVarLengthArray<double, PreallocatedRows> rightX(rows);
    QVarLengthArray<ColorChannels, PreallocatedRows> leftColor(rows);
    QVarLengthArray<ColorChannels, PreallocatedRows> rightColor(rows);

    // Walks an edge from its upper end down, one addition per value and row.
    auto walkEdge = [rows](const Vertex &upperEnd, const Vertex &lowerEnd, double *xs, ColorChannels *colors) {
        const double firstRow = std::floor(upperEnd.position.y());
        const double endRow = std::min(std::floor(lowerEnd.position.y()), double(rows));
        const double startRow = std::max(firstRow, 0.0);
        if (!(startRow < endRow))
            return;
        const double dy = lowerEnd.position.y() - upperEnd.position.y();
        double stepX = 0.0;
        ColorChannels step { 0.0, 0.0, 0.0 };
        if (dy != 0.0) {
            stepX = (lowerEnd.position.x() - upperEnd.position.x()) / dy;
            step.red = (lowerEnd.channels.red - upperEnd.channels.red) / dy;
            step.green = (lowerEnd.channels.green - upperEnd.channels.green) / dy;
            step.blue = (lowerEnd.channels.blue - upperEnd.channels.blue) / dy;
        }
        double x = upperEnd.position.x();
        ColorChannels current = upperEnd.channels;
        if (startRow > firstRow) {
            // Rows above the image are skipped in one go.
            const double skipped = startRow - firstRow;
            x += skipped * stepX;
            current.red += skipped * step.red;
            current.green += skipped * step.green;
            current.blue += skipped * step.blue;
        }
        for (int y = int(startRow), end = int(endRow); y < end; ++y) {
            xs[y] = x;
            colors[y] = current;
            x += stepX;
            current.red += step.red;
            current.green += step.green;
            current.blue += step.blue;
        }
    };

    double *longX = middleLeft ? rightX.data() : leftX.data();
    ColorChannels *longColor = middleLeft ? rightColor.data() : leftColor.data();
    double *shortX = middleLeft ? leftX.data() : rightX.data();
    ColorChannels *shortColor = middleLeft ? leftColor.data() : rightColor.data();
    walkEdge(top, bottom, longX, longColor);
    walkEdge(top, middle, shortX, shortColor);
    walkEdge(middle, bottom, shortX, shortColor);

    // Detached once here, so the row pointers stay valid while rows wait for
    // their pair.
    uchar *const bits = image->bits();
    const qsizetype bytesPerLine = image->bytesPerLine();
    TriangleSpan::Span pending {};
    bool havePending = false;

    // The bottom corner's own row is left unfilled.
    const int firstRow = int(std::max(0.0, std::min(std::floor(top.position.y()), double(rows))));
    const int endRow = int(std::max(0.0, std::min(std::floor(bottom.position.y()), double(rows))));
    for (int y = firstRow; y < endRow; ++y) {
        const double xl = leftX[y];
        const double xr = rightX[y];
        const double width = xr - xl;
        if (width == 0.0)
            continue;
        const ColorChannels cl { spanEnd(leftColor[y].red), spanEnd(leftColor[y].green), spanEnd(leftColor[y].blue) };
        const ColorChannels cr { spanEnd(rightColor[y].red), spanEnd(rightColor[y].green),
            spanEnd(rightColor[y].blue) };

        const double firstColumn = std::floor(xl);
        const double startColumn = std::max(firstColumn, 0.0);
        const double endColumn = std::min(std::floor(xr), double(imageWidth));
        if (!(startColumn < endColumn))
            continue;

        TriangleSpan::Span span { nullptr, 0, cl.red, cl.green, cl.blue, (cr.red - cl.red) / width,
            (cr.green - cl.green) / width, (cr.blue - cl.blue) / width };
        if (startColumn > firstColumn) {
            // Columns left of the image are skipped in one go.
            const double skipped = startColumn - firstColumn;
            span.red += skipped * span.stepRed;
            span.green += skipped * span.stepGreen;
            span.blue += skipped * span.stepBlue;
        }
        span.pixel = reinterpret_cast<QRgb *>(bits + y * bytesPerLine) + int(startColumn);
        span.count = int(endColumn) - int(startColumn);

        // Rows go out in pairs, filled side by side.
        if (havePending) {
            TriangleSpan::fillPair(pending, span);
            havePending = false;
        } else {
            pending = span;
            havePending = true;
        }
    }
    if (havePending)
        TriangleSpan::fill(pending);
}

void QtColorTriangle::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect contents = contentsRect();
    if (event->rect().intersects(contents))
        painter.setClipRegion(event->region() & contents);

    if (backgroundDirty) {
        genBackground();
        backgroundDirty = false;
    }
    if (backgroundCache.isNull())
        return;

    // The image covers the contents rectangle only; the stored geometry is in
    // widget coordinates, so it is shifted by the contents' top-left corner.
    const QPointF origin(contents.topLeft());
    QImage image = backgroundCache.copy();

    QColor hueColor;
    hueColor.setHsv(currentHue, 255, 255, 255);
    drawTrigon(&image, vertexPoints[0] - origin, vertexPoints[1] - origin, vertexPoints[2] - origin, hueColor);

    painter.drawPixmap(contents.topLeft(), QPixmap::fromImage(std::move(image)));

    // The outline and the markers go straight onto the widget, over the
    // pixmap just drawn and clipped to the contents rectangle as the pixmap
    // is: the same pixels as drawing them into the pixmap first, without a
    // paint engine made for every new pixmap.
    painter.save();
    painter.setClipRect(contents, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(QPen(QBrush(QColor(0, 0, 0, 128)), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawLine(QLineF(vertexPoints[0], vertexPoints[1]));
    painter.drawLine(QLineF(vertexPoints[1], vertexPoints[2]));
    painter.drawLine(QLineF(vertexPoints[2], vertexPoints[0]));

    const double halfDiameter = markerDiameter * 0.5;
    painter.setPen(markerPen(hueColor, markerPenWidth));
    painter.drawEllipse(truncateToInt(hueMarkerCenter.x() - halfDiameter),
        truncateToInt(hueMarkerCenter.y() - halfDiameter), markerDiameter, markerDiameter);

    painter.setPen(markerPen(currentColor, markerPenWidth));
    painter.drawEllipse(QRectF(selectorCenter.x() - halfDiameter, selectorCenter.y() - halfDiameter,
        markerDiameter + 0.5, markerDiameter + 0.5));
    painter.restore();
}

void QtColorTriangle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;

    const QPointF p(event->pos());
    const double d = distanceBetween(p, QPointF(contentsRect().center()));
    if (d > ringRadius - ringRadius / 5) {
        dragMode = DraggingHue;
        if (turnHue(p))
            Q_EMIT colorChanged(currentColor);
        update();
        return;
    }

    dragMode = DraggingTriangle;
    selectorCenter = pickInTriangle(p);
    const QColor picked = colorFromPoint(selectorCenter);
    if (picked != currentColor) {
        currentColor = picked;
        Q_EMIT colorChanged(currentColor);
    }
    update();
}

void QtColorTriangle::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;

    const QPointF p(event->pos());
    if (dragMode == DraggingHue) {
        if (turnHue(p))
            Q_EMIT colorChanged(currentColor);
        update();
        return;
    }

    // The mode was fixed at the press: a drag that started inside the ring
    // keeps picking on the triangle even when it crosses the ring.
    selectorCenter = pickInTriangle(p);
    const QColor picked = colorFromPoint(selectorCenter);
    if (picked != currentColor) {
        int h = -1;
        int s = 0;
        int v = 0;
        picked.getHsv(&h, &s, &v);
        currentColor.setHsv(currentHue, s, v, 255);
        Q_EMIT colorChanged(currentColor);
    }
    update();
}

void QtColorTriangle::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        dragMode = NoDrag;
}

void QtColorTriangle::keyPressEvent(QKeyEvent *event)
{
    int h = -1;
    int s = 0;
    int v = 0;
    currentColor.getHsv(&h, &s, &v);
    const bool shift = event->modifiers() & Qt::ShiftModifier;

    switch (event->key()) {
    case Qt::Key_Left:
        --currentHue;
        if (currentHue < 0)
            currentHue += 360;
        break;
    case Qt::Key_Right:
        ++currentHue;
        if (currentHue > 359)
            currentHue -= 360;
        break;
    case Qt::Key_Up:
        if (shift)
            s = std::max(s - 5, 0);
        else
            v = std::max(v - 5, 0);
        break;
    case Qt::Key_Down:
        if (shift)
            s = std::min(s + 5, 255);
        else
            v = std::min(v + 5, 255);
        break;
    default:
        // Other keys are swallowed: the event stays accepted.
        return;
    }

    QColor stepped;
    stepped.setHsv(currentHue, s, v, 255);
    setColor(stepped);
}
