// The gallery: every widget of the library on one window, run as a single
// instance. A second launch hands its command line to the running gallery and
// ends; pass --multi to start another gallery anyway.
#include "colorpage.h"
#include "undopage.h"

#include <qt_ravlin_gui/multipagewidget.h>
#include <qt_ravlin_gui/qt_ravlin_gui.h>
#include <qt_ravlin_gui/qtsingleapplication.h>

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

int main(int argc, char *argv[])
{
    QtSingleApplication app(QStringLiteral("qt_ravlin_gui gallery"), argc, argv);
    const QStringList arguments = app.arguments();

    // --screenshot <file>: render the window into an image and quit, without
    // taking part in the single-instance game.
    const int shot = arguments.indexOf(QStringLiteral("--screenshot"));
    const bool screenshot = shot >= 0 && shot + 1 < arguments.size();
    const bool multi = arguments.contains(QString::fromStdString(OPT_MULTI));

    if (!screenshot && !multi && app.isRunning()) {
        QStringList message = arguments.mid(1);
        if (message.isEmpty())
            message << QStringLiteral("(started again without arguments)");
        return app.sendMessage(message.join(QLatin1Char(' '))) ? 0 : 1;
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("qt_ravlin_gui gallery"));
    auto *pages = new MultiPageWidget;
    auto *colors = new ColorPage;
    colors->setWindowTitle(QStringLiteral("Colours"));
    pages->addPage(colors);
    auto *undo = new UndoPage;
    undo->setWindowTitle(QStringLiteral("Undo and redo"));
    pages->addPage(undo);

    auto *status = new QLabel(QStringLiteral("Start the gallery again with some arguments: they arrive here."));
    QObject::connect(&app, &QtSingleApplication::messageReceived, status,
        [status](const QString &message) { status->setText(QStringLiteral("Message: ") + message); });
    app.setActivationWindow(&window, true);

    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(pages, 1);
    layout->addWidget(status);
    window.resize(720, 480);
    window.show();

    if (screenshot)
        return window.grab().save(arguments.at(shot + 1)) ? 0 : 1;
    return app.exec();
}
