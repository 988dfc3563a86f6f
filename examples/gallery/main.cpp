// The gallery: every part of the library in one window, run as a single
// instance. A second launch hands its arguments to the running gallery and
// ends at once; --multi starts another gallery anyway. --lang picks the
// language, the system's by default. --help lists the options.
#include "galleryoptions.h"
#include "gallerytranslations.h"
#include "gallerywindow.h"
#include "launchmessage.h"

#include <qt_ravlin_gui/qt_ravlin_gui_version.h>
#include <qt_ravlin_gui/qtsingleapplication.h>

namespace {

// Fixed, so that every launch of the gallery finds the running one.
const char ApplicationId[] = "ravlin-gallery";

} // namespace

int main(int argc, char *argv[])
{
    QtSingleApplication app(QString::fromLatin1(ApplicationId), argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ravlin-gallery"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QT_RAVLIN_GUI_VERSION_STRING));
    const QStringList arguments = app.arguments();

    // The command line is answered here, before a running gallery is asked
    // anything: only a valid launch is handed over. It is read a second time
    // once the language is known, so that the help and errors are in it.
    // --lang becomes the default locale, which numbers follow as well.
    GalleryOptions options = GalleryOptions::parse(arguments);
    if (!options.language.isEmpty())
        QLocale::setDefault(QLocale(options.language));
    installGalleryTranslations(QLocale());
    options = GalleryOptions::parse(arguments);
    switch (options.outcome) {
    case GalleryOptions::ShowHelp:
    case GalleryOptions::ShowVersion:
        printLine(options.text);
        return 0;
    case GalleryOptions::Error:
        printLine(options.text, true);
        return 2;
    case GalleryOptions::Run:
        break;
    }

    if (!options.independent() && app.isRunning()) {
        if (app.sendMessage(LaunchMessage::encode(arguments.mid(1))))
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
