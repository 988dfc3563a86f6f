// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// A value scale for a fixed hue and saturation, whose picks colour a
// swatch.
#include <qt_ravlin_gui/qcolorluminancepicker.h>

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    auto *scale = new RVL::QColorLuminancePicker;
    auto *swatch = new QFrame;
    swatch->setMinimumSize(64, 64);
    swatch->setAutoFillBackground(true);
    QObject::connect(scale, &RVL::QColorLuminancePicker::newHsv, swatch, [swatch](int h, int s, int v) {
        QPalette palette = swatch->palette();
        palette.setColor(QPalette::Window, QColor::fromHsv(h, s, v));
        swatch->setPalette(palette);
    });
    scale->setCol(30, 255, 200);

    auto *layout = new QHBoxLayout(&window);
    layout->addWidget(scale);
    layout->addWidget(swatch);
    window.show();
    return app.exec();
}
