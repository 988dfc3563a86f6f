// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_GALLERY_GALLERYOPTIONS_H
#define RAVLIN_GALLERY_GALLERYOPTIONS_H

#include <QtCore/QString>
#include <QtCore/QStringList>

// The gallery's command line, read before anything is handed to a running
// gallery, so that --help, --version and mistakes are answered here.
struct GalleryOptions
{
    enum Outcome {
        Run, // start, or hand the arguments to the running gallery
        ShowHelp, // print text to standard output and end with status 0
        ShowVersion, // the same, for the versions
        Error // print text to standard error and end with status 2
    };

    Outcome outcome = Run;
    // The help, version or error text for the outcomes other than Run.
    QString text;

    // The single-instance id: launches meet only a gallery of the same id.
    QString id;
    bool multi = false;
    // What a later launch hands to the running gallery: the arguments that
    // are not options.
    QStringList arguments;
    bool printMessages = false;
    QString screenshots;
    // The --lang value, empty when not given.
    QString language;

    // Reads @p arguments (the program's name first). Without an application
    // object the help text is left empty. The texts are in the
    // language of the translations installed at the time.
    static GalleryOptions parse(const QStringList &arguments);

    // The command line as the program received it, for reading it before
    // there is an application object.
    static QStringList rawArguments(int argc, char *argv[]);

    // @p arguments without the options that Qt's application objects take
    // for themselves (-platform, -style, -reverse, ...; with one dash or two),
    // as the application object of a window program leaves them, so that
    // they can be read before it exists.
    static QStringList withoutQtOptions(const QStringList &arguments);

    // True when this launch must not hand itself to a running gallery.
    bool independent() const { return multi || !screenshots.isEmpty(); }
};

// Writes @p text and a line break to standard output or standard error as
// UTF-8, whatever the locale, and flushes it.
void printLine(const QString &text, bool toStandardError = false);

#endif
