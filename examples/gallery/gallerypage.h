// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_GALLERY_GALLERYPAGE_H
#define RAVLIN_GALLERY_GALLERYPAGE_H

#include <QtWidgets/QWidget>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QtUndoStack;

// One page of the gallery. Its window title is the page's title in the page
// chooser, and it keeps its own undo history: the window ties the page, as
// a view, to that stack.
class GalleryPage : public QWidget
{
    Q_OBJECT

public:
    GalleryPage(const QString &title, const QString &name, QWidget *parent = nullptr);
    ~GalleryPage() override;

    QtUndoStack *undoStack() const;

    // The page's button of that object name, or null.
    QPushButton *button(const QString &name) const;

protected:
    // Adds a button with an object name, a text and a tool tip to @p box.
    QPushButton *addButton(QBoxLayout *box, const QString &name, const QString &text, const QString &tip);

    // Makes @p field at least wide enough to show its whole placeholder text,
    // which a line edit otherwise cuts to its own width.
    static void fitPlaceholder(QLineEdit *field);

private:
    QtUndoStack *m_stack;
};

#endif
