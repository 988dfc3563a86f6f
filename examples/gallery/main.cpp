// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// The gallery: every part of the library in one window, run as a single
// instance. A second launch hands its arguments to the running gallery and
// ends at once; --multi starts another gallery anyway. --lang picks the
// language, the system's by default. --help lists the options.
#include "galleryoptions.h"
#include "gallerystyle.h"
#include "gallerytranslations.h"
#include "gallerywindow.h"
#include "launchmessage.h"
#include "windowsconsole.h"

#include <qt_ravlin_gui/qt_ravlin_gui_version.h>
#include <qt_ravlin_gui/qtsingleapplication.h>

namespace {

// Prints the help, the versions or the mistake, translated, and returns the
// exit status. Needs no display: a QCoreApplication loads no platform plugin.
int answer(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    installGalleryTranslations(QLocale());
    const GalleryOptions options = GalleryOptions::parse(GalleryOptions::withoutQtOptions(app.arguments()));
    printLine(options.text, options.outcome == GalleryOptions::Error);
    return options.outcome == GalleryOptions::Error ? 2 : 0;
}

// Whether the command line as the C library gives it holds the arguments
// exactly as Qt will: on Windows it is in the ANSI code page, which loses
// what the code page cannot spell, so there only ASCII arguments qualify.
bool argumentsReadExactly(const QStringList &arguments)
{
#ifdef Q_OS_WIN
    for (const QString &argument : arguments) {
        for (const QChar c : argument) {
            if (c.unicode() >= 0x80)
                return false;
        }
    }
#else
    Q_UNUSED(arguments)
#endif
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    useParentConsole();
    QCoreApplication::setApplicationName(QStringLiteral("ravlin-gallery"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QT_RAVLIN_GUI_VERSION_STRING));

    // The command line is read before there is an application object, so
    // that help, versions and mistakes need no display, and only a valid
    // launch ever reaches a running gallery. --lang becomes the default
    // locale, which numbers follow as well, and --id names the instance.
    const GalleryOptions early
        = GalleryOptions::parse(GalleryOptions::withoutQtOptions(GalleryOptions::rawArguments(argc, argv)));
    if (!early.language.isEmpty())
        QLocale::setDefault(QLocale(early.language));
    if (early.outcome != GalleryOptions::Run)
        return answer(argc, argv);

    // A later launch hands its arguments over before it builds anything, so
    // that it ends at once and never shows on the screen; when no gallery
    // answers it becomes the gallery (or, should one have started in
    // between, hands them over below).
    if (!early.independent() && argumentsReadExactly(early.arguments)
        && QtSingleApplication::sendToRunningInstance(LaunchMessage::encode(early.arguments), early.id))
        return 0;

    QtSingleApplication app(early.id, argc, argv);
    useGalleryStyle();
    installGalleryTranslations(QLocale());
    // Read again as Qt gives the arguments: without Qt's own options, and
    // with every character on every system.
    const GalleryOptions options = GalleryOptions::parse(app.arguments());
    if (options.outcome != GalleryOptions::Run) {
        printLine(options.text, options.outcome == GalleryOptions::Error);
        return options.outcome == GalleryOptions::Error ? 2 : 0;
    }
    if (options.id != early.id) {
        printLine(QStringLiteral("ravlin-gallery: the command line cannot be read"), true);
        return 2;
    }

    if (!options.independent() && app.isRunning()) {
        if (app.sendMessage(LaunchMessage::encode(options.arguments)))
            return 0;
        printLine(QStringLiteral("ravlin-gallery: a gallery is running but did not take the message"), true);
        return 1;
    }

    GalleryWindow window;
    if (options.printMessages) {
        QObject::connect(&app, &QtSingleApplication::messageReceived, &window,
            [](const QString &message) { printLine(QStringLiteral("message ") + message); });
    }
    QObject::connect(&app, &QtSingleApplication::messageReceived, &window, &GalleryWindow::showMessage);
    if (!options.independent())
        app.setActivationWindow(&window, true);
    window.show();

    if (!options.screenshots.isEmpty()) {
        const QStringList files = window.saveScreenshots(options.screenshots);
        if (files.isEmpty()) {
            printLine(QStringLiteral("ravlin-gallery: cannot write the screenshots into %1").arg(options.screenshots),
                true);
            return 1;
        }
        for (const QString &file : files)
            printLine(QStringLiteral("ravlin-gallery: saved ") + file);
        return 0;
    }

    if (options.printMessages)
        printLine(options.independent() ? QStringLiteral("ready independent") : QStringLiteral("ready running"));
    return app.exec();
}
