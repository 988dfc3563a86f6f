// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QTWINDOWACTIVATION_P_H
#define QT_RAVLIN_GUI_QTWINDOWACTIVATION_P_H

#include <QtCore/QByteArray>

class QWidget;

namespace QtLP_Private {

// Bringing the running instance's window to the front with the proof of the
// user's action that a later launch hands over (qtactivationproof_p.h), on
// whatever window system the application runs: X11, Wayland, Windows. The
// window system is the one Qt chose at run time.
//
// Internal to the library: not exported, not installed.

// At the application's construction: what a launch must note at its start
// (on X11, the server time).
void recordLaunchStart();

// The proof that this launch hands over with its first message, as bytes;
// empty when it has none. Takes the launcher's token or startup id out of the
// environment, so that the launch's own children do not reuse it.
QByteArray takeLaunchProof();

// Before any application object exists: the proof the launch's environment
// holds (the launcher's startup id, its activation token) and, where the
// application would run on X11 and has no startup id, the server time asked
// on a connection of its own; as bytes, empty when none. The environment
// stays as it is.
QByteArray launchProofWithoutApplication();
// Takes the launcher's startup id and token out of the environment, so
// that the launch's own children do not reuse them.
void takeLaunchProofFromEnvironment();

// What takeLaunchProof() would give, when that can be told without taking
// anything out of the environment and without asking anyone (true); false
// when only takeLaunchProof() can tell, as on Wayland without a launcher's
// token, where it asks the compositor.
bool previewLaunchProof(QByteArray *proof);

// Asks the window system to activate the window (QWidget::activateWindow()
// where Qt can), with the proof when one came.
void requestActivation(QWidget *window, const QByteArray &proof);

} // namespace QtLP_Private

#endif
