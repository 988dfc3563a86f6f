// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "qtsingleapplication.h"

#include "qtlocalpeer_p.h"
#include "qtwindowactivation_p.h"

#include <QtWidgets/QWidget>

QtSingleApplication::QtSingleApplication(int &argc, char **argv, bool GUIenabled)
    : QApplication(argc, argv, GUIenabled ? 1 : 0)
{
    sysInit(QString());
}

QtSingleApplication::QtSingleApplication(const QString &appId, int &argc, char **argv)
    : QApplication(argc, argv)
{
    sysInit(appId);
}

// The peer is a child object, so the QObject destructor deletes it, after the QApplication
// destructor has run.
QtSingleApplication::~QtSingleApplication() = default;

void QtSingleApplication::sysInit(const QString &appId)
{
    m_activation_window = nullptr;
    m_peer = new QtLocalPeer(this, appId);
    // Made first, so the application's receivers run before any activation.
    connect(m_peer, &QtLocalPeer::messageReceived, this, &QtSingleApplication::messageReceived);
    // The running instance keeps its launcher's proof for its own window.
    m_peer->setActivationProofSource(&QtLP_Private::takeLaunchProof);
    m_peer->setActivationProofPreview(&QtLP_Private::previewLaunchProof);
    QtLP_Private::recordLaunchStart();
}

bool QtSingleApplication::isRunning()
{
    return m_peer->isSecondaryInstance();
}

void QtSingleApplication::initialize(bool)
{
    // The answer is dropped because only the side effect counts: taking the role. A caller that
    // needs the outcome asks isRunning().
    m_peer->isSecondaryInstance();
}

QString QtSingleApplication::id() const
{
    return m_peer->applicationId();
}

bool QtSingleApplication::sendMessage(const QString &message, int timeout)
{
    // With a timeout of 5000 the wait can reach 2 * 2500 + 250 + 5000 + 5000 = 15250 ms.
    return m_peer->sendMessage(message, timeout);
}

bool QtSingleApplication::sendToRunningInstance(const QString &message, const QString &appId, int timeout)
{
    return QtLocalPeer::sendToRunningInstance(message, appId, timeout);
}

bool QtSingleApplication::messageHasActivationProof() const
{
    // The peer has the proof only during the emission, so a slot reached through a queued
    // connection gets false.
    return !m_peer->activationProof().isEmpty();
}

void QtSingleApplication::setActivationWindow(QWidget *window, bool activateOnMessage)
{
    m_activation_window = window;
    // A null window with the flag set still connects; activateWindow() then returns early until a
    // window is stored.
    if (activateOnMessage)
        connect(m_peer, &QtLocalPeer::messageReceived, this, &QtSingleApplication::activateWindow);
    else
        disconnect(m_peer, &QtLocalPeer::messageReceived, this, &QtSingleApplication::activateWindow);
}

QWidget *QtSingleApplication::activationWindow() const
{
    return m_activation_window;
}

void QtSingleApplication::activateWindow()
{
    QWidget *window = m_activation_window;
    if (!window)
        return;
    // Only the minimized bit goes: minimized and maximized (1 | 2 = 3) becomes 2. A hidden window
    // stays hidden, since neither this nor raise() shows it.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    // The proof is empty when the application calls this outside a message. For a message the
    // connection has to stay direct, or the proof would be gone by now.
    QtLP_Private::requestActivation(window, m_peer->activationProof());
}
