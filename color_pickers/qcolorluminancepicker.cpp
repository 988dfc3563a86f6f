#include "qcolorluminancepicker.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QPolygon>
#include <QtWidgets/qdrawutil.h>

#include <limits>

namespace RVL {

namespace {

// Space above and below the panel, and the panel's border.
const int margin = 3;
const int border = 1;
// The scale starts just inside the panel: value 255 lies at y = 4.
const int scaleTop = margin + border;
const int arrowWidth = 5;

// The number of steps of the value scale for a widget of the given height.
// Below 10 pixels the scale has none, and it is taken as one step so that the
// mapping stays defined.
int scaleSteps(int height)
{
    return qMax(1, height - 2 * scaleTop - 1);
}

int saturatedInt(qint64 value)
{
    return int(qBound(qint64(std::numeric_limits<int>::min()), value, qint64(std::numeric_limits<int>::max())));
}

} // namespace

QColorLuminancePicker::QColorLuminancePicker(QWidget *parent)
    : QWidget(parent)
    , val(100)
    , hue(100)
    , sat(100)
    , pix(nullptr)
{
}

QColorLuminancePicker::~QColorLuminancePicker()
{
    delete pix;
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
    val = qBound(0, v, 255);
    repaint();
    Q_EMIT newHsv(hue, sat, val);
}

void QColorLuminancePicker::setCol(int h, int s)
{
    hue = h;
    sat = s;
    if (val == 0)
        val = 255;
    delete pix;
    pix = nullptr;
    repaint();
    Q_EMIT newHsv(h, s, val);
}

void QColorLuminancePicker::setCol(int h, int s, int v)
{
    val = v;
    hue = h;
    sat = s;
    delete pix;
    pix = nullptr;
    repaint();
}

void QColorLuminancePicker::mousePressEvent(QMouseEvent *event)
{
    setVal(y2val(event->pos().y()));
}

void QColorLuminancePicker::mouseMoveEvent(QMouseEvent *event)
{
    setVal(y2val(event->pos().y()));
}

void QColorLuminancePicker::paintEvent(QPaintEvent *)
{
    const int w = width();
    const int h = height();
    const QRect r(0, margin, w - arrowWidth, h - 2 * margin);
    const QSize gradientSize(qMax(0, r.width() - 2 * border), qMax(0, r.height() - 2 * border));

    if (!pix || pix->size() != gradientSize) {
        delete pix;
        pix = nullptr;
        if (gradientSize.isEmpty()) {
            // Too small to show a gradient; an empty pixmap keeps the size check quiet.
            pix = new QPixmap;
        } else {
            QImage img(gradientSize, QImage::Format_RGB32);
            const int steps = scaleSteps(h);
            QColor c;
            for (int k = 0; k < gradientSize.height(); ++k) {
                // One colour per row: the value depends on the row alone.
                c.setHsv(hue, sat, 255 - (k * 255) / steps, 255);
                const QRgb rgb = c.rgb();
                QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(k));
                for (int x = 0; x < gradientSize.width(); ++x)
                    line[x] = rgb;
            }
            pix = new QPixmap(QPixmap::fromImage(img));
        }
    }

    QPainter p(this);
    p.drawPixmap(border, scaleTop, *pix);
    // qDrawShadePanel complains about a panel of no size.
    if (r.width() > 0 && r.height() > 0)
        qDrawShadePanel(&p, r, palette(), true, border);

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
