// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "colorswatch.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>

// Fills the area inside a sunken frame with one stored colour; setColor() only schedules the
// repaint.
ColorSwatch::ColorSwatch(QWidget *parent)
    : QFrame(parent)
    , m_color(Qt::white)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setMinimumSize(48, 32);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

ColorSwatch::~ColorSwatch() = default;

QColor ColorSwatch::color() const
{
    return m_color;
}

void ColorSwatch::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

QSize ColorSwatch::sizeHint() const
{
    return QSize(120, 40);
}

QPixmap ColorSwatch::pixmap(const QColor &color, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0, 0, 0, 96));
    // A one-pixel outline reaches one pixel past the width given, so size 16 passes 15 to stay
    // inside.
    painter.drawRect(0, 0, size - 1, size - 1);
    return pixmap;
}

void ColorSwatch::paintEvent(QPaintEvent *event)
{
    {
        // This painter must end before the base class opens its own, as a widget takes one painter
        // at a time.
        QPainter painter(this);
        painter.fillRect(contentsRect(), m_color);
    }
    QFrame::paintEvent(event);
}
