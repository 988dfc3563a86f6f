// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qt_ravlin_gui_translations.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMessageLogger>
#include <QtCore/QTranslator>

namespace {

// Names the translator on the application object, so that a later call finds
// the one it replaces.
const char translatorName[] = "qt_ravlin_gui_translator";

} // namespace

bool QtRavlin::installTranslations(const QLocale &locale)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        QMessageLogger().warning("QtRavlin::installTranslations(): there is no application object");
        return false;
    }

    const QString name = QLatin1String(translatorName);
    delete app->findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly);

    auto *translator = new QTranslator(app);
    translator->setObjectName(name);
    if (!translator->load(locale, QStringLiteral("qt_ravlin_gui"), QStringLiteral("_"),
            QStringLiteral(":/qt_ravlin_gui/translations"))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
