// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "colormodel.h"

// Keeps one current colour and emits the signal only after storing a change, so a slot that calls
// color() reads the new value.
ColorModel::ColorModel(const QColor &initial, QObject *parent)
    : QObject(parent)
    , m_color(initial)
{
}

ColorModel::~ColorModel() = default;

QColor ColorModel::color() const
{
    return m_color;
}

void ColorModel::setColor(const QColor &color)
{
    if (!color.isValid() || color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged(m_color);
}
