// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_GALLERY_WINDOWSCONSOLE_H
#define RAVLIN_GALLERY_WINDOWSCONSOLE_H

// On Windows the gallery is a GUI program: started from a console it has no
// standard output of its own. This connects the standard streams that were
// not handed over (as pipes or files are) to the console of the program that
// started it, if there is one, before Qt decides where its messages go.
// Elsewhere, and when every stream was handed over, it does nothing.
void useParentConsole();

#endif
