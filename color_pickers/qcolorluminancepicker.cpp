// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qcolorluminancepicker.h"

#include "colordescription_p.h"
#include "colorreading_p.h"
#include "saturatedint_p.h"

#include <QtGui/QAccessible>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QPolygon>
#include <QtWidgets/qdrawutil.h>

namespace RVL {

namespace {

// Space above and below the panel, and the panel's border.
const int margin = 3;
const int border = 1;
// The scale starts just inside the panel: value 255 lies at y = 4.
const int scaleTop = margin + border;
const int arrowWidth = 5;
// Width of the focus frame, which covers the panel's border and the
// gradient's outermost pixels: a 1 pixel line is easily missed.
const int focusWidth = 2;
// Keys that change the value by more than 1 change it by this much.
const int bigStep = 10;

// The number of steps of the value scale for a widget of the given height.
// Below 10 pixels the scale has none, and it is taken as one step so that the
// mapping stays defined.
int scaleSteps(int height)
{
    return qMax(1, height - 2 * scaleTop - 1);
}

// Tells the screen readers what changed: the value that the slider reports,
// as a percentage (stored values beyond 0 to 255 count as the nearest end),
// when it changed from @p old, and the colour in words, its description
// (unless the application set one). Qt drops the events unless one listens.
void tellScreenReaders(QWidget *picker, int old, int value)
{
    if (!QAccessible::isActive())
        return;
    const int percent = ColorDescription::percentOf(value);
    if (percent != ColorDescription::percentOf(old)) {
        QAccessibleValueChangeEvent event(picker, percent);
        QAccessible::updateAccessibility(&event);
    }
    if (picker->accessibleDescription().isEmpty()) {
        QAccessibleEvent event(picker, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
    // What screen readers hear of it: the focus moving to the new colour.
    ColorReading::announce(picker);
}

} // namespace

QColorLuminancePicker::QColorLuminancePicker(QWidget *parent)
    : QWidget(parent)
    , val(100)
    , hue(100)
    , sat(100)
    , pix(nullptr)
{
    setFocusPolicy(Qt::StrongFocus);
    ColorReading::watchFocus(this);
}

QColorLuminancePicker::~QColorLuminancePicker()
{
    delete pix;
}

int QColorLuminancePicker::shownHue() const
{
    return hue;
}

int QColorLuminancePicker::shownSaturation() const
{
    return sat;
}

int QColorLuminancePicker::selectedValue() const
{
    return val;
}

void QColorLuminancePicker::selectValue(int v)
{
    setVal(qBound(0, v, 255));
}

// Both mappings truncate toward zero and are done in 64 bits, so neither a far
// mouse position nor any stored value can overflow.
int QColorLuminancePicker::y2val(int y)
{
    return saturatedInt(255 + ((qint64(scaleTop) - y) * 255) / scaleSteps(height()));
}

int QColorLuminancePicker::val2y(int v)
{
    return saturatedInt(scaleTop + (qint64(scaleSteps(height())) * (255 - qint64(v))) / 255);
}

void QColorLuminancePicker::setVal(int v)
{
    // Compared before clamping: a drag beyond either end keeps reporting.
    if (v == val)
        return;
    const int old = val;
    val = qBound(0, v, 255);
    repaint();
    if (val != old)
        tellScreenReaders(this, old, val);
    Q_EMIT newHsv(hue, sat, val);
}

void QColorLuminancePicker::setCol(int h, int s)
{
    const bool changed = h != hue || s != sat || val == 0;
    const int old = val;
    hue = h;
    sat = s;
    if (val == 0)
        val = 255;
    delete pix;
    pix = nullptr;
    repaint();
    if (changed)
        tellScreenReaders(this, old, val);
    Q_EMIT newHsv(h, s, val);
}

void QColorLuminancePicker::setCol(int h, int s, int v)
{
    const bool changed = h != hue || s != sat || v != val;
    const int old = val;
    val = v;
    hue = h;
    sat = s;
    delete pix;
    pix = nullptr;
    repaint();
    if (changed)
        tellScreenReaders(this, old, val);
}

void QColorLuminancePicker::mousePressEvent(QMouseEvent *event)
{
    setVal(y2val(event->pos().y()));
}

void QColorLuminancePicker::mouseMoveEvent(QMouseEvent *event)
{
    setVal(y2val(event->pos().y()));
}

void QColorLuminancePicker::keyPressEvent(QKeyEvent *event)
{
    const int current = qBound(0, val, 255);
    const int step = event->modifiers() & Qt::ShiftModifier ? bigStep : 1;
    int v;
    switch (event->key()) {
    case Qt::Key_Up:
        v = current + step;
        break;
    case Qt::Key_Down:
        v = current - step;
        break;
    case Qt::Key_PageUp:
        v = current + bigStep;
        break;
    case Qt::Key_PageDown:
        v = current - bigStep;
        break;
    case Qt::Key_Home:
        v = 255;
        break;
    case Qt::Key_End:
        v = 0;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Clamped first: a click on the scale never selects beyond its ends, so
    // a key at an end reports nothing.
    setVal(qBound(0, v, 255));
}

void QColorLuminancePicker::paintEvent(QPaintEvent *)
{
    const int w = width();
    const int h = height();
    const QRect r(0, margin, w - arrowWidth, h - 2 * margin);
    const QSize gradientSize(qMax(0, r.width() - 2 * border), qMax(0, r.height() - 2 * border));
    // The gradient follows the screen's pixel ratio, which may have changed
    // since the last paint (another screen, another scale).
    const qreal ratio = devicePixelRatioF();
    const QSize deviceSize = gradientSize * ratio;

    if (!pix || pix->size() != deviceSize || pix->devicePixelRatio() != ratio) {
        delete pix;
        pix = nullptr;
        if (deviceSize.isEmpty()) {
            // Too small to show a gradient; an empty pixmap keeps the size check quiet.
            pix = new QPixmap;
        } else {
            QImage img(deviceSize, QImage::Format_RGB32);
            img.setDevicePixelRatio(ratio);
            const int steps = scaleSteps(h);
            QColor c;
            for (int k = 0; k < deviceSize.height(); ++k) {
                // One colour per row: the value depends on the row alone. A
                // device row takes the value of its device-independent
                // position; at ratio 1 that is 255 - (k * 255) / steps exactly
                // (the quotient of small integers never rounds across one).
                c.setHsv(hue, sat, qMax(0, 255 - int((k / ratio) * 255 / steps)), 255);
                const QRgb rgb = c.rgb();
                QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(k));
                for (int x = 0; x < deviceSize.width(); ++x)
                    line[x] = rgb;
            }
            pix = new QPixmap(QPixmap::fromImage(img));
        }
    }

    QPainter p(this);
    p.drawPixmap(border, scaleTop, *pix);
    // qDrawShadePanel complains about a panel of no size. With the focus the
    // panel's edge shows in the highlight colour.
    if (r.width() > 0 && r.height() > 0) {
        if (hasFocus()) {
            const int width = qBound(1, qMin(r.width(), r.height()) / 2, focusWidth);
            qDrawPlainRect(&p, r, palette().color(QPalette::Highlight), width);
        } else {
            qDrawShadePanel(&p, r, palette(), true, border);
        }
    }

    p.setPen(palette().windowText().color());
    p.setBrush(palette().windowText());

    const int y = val2y(val);
    p.eraseRect(w - arrowWidth, 0, arrowWidth, h);
    // An arrow wholly above or below the widget is not drawn; this also keeps
    // its corners within the int range.
    if (qint64(y) + arrowWidth + 1 >= 0 && qint64(y) - arrowWidth - 1 < h) {
        QPolygon a;
        a.setPoints(3, w - arrowWidth, y, w, y + arrowWidth, w, y - arrowWidth);
        p.drawPolygon(a, Qt::OddEvenFill);
    }
}

} // namespace RVL
