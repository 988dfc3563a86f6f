// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "galleryoptions.h"

#include "quotedname.h"

#include <qt_ravlin_gui/qt_ravlin_gui.h>
#include <qt_ravlin_gui/qt_ravlin_gui_version.h>

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>

#include <cstdio>

namespace {

// Fixed, so that every launch of the gallery finds the running one.
const char DefaultId[] = "ravlin-gallery";

} // namespace

// Turns a command line into a GalleryOptions value and supplies the helpers around that step. A
// caller can build the argument list from argv with rawArguments(), drop Qt's own options with
// withoutQtOptions() and pass the result to parse(), all without an application object. parse()
// itself neither prints nor exits: it records an outcome and a text, which printLine() can write
// out. Errors are settled first, then help, then version, and only after these are the remaining
// fields filled in.
GalleryOptions GalleryOptions::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("GalleryOptions",
        "Every part of the qt_ravlin_gui library at work, in a single-instance window.\n"
        "While a gallery is running, starting another one passes its arguments to it and exits."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption multi(QString::fromStdString(OPTNAME_MULTI),
        QCoreApplication::translate("GalleryOptions", "Start an independent gallery, even if one is already running."));
    const QCommandLineOption screenshots(QStringLiteral("screenshots"),
        QCoreApplication::translate("GalleryOptions",
            "Save a picture of every page, in the light and the dark palette, into <folder> and quit."),
        QCoreApplication::translate("GalleryOptions", "folder"));
    const QCommandLineOption printMessages(QStringLiteral("print-messages"),
        QCoreApplication::translate(
            "GalleryOptions", "Write every message received, and a line %1 once the window is up, to standard output.")
            .arg(quotedName(QStringLiteral("ready"))));
    const QCommandLineOption id(QStringLiteral("id"),
        QCoreApplication::translate("GalleryOptions",
            "Use the single-instance id <id> instead of %1: a launch reaches only a gallery with the same id.")
            .arg(quotedName(QLatin1String(DefaultId))),
        QStringLiteral("id"));
    const QCommandLineOption language(QStringLiteral("lang"),
        QCoreApplication::translate("GalleryOptions",
            "Show the gallery in <language>, such as de, fr or de_AT, rather than in the system's language. "
            "A language without a translation leaves the texts in English."),
        QCoreApplication::translate("GalleryOptions", "language"));
    // Options must be registered before parse() runs, as an unregistered one makes it fail as
    // unknown.
    parser.addOptions({ multi, screenshots, printMessages, language, id });
    // This only shapes the help text; parsing accepts any number of positional arguments with or
    // without it.
    parser.addPositionalArgument(QStringLiteral("arguments"),
        QCoreApplication::translate("GalleryOptions", "Passed to the running gallery, which lists them in its log."),
        QCoreApplication::translate("GalleryOptions", "[arguments...]"));

    GalleryOptions options;
    // Unlike process(), parse() does not end the program on an error, --help or --version, so the
    // outcome can be returned.
    const bool parsed = parser.parse(arguments);
    // The help names the program through the application object; read
    // before there is one, the outcome alone is known.
    const auto helpText = [&parser] { return QCoreApplication::instance() ? parser.helpText() : QString(); };
    // Known even when the rest is wrong, so that the error is in the
    // language, and so that Qt's own options, such as -platform, which the
    // application object takes away, can be read past before it exists.
    options.language = parser.value(language);
    // The default stands in only when --id is absent. An explicit "--id=" stays empty here and is
    // turned into an error further down.
    options.id = parser.isSet(id) ? parser.value(id) : QString::fromLatin1(DefaultId);
    // An unknown option or a missing value wins even over --help. The fields not yet read, such as
    // multi and arguments, keep their defaults.
    if (!parsed) {
        options.outcome = Error;
        options.text = parser.errorText() + QLatin1Char('\n') + helpText();
        return options;
    }
    if (parser.isSet(help)) {
        options.outcome = ShowHelp;
        options.text = helpText();
        return options;
    }
    if (parser.isSet(version)) {
        options.outcome = ShowVersion;
        // The four-argument arg() fills all places in one pass, so a "%1" inside the application's
        // name would not be replaced again.
        options.text = QStringLiteral("%1 %2\nqt_ravlin_gui %3\nQt %4")
                           .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion(),
                               QStringLiteral(QT_RAVLIN_GUI_VERSION_STRING), QString::fromLatin1(qVersion()));
        return options;
    }
    options.multi = parser.isSet(multi);
    options.arguments = parser.positionalArguments();
    options.printMessages = parser.isSet(printMessages);
    options.screenshots = parser.value(screenshots);
    // value() is empty both for an absent option and for "--screenshots=", so isSet() tells them
    // apart. Letting the empty one through would make independent() false, as if no pictures had
    // been asked for.
    if (parser.isSet(screenshots) && options.screenshots.isEmpty()) {
        options.outcome = Error;
        options.text = QCoreApplication::translate("GalleryOptions", "--screenshots needs a folder.");
    } else if (options.id.isEmpty()) {
        options.outcome = Error;
        options.text = QCoreApplication::translate("GalleryOptions", "--id needs a name.");
    }
    return options;
}

QStringList GalleryOptions::rawArguments(int argc, char *argv[])
{
    QStringList arguments;
    // The program's name at index 0 is kept, because parse() and withoutQtOptions() both expect it
    // first.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

QStringList GalleryOptions::withoutQtOptions(const QStringList &arguments)
{
    // Taken by QGuiApplication, QApplication or the X11 platform plugin.
    static const char *const withValue[] = { "platform", "platformpluginpath", "platformtheme", "plugin",
        "qwindowgeometry", "qwindowtitle", "qwindowicon", "geometry", "title", "icon", "display", "name", "style",
        "stylesheet", "session", "visual" };
    static const char *const alone[] = { "reverse", "widgetcount", "testability", "sync", "nograb", "dograb" };
    static const char *const withEquals[] = { "style=", "stylesheet=", "qmljsdebugger=" };

    QStringList kept;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        QString option = argument;
        // The program's name, plain arguments and a bare "--" are kept as they are.
        if (i == 0 || !option.startsWith(QLatin1Char('-')) || option == QLatin1String("--")) {
            kept << argument;
            continue;
        }
        // One or two dashes are removed, so "-platform" and "--platform" both compare as
        // "platform".
        option.remove(0, option.startsWith(QLatin1String("--")) ? 2 : 1);
        bool taken = false;
        for (const char *name : withValue) {
            if (option == QLatin1String(name)) {
                // For "gallery -platform offscreen --id x", the match at index 1 moves i to 2 and
                // the loop's own step to 3, leaving "gallery --id x". When the option comes last,
                // i passes the end and the loop stops.
                ++i; // the value goes with it, when there is one
                taken = true;
            }
        }
        for (const char *name : alone)
            taken = taken || option == QLatin1String(name);
        // Here the value is part of the same argument, as in "-style=fusion", so no following
        // argument is skipped.
        for (const char *prefix : withEquals)
            taken = taken || option.startsWith(QLatin1String(prefix));
        if (!taken)
            kept << argument;
    }
    return kept;
}

void printLine(const QString &text, bool toStandardError)
{
    std::FILE *stream = toStandardError ? stderr : stdout;
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    // Output to a pipe or file is usually buffered in blocks; without the flush a waiting reader
    // could see the line late.
    std::fflush(stream);
}
