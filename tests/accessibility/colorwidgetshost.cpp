// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// Shows the colour triangle, the hue/saturation field and the value scale in
// one window, for a screen reader's view of them from outside the process.
//
// usage: colorwidgetshost [LANGUAGE]
//
// The library's texts are in LANGUAGE ("de", "fr"; English without one). The
// field is wired to the scale as an application does. Prints "ready" once the
// window is shown and runs until it is ended.

#include <qt_ravlin_gui/qcolorluminancepicker.h>
#include <qt_ravlin_gui/qcolorpicker.h>
#include <qt_ravlin_gui/qt_ravlin_gui_translations.h>
#include <qt_ravlin_gui/qtcolortriangle.h>

#include <QtCore/QLocale>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QWidget>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("colorwidgetshost"));
    const QStringList args = app.arguments();
    if (args.size() > 1) {
        const QLocale locale(args.at(1));
        QLocale::setDefault(locale);
        QtRavlin::installTranslations(locale);
    }

    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *triangle = new QtColorTriangle(&window);
    triangle->setMinimumSize(200, 200);
    layout->addWidget(triangle);
    auto *field = new RVL::QColorPicker(&window);
    layout->addWidget(field);
    auto *scale = new RVL::QColorLuminancePicker(&window);
    scale->setFixedSize(30, 200);
    layout->addWidget(scale);
    QObject::connect(field, &RVL::QColorPicker::newCol, scale,
        static_cast<void (RVL::QColorLuminancePicker::*)(int, int)>(&RVL::QColorLuminancePicker::setCol));

    window.show();
    window.activateWindow();
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    return app.exec();
}
