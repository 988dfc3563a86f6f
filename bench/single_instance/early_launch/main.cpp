// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// A second launch that hands over before it builds anything, as an
// application writes it: sendToRunningInstance() with <id> and its other
// arguments, first thing in main(). Exit code 0 when acknowledged.

#include <qt_ravlin_gui/qtsingleapplication.h>

#include <QtCore/QStringList>

int main(int argc, char *argv[])
{
    if (argc < 2)
        return 4;
    QStringList arguments;
    for (int i = 2; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return QtSingleApplication::sendToRunningInstance(arguments.join(QLatin1Char(' ')), QString::fromUtf8(argv[1])) ? 0
                                                                                                                    : 1;
}
