#include <qt_ravlin_gui/qt_ravlin_gui.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("qt_ravlin_gui demo (option %1)").arg(QString::fromStdString(OPT_MULTI)));
    label.setMinimumSize(320, 120);
    label.setAlignment(Qt::AlignCenter);
    label.show();

    // --screenshot <file>: render the window into an image and quit.
    const QStringList arguments = app.arguments();
    const int shot = arguments.indexOf(QStringLiteral("--screenshot"));
    if (shot >= 0 && shot + 1 < arguments.size())
        return label.grab().save(arguments.at(shot + 1)) ? 0 : 1;
    return app.exec();
}
