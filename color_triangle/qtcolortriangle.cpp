// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include <qt_ravlin_gui/qtcolortriangle.h>

#include "colorreading_p.h"
#include "colortrianglegeometry_p.h"
#include "colortrianglemath_p.h"
#include "huering_p.h"
#include "trianglefill_p.h"
#include "triangleframe_p.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMessageLogger>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <utility>

namespace Geometry = ColorTriangleGeometry;

namespace {

// Above this weighted brightness (30 r + 59 g + 11 b) a marker is drawn black.
constexpr int MarkerBrightnessLimit = 12800;

// Width of each of the focus cue's two circles over the ring's outer edge.
constexpr int FocusRingWidth = 2;

// Opacity of the triangle's outline, drawn in the palette's text colour.
constexpr int OutlineAlpha = 128;

QPen markerPen(const QColor &underneath, int width)
{
    const int brightness = 30 * underneath.red() + 59 * underneath.green() + 11 * underneath.blue();
    const QColor penColor = brightness > MarkerBrightnessLimit ? QColor(Qt::black) : QColor(Qt::white);
    return QPen(QBrush(penColor), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// Sets the ring radius and the marker sizes from the contents rectangle.
void measureRing(const QRect &contents, int &ringRadius, int &markerPenWidth, int &markerDiameter)
{
    const Geometry::RingSize size = Geometry::measureRing(contents);
    ringRadius = size.ringRadius;
    markerPenWidth = size.markerPenWidth;
    markerDiameter = size.markerDiameter;
}

// Places the corners and the hue marker about the contents centre, and the
// selector on the colour.
void placeVertices(const QRect &contents, int ringRadius, const double angles[3], const QColor &color,
    QPointF vertexPoints[3], QPointF &hueMarkerCenter, QPointF &selectorCenter)
{
    const Geometry::CornerPlacement placement = Geometry::placeCorners(QPointF(contents.center()), ringRadius, angles);
    std::copy(placement.corners, placement.corners + 3, vertexPoints);
    hueMarkerCenter = placement.hueMarker;
    selectorCenter = Geometry::pointFromColor(color, vertexPoints);
}

// Turns the hue corner to the pointer's angle and gives the colour the hue it
// stands for; returns whether the colour changed.
bool turnHue(double pointerAngle, double angles[3], int &hue, QColor &color)
{
    Geometry::cornerAnglesFrom(pointerAngle, angles);
    hue = Geometry::hueFromHueCorner(angles[0]);

    int h = -1;
    int s = 0;
    int v = 0;
    color.getHsv(&h, &s, &v);
    if (h == hue)
        return false;
    color.setHsv(hue, s, v, 255);
    return true;
}

// Tells the screen readers that the description, the colour in words, changed
// (one the application set stays as it is), and moves the accessible focus to
// the new colour, which is what they speak. Qt drops the events unless one
// listens.
void tellScreenReaders(QWidget *widget)
{
    if (!QAccessible::isActive())
        return;
    if (widget->accessibleDescription().isEmpty()) {
        QAccessibleEvent event(widget, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
    ColorReading::announce(widget);
}

// What the selector circle of this centre, diameter and pen width can touch,
// antialiasing included, in widget coordinates.
QRect selectorBounds(const QPointF &center, int diameter, int penWidth)
{
    const double half = diameter * 0.5;
    const double reach = penWidth * 0.5 + 2.0;
    return QRectF(center.x() - half, center.y() - half, diameter + 0.5, diameter + 0.5)
        .adjusted(-reach, -reach, reach, reach)
        .toAlignedRect();
}

// What the fill, the outline and both markers of a state can touch,
// antialiasing included, in widget coordinates: all that a paint draws over
// the ring image.
QtColorTriangleFrame::Drawn drawnBounds(
    const QtColorTriangleFrame::FillState &fill, const QtColorTriangleFrame::OverlayState &overlay)
{
    const QPointF *corners = fill.corners;
    const double left = std::min({ corners[0].x(), corners[1].x(), corners[2].x() });
    const double right = std::max({ corners[0].x(), corners[1].x(), corners[2].x() });
    const double top = std::min({ corners[0].y(), corners[1].y(), corners[2].y() });
    const double bottom = std::max({ corners[0].y(), corners[1].y(), corners[2].y() });
    // The outline's cosmetic pen and its antialiasing reach a pixel beyond
    // the corners; the fill ends before the last one.
    const QRect triangle = QRectF(left, top, right - left, bottom - top).adjusted(-2, -2, 2, 2).toAlignedRect();

    const double half = overlay.markerDiameter * 0.5;
    const double reach = overlay.markerPenWidth * 0.5 + 2.0;
    const QRect hueMarker = QRectF(ColorTriangleMath::truncateToInt(overlay.hueMarker.x() - half),
        ColorTriangleMath::truncateToInt(overlay.hueMarker.y() - half), overlay.markerDiameter + 1,
        overlay.markerDiameter + 1)
                                .adjusted(-reach, -reach, reach, reach)
                                .toAlignedRect();
    return { { triangle, hueMarker,
        selectorBounds(overlay.selector, overlay.markerDiameter, overlay.markerPenWidth) } };
}

// Whether a drawing inside bounds, with a pen of penWidth, can touch the
// painter's clip (all of the device when it has none). One that cannot is
// skipped: it would leave every pixel as it is.
bool reaches(const QPainter *painter, const QRectF &bounds, int penWidth)
{
    if (!painter->hasClipping())
        return true;
    const double reach = penWidth * 0.5 + 2.0;
    return painter->clipBoundingRect().intersects(bounds.adjusted(-reach, -reach, reach, reach));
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
    , paintedFrame(std::make_unique<QtColorTriangleFrame>())
{
    // The geometry fields start at zero; the first resize event measures them.
    // Until then setColor() below places every corner at the centre.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setFocusPolicy(Qt::StrongFocus);

    QColor initial;
    initial.setHsv(76, 184, 206, 255);
    setColor(initial);

    // colorChanged() is emitted for every change of the colour, whatever made
    // it. The colour is the accessible description, which screen readers
    // announce when it changes on the focused widget.
    connect(this, &QtColorTriangle::colorChanged, this, [this] { tellScreenReaders(this); });
    ColorReading::watchFocus(this);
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
    measureRing(contentsRect(), ringRadius, markerPenWidth, markerDiameter);
    placeVertices(
        contentsRect(), ringRadius, vertexAngles, currentColor, vertexPoints, hueMarkerCenter, selectorCenter);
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
    // An invalid colour has no hue, saturation or value to show.
    if (!col.isValid()) {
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

    Geometry::cornerAnglesFrom(Geometry::hueCornerAngle(currentHue), vertexAngles);
    placeVertices(
        contentsRect(), ringRadius, vertexAngles, currentColor, vertexPoints, hueMarkerCenter, selectorCenter);

    update();
    Q_EMIT colorChanged(currentColor);
}

void QtColorTriangle::resizeEvent(QResizeEvent *event)
{
    Q_UNUSED(event)
    measureRing(contentsRect(), ringRadius, markerPenWidth, markerDiameter);
    placeVertices(
        contentsRect(), ringRadius, vertexAngles, currentColor, vertexPoints, hueMarkerCenter, selectorCenter);
    backgroundDirty = true;
    update();
}

void QtColorTriangle::focusInEvent(QFocusEvent *event)
{
    backgroundDirty = true;
    QWidget::focusInEvent(event);
}

void QtColorTriangle::focusOutEvent(QFocusEvent *event)
{
    backgroundDirty = true;
    QWidget::focusOutEvent(event);
}

void QtColorTriangle::changeEvent(QEvent *event)
{
    // The ring's surroundings show the window colour of the palette; a new
    // palette, or a style that brings one, shows at the next paint.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        backgroundDirty = true;
        update();
    }
    QWidget::changeEvent(event);
}

double QtColorTriangle::angleAt(const QPointF &pos, const QRect &rect) const
{
    return Geometry::angleAt(pos, QPointF(rect.center()));
}

double QtColorTriangle::radiusAt(const QPointF &pos, const QRect &rect) const
{
    return Geometry::distanceBetween(pos, QPointF(rect.center()));
}

QColor QtColorTriangle::colorFromPoint(const QPointF &p) const
{
    // The corners afresh from the contents rectangle, not the stored ones.
    const QRect contents = contentsRect();
    const Geometry::CornerPlacement placement
        = Geometry::placeCorners(QPointF(contents.center()), Geometry::ringRadiusFor(contents), vertexAngles);
    QColor hueColor;
    hueColor.setHsv(Geometry::hueFromHueCorner(vertexAngles[0]), 255, 255, 255);
    return Geometry::colorFromPoint(p, placement.corners, hueColor);
}

QPointF QtColorTriangle::pointFromColor(const QColor &col) const
{
    return Geometry::pointFromColor(col, vertexPoints);
}

QPointF QtColorTriangle::movePointToTriangle(
    double x, double y, const Vertex &a, const Vertex &b, const Vertex &c) const
{
    return Geometry::movePointToTriangle(
        QPointF(x, y), QPointF(contentsRect().center()), a.position, b.position, c.position);
}

void QtColorTriangle::genBackground()
{
    const QSize size = contentsRect().size();
    backgroundCache = HueRing::renderHueRing(size, ringRadius, palette().color(QPalette::Window), devicePixelRatioF());
    if (hasFocus() && ringRadius >= 2 * FocusRingWidth && !backgroundCache.isNull()) {
        // The focus cue lies in the cached image, so that a paint costs the
        // same with the focus as without; a change of focus rebuilds it.
        // Over the ring's outer edge, which reaches the image's sides: about
        // the ring's centre (the middle of the centre pixel), two circles
        // FocusRingWidth pixels wide from the outer edge inwards, in the
        // palette's text colour and then its window colour. One of the two
        // stands out from every hue, whichever the palette's light one is.
        QPainter painter(&backgroundCache);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF ringCenter = QPointF(QRect(QPoint(0, 0), size).center()) + QPointF(0.5, 0.5);
        const QPalette::ColorRole outsideIn[] = { QPalette::WindowText, QPalette::Window };
        double radius = ringRadius + 0.5 - FocusRingWidth / 2.0;
        for (const QPalette::ColorRole role : outsideIn) {
            painter.setPen(QPen(palette().color(role), FocusRingWidth));
            painter.drawEllipse(ringCenter, radius, radius);
            radius -= FocusRingWidth;
        }
    }
}

void QtColorTriangle::drawTrigon(
    QImage *image, const QPointF &a, const QPointF &b, const QPointF &c, const QColor &color)
{
    TriangleFill::fillTriangle(image, a, b, c, color);
}

void QtColorTriangle::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect contents = contentsRect();
    if (event->rect().intersects(contents))
        painter.setClipRegion(event->region() & contents);

    // The ring is drawn at the screen's pixel ratio, which may have changed
    // since the last paint (another screen, another scale).
    const qreal ratio = devicePixelRatioF();
    if (backgroundDirty || backgroundCache.devicePixelRatio() != ratio) {
        genBackground();
        backgroundDirty = false;
    }
    if (backgroundCache.isNull())
        return;

    // The image covers the contents rectangle only; the stored geometry is in
    // widget coordinates, so it is shifted by the contents' top-left corner,
    // and the triangle is filled in the image's own device pixels. The fill
    // and the overlays are kept from the last paint as long as what they
    // show is the same; see QtColorTriangleFrame.
    const QPointF origin(contents.topLeft());
    QColor hueColor;
    hueColor.setHsv(currentHue, 255, 255, 255);

    QtColorTriangleFrame::FillState fillState;
    fillState.backgroundKey = backgroundCache.cacheKey();
    fillState.hue = currentHue;
    std::copy(vertexPoints, vertexPoints + 3, fillState.corners);
    QtColorTriangleFrame::OverlayState overlayState;
    overlayState.hueMarker = hueMarkerCenter;
    overlayState.selector = selectorCenter;
    overlayState.selectorColor = currentColor.rgb();
    overlayState.markerPenWidth = markerPenWidth;
    overlayState.markerDiameter = markerDiameter;

    const QImage &frame = paintedFrame->frame(
        backgroundCache, fillState, overlayState, origin,
        [&](QImage *image) {
            drawTrigon(image, (vertexPoints[0] - origin) * ratio, (vertexPoints[1] - origin) * ratio,
                (vertexPoints[2] - origin) * ratio, hueColor);
        },
        [&](QPainter *overlay) { drawOverlays(overlay, hueColor); }, &drawnBounds,
        [](const QtColorTriangleFrame::OverlayState &state) {
            return selectorBounds(state.selector, state.markerDiameter, state.markerPenWidth);
        });
    painter.drawImage(contents.topLeft(), frame);
}

// The outline and the markers, in widget coordinates, over the filled
// triangle; antialiased.
void QtColorTriangle::drawOverlays(QPainter *painter, const QColor &hueColor) const
{
    painter->setRenderHint(QPainter::Antialiasing);

    // In the palette's text colour at half opacity, so that it parts the
    // triangle from the window colour around it in light and dark palettes.
    QColor outline = palette().color(QPalette::WindowText);
    outline.setAlpha(OutlineAlpha);
    painter->setPen(QPen(QBrush(outline), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    for (int i = 0; i < 3; ++i) {
        const QLineF edge(vertexPoints[i], vertexPoints[(i + 1) % 3]);
        if (reaches(painter, QRectF(edge.p1(), edge.p2()).normalized(), 0))
            painter->drawLine(edge);
    }

    const double halfDiameter = markerDiameter * 0.5;
    const QRectF hueMarker(ColorTriangleMath::truncateToInt(hueMarkerCenter.x() - halfDiameter),
        ColorTriangleMath::truncateToInt(hueMarkerCenter.y() - halfDiameter), markerDiameter, markerDiameter);
    if (reaches(painter, hueMarker, markerPenWidth)) {
        painter->setPen(markerPen(hueColor, markerPenWidth));
        painter->drawEllipse(hueMarker.toRect());
    }

    painter->setPen(markerPen(currentColor, markerPenWidth));
    painter->drawEllipse(QRectF(selectorCenter.x() - halfDiameter, selectorCenter.y() - halfDiameter,
        markerDiameter + 0.5, markerDiameter + 0.5));
}

void QtColorTriangle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;

    const QPointF p(event->pos());
    const double d = Geometry::distanceBetween(p, QPointF(contentsRect().center()));
    if (d > Geometry::innerRingEdge(ringRadius)) {
        dragMode = DraggingHue;
        const bool changed = turnHue(angleAt(p, contentsRect()), vertexAngles, currentHue, currentColor);
        placeVertices(
            contentsRect(), ringRadius, vertexAngles, currentColor, vertexPoints, hueMarkerCenter, selectorCenter);
        if (changed)
            Q_EMIT colorChanged(currentColor);
        update();
        return;
    }

    dragMode = DraggingTriangle;
    selectorCenter
        = movePointToTriangle(p.x(), p.y(), { {}, vertexPoints[0] }, { {}, vertexPoints[1] }, { {}, vertexPoints[2] });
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
        const bool changed = turnHue(angleAt(p, contentsRect()), vertexAngles, currentHue, currentColor);
        placeVertices(
            contentsRect(), ringRadius, vertexAngles, currentColor, vertexPoints, hueMarkerCenter, selectorCenter);
        if (changed)
            Q_EMIT colorChanged(currentColor);
        update();
        return;
    }

    // The mode was fixed at the press: a drag that started inside the ring
    // keeps picking on the triangle even when it crosses the ring. Only the
    // selector moves, so only where it was and where it is are drawn again.
    const QRect before = selectorBounds(selectorCenter, markerDiameter, markerPenWidth);
    selectorCenter
        = movePointToTriangle(p.x(), p.y(), { {}, vertexPoints[0] }, { {}, vertexPoints[1] }, { {}, vertexPoints[2] });
    const QColor picked = colorFromPoint(selectorCenter);
    if (picked != currentColor) {
        int h = -1;
        int s = 0;
        int v = 0;
        picked.getHsv(&h, &s, &v);
        currentColor.setHsv(currentHue, s, v, 255);
        Q_EMIT colorChanged(currentColor);
    }
    update(before | selectorBounds(selectorCenter, markerDiameter, markerPenWidth));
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
