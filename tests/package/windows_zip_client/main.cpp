// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// A client of the unpacked Windows zip: it starts as a single instance, uses
// a widget and the undo manager, loads the German translation, finds what the
// zip brings for Qt (the image-format plugins, Qt's own translations, fonts
// that draw text) where Qt looks relative to its DLLs, and says "zip client
// ok" when all of that worked.
#include <qt_ravlin_core/qtundostack.h>
#include <qt_ravlin_gui/comundomanager.h>
#include <qt_ravlin_gui/multipagewidget.h>
#include <qt_ravlin_gui/qt_ravlin_gui_translations.h>
#include <qt_ravlin_gui/qtcolortriangle.h>
#include <qt_ravlin_gui/qtsingleapplication.h>

#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <cstdio>

int main(int argc, char *argv[])
{
    QtSingleApplication app(
        QStringLiteral("qt-ravlin-zip-client-%1").arg(QCoreApplication::applicationPid()), argc, argv);
    if (app.isRunning()) {
        std::fprintf(stderr, "a fresh application id is running elsewhere\n");
        return 1;
    }
    if (!QtRavlin::installTranslations(QLocale(QStringLiteral("de")))) {
        std::fprintf(stderr, "the German translation did not load\n");
        return 1;
    }
    MultiPageWidget pages;
    pages.addPage(new QWidget);
    if (pages.property("pageTitle").toString() == QStringLiteral("Page 1")) {
        std::fprintf(stderr, "the page title is not translated\n");
        return 1;
    }
    QtColorTriangle triangle;
    triangle.setColor(Qt::red);
    QtUndoStack stack;
    QObject view;
    COMUndoManager::manager()->associateView(&view, &stack);
    COMUndoManager::manager()->setActiveView(&view);
    if (triangle.color() != QColor(Qt::red) || COMUndoManager::manager()->canUndo()) {
        std::fprintf(stderr, "the widgets or the undo manager misbehave\n");
        return 1;
    }
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const char *format : { "gif", "ico", "jpeg" }) {
        if (!formats.contains(format)) {
            std::fprintf(stderr, "no image-format plugin for %s\n", format);
            return 1;
        }
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QString qtTranslations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    const QString qtTranslations = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
    QTranslator qtTexts;
    if (!qtTexts.load(QLocale(QStringLiteral("de")), QStringLiteral("qtbase"), QStringLiteral("_"), qtTranslations)
        || qtTexts.translate("QCommandLineParser", "Options:") != QStringLiteral("Optionen:")) {
        std::fprintf(stderr, "Qt's German texts are not in %s\n", qPrintable(qtTranslations));
        return 1;
    }
    QImage text(120, 40, QImage::Format_RGB32);
    text.fill(Qt::white);
    QPainter painter(&text);
    painter.setPen(Qt::black);
    painter.drawText(text.rect(), Qt::AlignCenter, QStringLiteral("Optionen"));
    painter.end();
    bool inked = false;
    for (int y = 0; y < text.height() && !inked; ++y) {
        for (int x = 0; x < text.width() && !inked; ++x)
            inked = text.pixel(x, y) != qRgb(255, 255, 255);
    }
    if (!inked) {
        std::fprintf(stderr, "text draws no pixel: no font\n");
        return 1;
    }
    std::printf("zip client ok\n");
    return 0;
}
