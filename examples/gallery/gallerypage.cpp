#include "gallerypage.h"

#include <qt_ravlin_core/qtundostack.h>

GalleryPage::GalleryPage(const QString &title, const QString &name, QWidget *parent)
    : QWidget(parent)
    , m_stack(new QtUndoStack(this))
{
    setWindowTitle(title);
    setObjectName(name);
}

GalleryPage::~GalleryPage() = default;

QtUndoStack *GalleryPage::undoStack() const
{
    return m_stack;
}
