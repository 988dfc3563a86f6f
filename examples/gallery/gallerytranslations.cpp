// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "gallerytranslations.h"

#include <qt_ravlin_gui/qt_ravlin_gui_translations.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>

namespace {

// Names the translator on the application object, so that a later call finds
// the one it replaces.
const char TranslatorName[] = "ravlin_gallery_translator";

} // namespace

bool installGalleryTranslations(const QLocale &locale)
{
    QtRavlin::installTranslations(locale);

    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false; // the library has said so
    const QString name = QLatin1String(TranslatorName);
    delete app->findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly);

    auto *translator = new QTranslator(app);
    translator->setObjectName(name);
    if (!translator->load(
            locale, QStringLiteral("gallery"), QStringLiteral("_"), QStringLiteral(":/ravlin_gallery/translations"))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
