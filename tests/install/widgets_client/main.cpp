// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// A client of the widgets alone. It links the gui library only (through CMake
// or through pkg-config), so the loader finds the core library through the
// gui library's own run path; the tree it runs from has been moved after
// installation, and nothing in the environment points at it.
#include <qt_ravlin_gui/multipagewidget.h>
#include <qt_ravlin_gui/qt_ravlin_gui_version.h>
#include <qt_ravlin_gui/qtcolortriangle.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <cstdio>

static_assert(QT_RAVLIN_GUI_VERSION
        == QT_RAVLIN_GUI_VERSION_CHECK(
            QT_RAVLIN_GUI_VERSION_MAJOR, QT_RAVLIN_GUI_VERSION_MINOR, QT_RAVLIN_GUI_VERSION_PATCH),
    "the version number is made of its parts");
static_assert(QT_RAVLIN_GUI_VERSION_CHECK(1, 2, 3) == 0x010203, "one byte per part");
static_assert(QT_RAVLIN_GUI_VERSION_CHECK(1, 255, 255) < QT_RAVLIN_GUI_VERSION_CHECK(2, 0, 0),
    "a higher major version compares higher");

namespace {

int failures = 0;

void check(bool ok, const QString &what)
{
    if (!ok) {
        std::fprintf(stderr, "FAIL: %s\n", qPrintable(what));
        ++failures;
    }
}

// The folders the loader took a library from, read from the process's own
// memory map.
QSet<QString> loadedFrom(const QString &fileNamePrefix)
{
    QSet<QString> folders;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return folders;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QFileInfo file(QString::fromLocal8Bit(line.mid(slash)));
        if (file.fileName().startsWith(fileNamePrefix))
            folders.insert(file.canonicalPath());
    }
    return folders;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    // The header's values are the project's version.
    const QString expected = QStringLiteral(RAVLIN_EXPECTED_VERSION);
    check(QStringLiteral(QT_RAVLIN_GUI_VERSION_STRING) == expected,
        QStringLiteral("version string %1, expected %2").arg(QStringLiteral(QT_RAVLIN_GUI_VERSION_STRING), expected));
    const QString parts = QStringLiteral("%1.%2.%3")
                              .arg(QT_RAVLIN_GUI_VERSION_MAJOR)
                              .arg(QT_RAVLIN_GUI_VERSION_MINOR)
                              .arg(QT_RAVLIN_GUI_VERSION_PATCH);
    check(parts == expected, QStringLiteral("version parts %1, expected %2").arg(parts, expected));

    // Both libraries come from the moved tree, the core library too, which
    // this program does not name. A Qt 6 build carries the major version in
    // the file names, so that it installs beside the Qt 5 build.
#if QT_VERSION_MAJOR == 5
    const QString prefix = QStringLiteral("libqt_ravlin_");
#else
    const QString prefix = QStringLiteral("libqt%1_ravlin_").arg(QT_VERSION_MAJOR);
#endif
    const QString libraryFolder = QDir(QStringLiteral(RAVLIN_EXPECTED_LIBDIR)).canonicalPath();
    for (const QString &name : { prefix + QStringLiteral("gui.so"), prefix + QStringLiteral("core.so") }) {
        const QSet<QString> folders = loadedFrom(name);
        check(folders == QSet<QString>({ libraryFolder }),
            QStringLiteral("%1 loaded from %2, expected %3")
                .arg(name, QStringList(folders.values()).join(QLatin1Char(' ')), libraryFolder));
    }

    // With the builds for both Qt versions installed side by side, only ours
    // and its Qt are loaded.
    const int otherQt = QT_VERSION_MAJOR == 5 ? 6 : 5;
    for (const QString &name : { QStringLiteral("libQt%1Core.so").arg(otherQt),
             QStringLiteral("libqt%1_ravlin_").arg(otherQt == 5 ? QString() : QString::number(otherQt)) }) {
        check(
            loadedFrom(name).isEmpty(), QStringLiteral("%1 loaded by a Qt %2 client").arg(name).arg(QT_VERSION_MAJOR));
    }

    // The widgets work and paint.
    MultiPageWidget pages;
    pages.addPage(new QWidget);
    pages.addPage(new QWidget);
    check(pages.count() == 2, QStringLiteral("two pages"));
    check(pages.property("pageTitle").toString() == QStringLiteral("Page 1"), QStringLiteral("first page's title"));

    QtColorTriangle triangle;
    triangle.resize(120, 120);
    triangle.setColor(QColor(Qt::blue));
    const QImage image = triangle.grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    }
    check(colours.size() > 16, QStringLiteral("the triangle paints its ring (%1 colours)").arg(colours.size()));

    if (failures == 0)
        std::printf("widgets client %s: OK\n", QT_RAVLIN_GUI_VERSION_STRING);
    return failures == 0 ? 0 : 1;
}
