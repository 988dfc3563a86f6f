// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_QUOTATIONMARKS_H
#define QT_RAVLIN_TESTS_QUOTATIONMARKS_H

#include <QtCore/QString>

// What is wrong with the quotation marks of @p text in @p language: German
// writes „…“, French « … » with no-break spaces inside, English “…”.
inline QString quotationProblem(const QString &text, const QString &language)
{
    const QChar straight(QLatin1Char('"'));
    const QChar englishOpen(0x201c);
    const QChar englishClose(0x201d);
    // German closes with U+201C, the character English opens with, so englishOpen also serves as
    // the German closing mark below.
    const QChar germanOpen(0x201e);
    const QChar guillemetOpen(0x00ab);
    const QChar guillemetClose(0x00bb);
    // The ordinary no-break space U+00A0 and the narrow U+202F are both accepted.
    const auto noBreak = [](QChar c) { return c == QChar(0x00a0) || c == QChar(0x202f); };
    // Tested before the language is looked at, so it applies to every language; one other than de
    // and fr gets this test alone.
    if (text.contains(straight))
        return QStringLiteral("straight quotation marks");
    if (language == QLatin1String("de")) {
        if (text.contains(englishClose) || text.contains(guillemetOpen) || text.contains(guillemetClose))
            return QStringLiteral("quotation marks of another language");
        // Compares the counts: „a“ gives 1 and 1 and passes, „a gives 1 and 0 and is reported.
        if (text.count(germanOpen) != text.count(englishOpen))
            return QStringLiteral("unpaired quotation marks");
    } else if (language == QLatin1String("fr")) {
        if (text.contains(englishOpen) || text.contains(englishClose) || text.contains(germanOpen))
            return QStringLiteral("quotation marks of another language");
        if (text.count(guillemetOpen) != text.count(guillemetClose))
            return QStringLiteral("unpaired quotation marks");
        for (int i = 0; i < text.size(); ++i) {
            // The bounds test comes first, so a mark at the very end is reported instead of
            // reading past the text.
            if (text.at(i) == guillemetOpen && (i + 1 >= text.size() || !noBreak(text.at(i + 1))))
                return QStringLiteral("no no-break space after \u00ab");
            if (text.at(i) == guillemetClose && (i == 0 || !noBreak(text.at(i - 1))))
                return QStringLiteral("no no-break space before \u00bb");
        }
    }
    // An empty string means that no problem was found.
    return QString();
}

#endif
