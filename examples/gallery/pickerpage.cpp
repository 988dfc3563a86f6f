// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "pickerpage.h"

#include "colorhistory.h"
#include "colormodel.h"
#include "colorswatch.h"

#include <qt_ravlin_gui/qcolorluminancepicker.h>
#include <qt_ravlin_gui/qcolorpicker.h>

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

PickerPage::PickerPage(ColorModel *model, QWidget *parent)
    : GalleryPage(tr("Hue, saturation and value"), QStringLiteral("pickers"), parent)
    , m_field(new RVL::QColorPicker(nullptr))
    , m_scale(new RVL::QColorLuminancePicker)
    , m_swatch(new ColorSwatch)
    , m_name(new QLabel)
    , m_hsv(new QLabel)
    , m_history(nullptr)
    , m_color(QColor::fromHsv(-1, 0, 0))
{
    m_field->setObjectName(QStringLiteral("field"));
    // Focusing the page focuses the field; Tab goes on to the scale.
    setFocusProxy(m_field);
    // The crosshair reaches 9 pixels past the selected point: a frame as wide
    // keeps it whole at the field's edges.
    m_field->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_field->setLineWidth(1);
    m_field->setMidLineWidth(8);
    m_scale->setObjectName(QStringLiteral("scale"));
    m_scale->setFixedWidth(28);
    m_name->setObjectName(QStringLiteral("colorName"));
    m_name->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_history = new ColorHistory(undoStack(), model, [this](const QColor &color) { showColor(color); }, this);

    // The field hands hue and saturation to the scale, which reports the
    // complete colour for both.
    connect(m_field, &RVL::QColorPicker::newCol, m_scale, QOverload<int, int>::of(&RVL::QColorLuminancePicker::setCol));
    connect(m_scale, &RVL::QColorLuminancePicker::newHsv, this, &PickerPage::picked);
    m_history->followDrags(m_field);
    m_history->followDrags(m_scale);

    // The field has a fixed size: the pickers and their read-out stay
    // together in the middle of the page however large the window is.
    auto *pickers = new QHBoxLayout;
    pickers->addStretch();
    pickers->addWidget(m_field);
    pickers->addWidget(m_scale);
    pickers->addStretch();

    auto *form = new QFormLayout;
    form->addRow(tr("Colour:"), m_swatch);
    form->addRow(tr("Name:"), m_name);
    form->addRow(tr("Hue, saturation, value:"), m_hsv);

    auto *column = new QVBoxLayout;
    column->addLayout(pickers);
    column->addLayout(form);
    column->addWidget(new QLabel(tr("Pick hue and saturation in the field, then the value on the scale.")));

    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addLayout(column);
    row->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    showColor(model->color());
}

PickerPage::~PickerPage() = default;

QColor PickerPage::color() const
{
    return m_color;
}

RVL::QColorPicker *PickerPage::field() const
{
    return m_field;
}

RVL::QColorLuminancePicker *PickerPage::scale() const
{
    return m_scale;
}

ColorSwatch *PickerPage::swatch() const
{
    return m_swatch;
}

QLabel *PickerPage::nameLabel() const
{
    return m_name;
}

void PickerPage::picked(int h, int s, int v)
{
    // The pickers show this colour already.
    m_color = QColor::fromHsv(h, s, v);
    m_history->offer(m_color);
}

void PickerPage::showColor(const QColor &color)
{
    // A grey has no hue; the pickers keep the one they show.
    const int hue = color.hsvHue() < 0 ? qMax(0, m_color.hsvHue()) : color.hsvHue();
    const QColor hsv = QColor::fromHsv(hue, color.hsvSaturation(), color.value());
    if (hsv != m_color) {
        m_color = hsv;
        m_field->setCol(hue, hsv.hsvSaturation());
        m_scale->setCol(hue, hsv.hsvSaturation(), hsv.value());
    }
    m_swatch->setColor(color);
    m_name->setText(color.name());
    m_hsv->setText(QStringLiteral("%1, %2, %3").arg(hue).arg(hsv.hsvSaturation()).arg(hsv.value()));
}
