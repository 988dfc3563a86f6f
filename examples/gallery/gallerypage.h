#ifndef RAVLIN_GALLERY_GALLERYPAGE_H
#define RAVLIN_GALLERY_GALLERYPAGE_H

#include <QtWidgets/QWidget>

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

private:
    QtUndoStack *m_stack;
};

#endif
