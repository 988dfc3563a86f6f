#include "pickerpage.h"

#include "colorhistory.h"
#include "colorswatch.h"

#include <qt_ravlin_gui/qcolorluminancepicker.h>
#include <qt_ravlin_gui/qcolorpicker.h>

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

PickerPage::PickerPage(QWidget *parent)
    : GalleryPage(tr("Hue, saturation and value"), QStringLiteral("pickers"), parent)
    , m_field(new RVL::QColorPicker(nullptr))
    , m_scale(new RVL::QColorLuminancePicker)
    , m_swatch(new ColorSwatch)
    , m_name(new QLabel)
    , m_hsv(new QLabel)
    , m_history(nullptr)
    , m_color(QColor::fromHsv(210, 180, 220))
{
    m_field->setObjectName(QStringLiteral("field"));
    m_field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_scale->setObjectName(QStringLiteral("scale"));
    m_scale->setFixedWidth(28);
    m_name->setObjectName(QStringLiteral("colorName"));
    m_name->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_field->setCol(m_color.hsvHue(), m_color.hsvSaturation());
    m_scale->setCol(m_color.hsvHue(), m_color.hsvSaturation(), m_color.value());
    m_history = new ColorHistory(
        undoStack(), m_color,
        [this](const QColor &color) {
            const int hue = qMax(0, color.hsvHue());
            m_field->setCol(hue, color.hsvSaturation());
            m_scale->setCol(hue, color.hsvSaturation(), color.value());
            showColor(color);
        },
        this);

    // The field hands hue and saturation to the scale, which reports the
    // complete colour for both.
    connect(m_field, &RVL::QColorPicker::newCol, m_scale, QOverload<int, int>::of(&RVL::QColorLuminancePicker::setCol));
    connect(m_scale, &RVL::QColorLuminancePicker::newHsv, this, &PickerPage::picked);
    m_history->followDrags(m_field);
    m_history->followDrags(m_scale);

    auto *pickers = new QHBoxLayout;
    pickers->addWidget(m_field);
    pickers->addWidget(m_scale);
    pickers->addStretch();

    auto *form = new QFormLayout;
    form->addRow(tr("Colour:"), m_swatch);
    form->addRow(tr("Name:"), m_name);
    form->addRow(tr("Hue, saturation, value:"), m_hsv);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(pickers);
    layout->addLayout(form);
    layout->addWidget(new QLabel(tr("Pick hue and saturation in the field, then the value on the scale.")));
    layout->addStretch();
    showColor(m_color);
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
    showColor(QColor::fromHsv(h, s, v));
    m_history->offer(m_color);
}

void PickerPage::showColor(const QColor &color)
{
    m_color = color;
    m_swatch->setColor(color);
    m_name->setText(color.name());
    m_hsv->setText(QStringLiteral("%1, %2, %3").arg(color.hsvHue()).arg(color.hsvSaturation()).arg(color.value()));
}
