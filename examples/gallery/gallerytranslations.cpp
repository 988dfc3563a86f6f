// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "gallerytranslations.h"

#include <qt_ravlin_gui/qt_ravlin_gui_translations.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QLibraryInfo>
#include <QtCore/QTranslator>

namespace {

// Name the translators on the application object, so that a later call
// finds the ones it replaces.
const char QtTranslatorName[] = "ravlin_gallery_qt_translator";
const char TranslatorName[] = "ravlin_gallery_translator";

const char GalleryTranslations[] = ":/ravlin_gallery/translations";

QString qtTranslationsPath()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

// Replaces the translator named @p name by a new one that @p load fills;
// @return whether it loaded.
template <class Load> bool replaceTranslator(QCoreApplication *app, const char *name, Load load)
{
    delete app->findChild<QTranslator *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    auto *translator = new QTranslator(app);
    translator->setObjectName(QLatin1String(name));
    if (!load(translator)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace

bool installGalleryTranslations(const QLocale &locale)
{
    QtRavlin::installTranslations(locale);

    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false; // the library has said so
    // Qt's own texts: the command line's help and errors, key names in
    // shortcuts, the buttons of message boxes.
    replaceTranslator(app, QtTranslatorName, [&locale](QTranslator *translator) {
        return translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), qtTranslationsPath());
    });
    // A language without a translation of its own takes the English plural
    // forms, which the source texts leave open.
    bool found = false;
    replaceTranslator(app, TranslatorName, [&locale, &found](QTranslator *translator) {
        const QString folder = QLatin1String(GalleryTranslations);
        found = translator->load(locale, QStringLiteral("gallery"), QStringLiteral("_"), folder);
        return found || translator->load(QStringLiteral("gallery_en"), folder);
    });
    return found;
}
