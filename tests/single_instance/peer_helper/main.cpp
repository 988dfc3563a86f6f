// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// The local peer alone, without a GUI, for the tests that start it where a
// QApplication has nothing to show (inside sandboxes):
//   first <hex id>                      becomes the running instance and says
//                                       "ready", or says "secondary" and exits
//                                       4; reports every message as
//                                       "message <hex text> <hex proof or ->";
//                                       ends with its standard input
//   send <hex id> <hex text> <hex proof> hands the text over with the proof;
//                                       exits 0 when it was acknowledged, 3
//                                       when not, 4 when it became the
//                                       running instance itself

#include "qtlocalpeer_p.h"
#include "sayline.h"
#include "stdinlines.h"

#include <QtCore/QCoreApplication>

namespace {

QString fromHex(const char *hex)
{
    return QString::fromUtf8(QByteArray::fromHex(hex));
}

int runFirst(QCoreApplication &app, const QString &id)
{
    QtLocalPeer peer(nullptr, id);
    if (peer.isSecondaryInstance()) {
        say("secondary");
        return 4;
    }
    QObject::connect(&peer, &QtLocalPeer::messageReceived, &peer, [&peer](const QString &message) {
        const QByteArray proof = peer.activationProof();
        say("message " + message.toUtf8().toHex() + ' ' + (proof.isEmpty() ? QByteArray("-") : proof.toHex()));
    });
    const StdinLines input(
        &app, [](const QByteArray &) {}, [&app] { app.quit(); });
    say("ready");
    return app.exec();
}

int send(const QString &id, const QString &text, const QByteArray &proof)
{
    QtLocalPeer peer(nullptr, id);
    peer.setActivationProof(proof);
    if (!peer.isSecondaryInstance())
        return 4;
    return peer.sendMessage(text, 5000) ? 0 : 3;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QByteArray mode = argc > 2 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "first" && argc == 3)
        return runFirst(app, fromHex(argv[2]));
    if (mode == "send" && argc == 5)
        return send(fromHex(argv[2]), fromHex(argv[3]), QByteArray::fromHex(argv[4]));
    return 2;
}
