// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// The hue/saturation field beside its value scale: the field's pick goes to
// the scale, which completes it into a hue, saturation and value.
#include <qt_ravlin_gui/qcolorluminancepicker.h>
#include <qt_ravlin_gui/qcolorpicker.h>

#include <QApplication>
#include <QHBoxLayout>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    auto *field = new RVL::QColorPicker(&window);
    auto *scale = new RVL::QColorLuminancePicker;
    QObject::connect(
        field, &RVL::QColorPicker::newCol, scale, qOverload<int, int>(&RVL::QColorLuminancePicker::setCol));
    field->setCol(200, 180);

    auto *layout = new QHBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(scale);
    window.show();
    return app.exec();
}
