#ifndef RAVLIN_GALLERY_GALLERYWINDOW_H
#define RAVLIN_GALLERY_GALLERYWINDOW_H

#include <QtCore/QStringList>
#include <QtWidgets/QMainWindow>

class GalleryPage;
class LogPage;
class MultiPageWidget;
class PickerPage;
class QAction;
class QLabel;
class QSpinBox;
class SwatchEditorPage;
class TrianglePage;

// The gallery's main window: one page per part of the library, chosen
// through a multi-page widget. Each page is a view with its own undo stack
// in the process-wide undo manager, and the page shown is the active view,
// so the Undo and Redo actions of the tool bar and the Edit menu always work
// on the page in front.
class GalleryWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit GalleryWindow(QWidget *parent = nullptr);
    ~GalleryWindow() override;

    MultiPageWidget *pages() const;
    TrianglePage *trianglePage() const;
    PickerPage *pickerPage() const;
    SwatchEditorPage *editorPage() const;
    LogPage *logPage() const;

    QAction *undoAction() const;
    QAction *redoAction() const;
    QSpinBox *undoLimitBox() const;
    QLabel *busyLabel() const;

    // Logs a message from a later launch and says so in the status bar.
    void showMessage(const QString &message);

    // Shows each page in turn and saves the window as a PNG file per page
    // into @p directory, which is made if missing. @return the files
    // written, or an empty list when one could not be written.
    QStringList saveScreenshots(const QString &directory);

private:
    void addPage(GalleryPage *page);
    void buildActions();
    void pageShown(int index);

    MultiPageWidget *m_pages;
    TrianglePage *m_triangle;
    PickerPage *m_pickers;
    SwatchEditorPage *m_editor;
    LogPage *m_log;
    QAction *m_undo;
    QAction *m_redo;
    QSpinBox *m_limit;
    QLabel *m_busy;
};

#endif
