// The gallery: every part of the library in one window, run as a single
// instance. A second launch hands its arguments to the running gallery and
// ends at once; --multi starts another gallery anyway. --help lists the
// options.
#include "galleryoptions.h"
#include "gallerywindow.h"
#include "launchmessage.h"

#include <qt_ravlin_gui/qt_ravlin_gui_version.h>
#include <qt_ravlin_gui/qtsingleapplication.h>

int main(int argc, char *argv[])
{
    QtSingleApplication app(GalleryOptions::idBeforeStart(argc, argv), argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ravlin-gallery"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QT_RAVLIN_GUI_VERSION_STRING));
    const QStringList arguments = app.arguments();

    // The command line is answered here, before a running gallery is asked
    // anything: only a valid launch is handed over.
    const GalleryOptions options = GalleryOptions::parse(arguments);
    if (options.outcome == GalleryOptions::Run && options.id != app.id()) {
        // The raw command line and Qt's reading of it disagree (only text
        // that the locale cannot hold can do that).
        printLine(QStringLiteral("ravlin-gallery: cannot use the id %1").arg(options.id), true);
        return 2;
    }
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
