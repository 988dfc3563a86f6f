/*
 * Builds two independent ways to pick a colour side by side, each reporting to a swatch of its
 * own. The triangle sends its colour straight to its swatch. In the other box the pick passes
 * through two widgets: the field sends hue and saturation to the scale, and the scale's newHsv
 * carries the complete colour to the swatch. Both paths end in showColor(), which is also called
 * directly for the starting colours.
 */
#include "colorpage.h"

#include <qt_ravlin_gui/qcolorluminancepicker.h>
#include <qt_ravlin_gui/qcolorpicker.h>
#include <qt_ravlin_gui/qtcolortriangle.h>

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

ColorPage::ColorPage(QWidget *parent)
    : QWidget(parent)
{
    auto *triangleBox = new QGroupBox(tr("Hue ring and triangle"));
    auto *triangle = new QtColorTriangle;
    triangle->setMinimumSize(220, 220);
    auto *triangleSwatch = new QLabel;
    auto *triangleLayout = new QVBoxLayout(triangleBox);
    triangleLayout->addWidget(triangle, 1);
    triangleLayout->addWidget(triangleSwatch);
    connect(triangle, &QtColorTriangle::colorChanged, this,
        [triangleSwatch](const QColor &color) { showColor(triangleSwatch, color); });
    // Fills the swatch at the start, since colorChanged was connected only after the triangle was
    // made.
    showColor(triangleSwatch, triangle->color());

    auto *pickerBox = new QGroupBox(tr("Hue/saturation field and value scale"));
    auto *field = new RVL::QColorPicker(nullptr);
    field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *scale = new RVL::QColorLuminancePicker;
    scale->setFixedWidth(24);
    auto *pickerSwatch = new QLabel;
    // The field hands hue and saturation to the scale, which reports the whole colour.
    connect(field, &RVL::QColorPicker::newCol, scale, QOverload<int, int>::of(&RVL::QColorLuminancePicker::setCol));
    connect(scale, &RVL::QColorLuminancePicker::newHsv, this,
        [pickerSwatch](int h, int s, int v) { showColor(pickerSwatch, QColor::fromHsv(h, s, v)); });
    const QColor start = QColor::fromHsv(150, 255, 200);
    field->setCol(start.hue(), start.saturation());
    // The field's signal carries only hue and saturation, so the starting value of 200 has to be
    // given to the scale here.
    scale->setCol(start.hue(), start.saturation(), start.value());
    // Set directly, so the first display does not depend on the setters emitting a signal.
    showColor(pickerSwatch, start);

    auto *pickers = new QHBoxLayout;
    pickers->addWidget(field);
    pickers->addWidget(scale);
    auto *pickerLayout = new QVBoxLayout(pickerBox);
    pickerLayout->addLayout(pickers);
    pickerLayout->addStretch();
    pickerLayout->addWidget(pickerSwatch);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(triangleBox, 1);
    layout->addWidget(pickerBox);
}

void ColorPage::showColor(QLabel *swatch, const QColor &color)
{
    const QColor rgb = color.toRgb();
    swatch->setText(rgb.name());
    swatch->setAlignment(Qt::AlignCenter);
    swatch->setMinimumHeight(32);
    // Without this the label would not paint the Window colour set below.
    swatch->setAutoFillBackground(true);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, rgb);
    // Lightness is the mean of the largest and smallest RGB component. The starting colour, with
    // value 200 and full saturation, has components from 0 to 200, so about 100, and gets white
    // text.
    palette.setColor(QPalette::WindowText, rgb.lightness() > 128 ? Qt::black : Qt::white);
    swatch->setPalette(palette);
}
