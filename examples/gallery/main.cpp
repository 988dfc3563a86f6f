// The gallery: every part of the library in one window, run as a single
// instance. A second launch hands its arguments to the running gallery and
// ends at once; --multi starts another gallery anyway.
//
//   --screenshots <dir>  save a picture of every page into dir and quit
//                        (an independent instance, as with --multi)
//   --print-messages     write each received message, and a "ready" line
//                        once the window is up, to standard output
#include "gallerywindow.h"
#include "launchmessage.h"

#include <qt_ravlin_gui/qt_ravlin_gui.h>
#include <qt_ravlin_gui/qtsingleapplication.h>

#include <cstdio>

namespace {

// Fixed, so that every launch of the gallery finds the running one.
const char ApplicationId[] = "ravlin-gallery";

// Always UTF-8, whatever the locale's codec, so that every argument arrives intact.
void printLine(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QtSingleApplication app(QString::fromLatin1(ApplicationId), argc, argv);
    const QStringList arguments = app.arguments();

    const int shotOption = arguments.indexOf(QStringLiteral("--screenshots"));
    if (shotOption >= 0 && shotOption + 1 >= arguments.size()) {
        std::fprintf(stderr, "ravlin-gallery: --screenshots needs a folder\n");
        return 2;
    }
    const QString screenshots = shotOption >= 0 ? arguments.at(shotOption + 1) : QString();
    const bool printMessages = arguments.contains(QStringLiteral("--print-messages"));
    const bool independent = arguments.contains(QString::fromStdString(OPT_MULTI)) || !screenshots.isEmpty();

    if (!independent && app.isRunning()) {
        if (app.sendMessage(LaunchMessage::encode(arguments.mid(1))))
            return 0;
        std::fprintf(stderr, "ravlin-gallery: a gallery is running but did not take the message\n");
        return 1;
    }

    GalleryWindow window;
    if (printMessages) {
        QObject::connect(&app, &QtSingleApplication::messageReceived, &window,
            [](const QString &message) { printLine(QStringLiteral("message ") + message); });
    }
    QObject::connect(&app, &QtSingleApplication::messageReceived, &window, &GalleryWindow::showMessage);
    if (!independent)
        app.setActivationWindow(&window, true);
    window.show();

    if (!screenshots.isEmpty()) {
        const QStringList files = window.saveScreenshots(screenshots);
        if (files.isEmpty()) {
            std::fprintf(stderr, "ravlin-gallery: cannot write the screenshots into %s\n", qPrintable(screenshots));
            return 1;
        }
        for (const QString &file : files)
            printLine(QStringLiteral("ravlin-gallery: saved ") + file);
        return 0;
    }

    if (printMessages)
        printLine(independent ? QStringLiteral("ready independent") : QStringLiteral("ready running"));
    return app.exec();
}
