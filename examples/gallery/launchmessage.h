// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_GALLERY_LAUNCHMESSAGE_H
#define RAVLIN_GALLERY_LAUNCHMESSAGE_H

#include <QtCore/QString>
#include <QtCore/QStringList>

// The message that a second launch hands to the running gallery: its
// command-line arguments as a compact JSON array of strings, so that
// arguments with blanks, quotes or line breaks arrive exactly as given.
namespace LaunchMessage {

QString encode(const QStringList &arguments);

// The arguments of a message made by encode(); false when the text is
// something else, such as a message from another sender.
bool decode(const QString &message, QStringList *arguments);

// One line for the log: the arguments, quoted where needed, or the raw text
// of a message that is not a launch message.
QString describe(const QString &message);

// What the log and the status bar show: describe(), but for a long message
// only its start, followed by its size, so that a huge message costs little
// time and memory to show.
QString preview(const QString &message);

} // namespace LaunchMessage

#endif
