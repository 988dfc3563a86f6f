// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// The loading floor: a Qt Widgets program that loads Qt (Widgets, Gui,
// Network, Core) and does nothing else. What a launch that hands over
// before building anything cannot avoid as long as it is such a program.

#include <QtNetwork/QLocalSocket>
#include <QtWidgets/QApplication>

int main(int argc, char *argv[])
{
    // Never true: only keeps the libraries needed without running them.
    if (argc > 1000) {
        QApplication app(argc, argv);
        QLocalSocket socket;
        return socket.waitForConnected(0) ? 1 : 2;
    }
    return 0;
}
