#include "qcolorpicker.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QRegion>

#include <limits>

namespace RVL {

namespace {

const int fieldValue = 200;
const int crossLength = 20;
const int crossThickness = 2;
// The bars start this far before the selected point.
const int crossReach = 9;

// The mappings below compute in 64 bits, so that no mouse position can
// overflow; their results saturate at the int range.
int saturatedInt(qint64 value)
{
    return int(qBound(qint64(std::numeric_limits<int>::min()), value, qint64(std::numeric_limits<int>::max())));
}

// A widget position relative to the field's top-left corner.
QPoint fieldPoint(const QPoint &pos, const QPoint &origin)
{
    return QPoint(saturatedInt(qint64(pos.x()) - origin.x()), saturatedInt(qint64(pos.y()) - origin.y()));
}

} // namespace

QColorPicker::QColorPicker(QWidget *parent)
    : QFrame(parent)
    , hue(0)
    , sat(0)
    , pix(nullptr)
{
    setCol(150, 255);

    QImage img(gradientWidth, gradientHeight, QImage::Format_RGB32);
    QColor c;
    for (int y = 0; y < gradientHeight; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < gradientWidth; ++x) {
            c.setHsv(huePt(QPoint(x, y)), satPt(QPoint(x, y)), fieldValue, 255);
            line[x] = c.rgb();
        }
    }
    pix = new QPixmap(QPixmap::fromImage(img));

    setAttribute(Qt::WA_NoSystemBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColorPicker::~QColorPicker()
{
    delete pix;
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

void QColorPicker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    drawFrame(&p);
    const QRect r = contentsRect();
    p.drawPixmap(r.topLeft(), *pix);
    const QPoint pt = colPt() + r.topLeft();
    p.fillRect(pt.x() - crossReach, pt.y(), crossLength, crossThickness, Qt::black);
    p.fillRect(pt.x(), pt.y() - crossReach, crossThickness, crossLength, Qt::black);
}

} // namespace RVL
