// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "launchmessage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonValue>
#include <QtCore/QLocale>

namespace LaunchMessage {

namespace {

// The longest line shown, in characters.
constexpr int previewLength = 2000;
// Longer messages are not read as arguments: only their start is shown.
constexpr int decodeLimit = 256 * 1024;

// Adds up the bytes without converting the text, so that a huge message is not copied just to be
// measured. The letters a, é and € count 1 + 2 + 3 = 6 bytes.
qint64 utf8Size(const QString &text)
{
    qint64 size = 0;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // A surrogate pair is four bytes, two for each half.
        size += u < 0x80 ? 1 : u < 0x800 || c.isSurrogate() ? 2 : 3;
    }
    return size;
}

} // namespace

QString encode(const QStringList &arguments)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact));
}

bool decode(const QString &message, QStringList *arguments)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(message.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return false;
    QStringList result;
    const QJsonArray array = document.array();
    for (const QJsonValue &value : array) {
        // One element that is not a string refuses the whole message. The caller's list is written
        // only after the loop, so a refusal leaves it as it was.
        if (!value.isString())
            return false;
        result << value.toString();
    }
    *arguments = result;
    return true;
}

static QString quoted(const QString &argument)
{
    // An empty argument gets quotes too, or it would vanish among the blanks between the others.
    bool plain = !argument.isEmpty();
    for (const QChar c : argument) {
        if (c.isSpace() || c == QLatin1Char('"') || c == QLatin1Char('\\') || !c.isPrint()) {
            plain = false;
            break;
        }
    }
    if (plain)
        return argument;
    QString text = argument;
    // Backslashes go first: done later, the ones that the other replacements add would be doubled
    // as well.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('"'), QLatin1String("\\\""));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString describe(const QString &message)
{
    QStringList arguments;
    if (!decode(message, &arguments)) {
        // Shown on one line whatever it holds.
        return QCoreApplication::translate("LaunchMessage", "Message: %1").arg(quoted(message));
    }
    // An empty array is a valid launch message, unlike text that decode() refuses.
    if (arguments.isEmpty())
        return QCoreApplication::translate("LaunchMessage", "Started again without arguments");
    QStringList parts;
    for (const QString &argument : qAsConst(arguments))
        parts << quoted(argument);
    return QCoreApplication::translate("LaunchMessage", "Started again with: %1").arg(parts.join(QLatin1Char(' ')));
}

QString preview(const QString &message)
{
    if (message.size() <= previewLength)
        return describe(message);
    // The extra character marks a cut message as too long: shown as raw text, its 2001 characters
    // exceed the 2000 allowed, so the ellipsis and the size follow.
    QString line = message.size() <= decodeLimit ? describe(message) : describe(message.left(previewLength + 1));
    // The description can be shorter than the JSON: 900 one-letter arguments take 3601 characters
    // there but 1819 in the English text, and are shown whole.
    if (line.size() <= previewLength)
        return line;
    line.truncate(previewLength);
    return line + QChar(0x2026) + QLatin1Char(' ')
        + QCoreApplication::translate("LaunchMessage", "(%1 in all)")
              .arg(QLocale().formattedDataSize(utf8Size(message)));
}

} // namespace LaunchMessage
