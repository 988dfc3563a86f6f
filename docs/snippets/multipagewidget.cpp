// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// Settings pages chosen through the container's combo box.
#include <qt_ravlin_gui/multipagewidget.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    MultiPageWidget pages;
    // setPageTitle() names the current page.
    pages.addPage(new QLineEdit);
    pages.setCurrentIndex(0);
    pages.setPageTitle(QStringLiteral("Name"));
    pages.addPage(new QCheckBox(QStringLiteral("Check spelling")));
    pages.setCurrentIndex(1);
    pages.setPageTitle(QStringLiteral("Spelling"));
    pages.setCurrentIndex(0);
    QObject::connect(&pages, &MultiPageWidget::currentIndexChanged, &pages,
        [&pages](int) { pages.setWindowTitle(pages.pageTitle()); });
    pages.show();
    return app.exec();
}
