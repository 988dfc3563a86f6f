// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qcolorpicker.h"

#include "colorreading_p.h"
#include "saturatedint_p.h"

#include <QtGui/QAccessible>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QRegion>

namespace RVL {

namespace {

const int crossLength = 20;
const int crossThickness = 2;
// The bars start this far before the selected point.
const int crossReach = 9;
// Width of the focus frame along the field's edge.
const int focusWidth = 2;
// Keys that move the crosshair by more than one unit move it by this many.
const int bigStep = 10;

// A widget position relative to the field's top-left corner.
QPoint fieldPoint(const QPoint &pos, const QPoint &origin)
{
    return QPoint(saturatedInt(qint64(pos.x()) - origin.x()), saturatedInt(qint64(pos.y()) - origin.y()));
}

// The colour field of the given size in device-independent pixels, at the
// given device pixel ratio. Each device pixel takes the colour of its
// device-independent position, so at ratio 1 the pixel (x, y) has hue
// 360 - (x * 360) / (width - 1) and saturation 255 - (y * 255) / (height - 1),
// both truncated, and at ratio 2 every even pixel has the colour that ratio 1
// gives its half.
QPixmap colorField(const QSize &size, int value, qreal ratio)
{
    QImage img(size * ratio, QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    QColor c;
    for (int y = 0; y < img.height(); ++y) {
        // Exact for whole numbers: the quotient of two small integers never
        // rounds across an integer.
        const int s = 255 - int((y / ratio) * 255 / (size.height() - 1));
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int h = 360 - int((x / ratio) * 360 / (size.width() - 1));
            c.setHsv(h, s, value, 255);
            line[x] = c.rgb();
        }
    }
    return QPixmap::fromImage(img);
}

} // namespace

QColorPicker::QColorPicker(QWidget *parent)
    : QFrame(parent)
    , hue(0)
    , sat(0)
    , pix(nullptr)
{
    setCol(150, 255);
    pix = new QPixmap(colorField(QSize(gradientWidth, gradientHeight), fieldValue, devicePixelRatioF()));

    setAttribute(Qt::WA_NoSystemBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    ColorReading::watchFocus(this);
}

QColorPicker::~QColorPicker()
{
    delete pix;
}

int QColorPicker::selectedHue() const
{
    return hue;
}

int QColorPicker::selectedSaturation() const
{
    return sat;
}

QPoint QColorPicker::colPt()
{
    return QPoint(((360 - hue) * (gradientWidth - 1)) / 360, ((255 - sat) * (gradientHeight - 1)) / 255);
}

int QColorPicker::huePt(const QPoint &pt)
{
    return saturatedInt(360 - (qint64(pt.x()) * 360) / (gradientWidth - 1));
}

int QColorPicker::satPt(const QPoint &pt)
{
    return saturatedInt(255 - (qint64(pt.y()) * 255) / (gradientHeight - 1));
}

void QColorPicker::setCol(const QPoint &pt)
{
    setCol(huePt(pt), satPt(pt));
}

void QColorPicker::setCol(int h, int s)
{
    const int nhue = qBound(0, h, 359);
    const int nsat = qBound(0, s, 255);
    if (nhue == hue && nsat == sat)
        return;

    // Only the areas of the old and the new crosshair change; they may lie far
    // apart, so they are repainted as two squares rather than one rectangle
    // around both.
    QRegion dirty(QRect(colPt(), QSize(crossLength, crossLength)));
    hue = nhue;
    sat = nsat;
    dirty += QRect(colPt(), QSize(crossLength, crossLength));
    const QPoint origin = contentsRect().topLeft();
    dirty.translate(origin.x() - crossReach, origin.y() - crossReach);
    repaint(dirty);

    // The selection is the accessible description, which screen readers
    // announce when it changes on the focused widget. Qt drops the event
    // unless one listens; one the application set stays as it is.
    if (QAccessible::isActive() && accessibleDescription().isEmpty()) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
    // What screen readers hear of it: the focus moving to the new selection.
    ColorReading::announce(this);
}

QSize QColorPicker::sizeHint() const
{
    return QSize(gradientWidth + 2 * frameWidth(), gradientHeight + 2 * frameWidth());
}

void QColorPicker::mousePressEvent(QMouseEvent *event)
{
    setCol(fieldPoint(event->pos(), contentsRect().topLeft()));
    Q_EMIT newCol(hue, sat);
}

void QColorPicker::mouseMoveEvent(QMouseEvent *event)
{
    setCol(fieldPoint(event->pos(), contentsRect().topLeft()));
    Q_EMIT newCol(hue, sat);
}

void QColorPicker::keyPressEvent(QKeyEvent *event)
{
    const int step = event->modifiers() & Qt::ShiftModifier ? bigStep : 1;
    int h = hue;
    int s = sat;
    // The hue falls from left to right, the saturation from top to bottom.
    switch (event->key()) {
    case Qt::Key_Left:
        h += step;
        break;
    case Qt::Key_Right:
        h -= step;
        break;
    case Qt::Key_Up:
        s += step;
        break;
    case Qt::Key_Down:
        s -= step;
        break;
    case Qt::Key_PageUp:
        s += bigStep;
        break;
    case Qt::Key_PageDown:
        s -= bigStep;
        break;
    case Qt::Key_Home:
        h = 359;
        break;
    case Qt::Key_End:
        h = 0;
        break;
    default:
        QFrame::keyPressEvent(event);
        return;
    }
    // setCol() clamps, and the signal follows as it does after a click.
    setCol(h, s);
    Q_EMIT newCol(hue, sat);
}

void QColorPicker::paintEvent(QPaintEvent *)
{
    // The field follows the screen's pixel ratio, which may have changed
    // since the last paint (another screen, another scale).
    const qreal ratio = devicePixelRatioF();
    if (pix->devicePixelRatio() != ratio)
        *pix = colorField(QSize(gradientWidth, gradientHeight), fieldValue, ratio);

    QPainter p(this);
    drawFrame(&p);
    const QRect r = contentsRect();
    p.drawPixmap(r.topLeft(), *pix);
    if (hasFocus()) {
        // Under the crosshair, so that the crosshair stays whole.
        const QColor highlight = palette().color(QPalette::Highlight);
        const QRect field(r.topLeft(), QSize(gradientWidth, gradientHeight));
        p.fillRect(field.x(), field.y(), field.width(), focusWidth, highlight);
        p.fillRect(field.x(), field.bottom() - focusWidth + 1, field.width(), focusWidth, highlight);
        p.fillRect(field.x(), field.y(), focusWidth, field.height(), highlight);
        p.fillRect(field.right() - focusWidth + 1, field.y(), focusWidth, field.height(), highlight);
    }
    const QPoint pt = colPt() + r.topLeft();
    p.fillRect(pt.x() - crossReach, pt.y(), crossLength, crossThickness, Qt::black);
    p.fillRect(pt.x(), pt.y() - crossReach, crossThickness, crossLength, Qt::black);
}

} // namespace RVL
