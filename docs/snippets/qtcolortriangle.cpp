// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// A colour triangle that shows the colour picked in a label.
#include <qt_ravlin_gui/qtcolortriangle.h>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    auto *triangle = new QtColorTriangle;
    auto *label = new QLabel;
    QObject::connect(triangle, &QtColorTriangle::colorChanged, label,
        [label](const QColor &colour) { label->setText(colour.name()); });
    triangle->setColor(QColor(40, 120, 200));

    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(triangle);
    layout->addWidget(label);
    window.show();
    return app.exec();
}
