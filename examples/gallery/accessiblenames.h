// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_GALLERY_ACCESSIBLENAMES_H
#define RAVLIN_GALLERY_ACCESSIBLENAMES_H

class MultiPageWidget;
class QString;
class QToolBar;

// Names for the parts of the library's page container and of Qt's tool bar
// that a screen reader reaches but that carry no name of their own.

// Names the container's page chooser and the list that it opens @p chooser,
// and its page stack, which a screen reader announces on the way into a
// page, after the page it shows.
void nameContainerParts(MultiPageWidget *container, const QString &chooser);

// Names the button through which a tool bar too narrow for its tools shows
// the rest.
void nameToolBarParts(QToolBar *bar);

#endif
