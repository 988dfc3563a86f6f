// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_GALLERY_GALLERYWINDOW_H
#define RAVLIN_GALLERY_GALLERYWINDOW_H

#include <QtCore/QStringList>
#include <QtWidgets/QMainWindow>

class ColorModel;
class GalleryPage;
class LogPage;
class MultiPageWidget;
class PagesPage;
class PickerPage;
class QAction;
class QSpinBox;
class SwatchEditorPage;
class TrianglePage;

// The gallery's main window: one page per part of the library, chosen
// through a multi-page widget. Each page is a view with its own undo stack
// in the process-wide undo manager, and the page shown is the active view,
// so the Undo and Redo actions of the tool bar and the Edit menu always work
// on the page in front. The two colour pages share one current colour.
class GalleryWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit GalleryWindow(QWidget *parent = nullptr);
    ~GalleryWindow() override;

    ColorModel *colorModel() const;
    MultiPageWidget *pages() const;
    TrianglePage *trianglePage() const;
    PickerPage *pickerPage() const;
    SwatchEditorPage *editorPage() const;
    PagesPage *pagesPage() const;
    LogPage *logPage() const;

    QAction *undoAction() const;
    QAction *redoAction() const;
    QAction *copyColorAction() const;
    QAction *darkAction() const;
    QSpinBox *undoLimitBox() const;

    // The About box's text: the gallery's and the library's versions.
    static QString aboutText();

    // Logs a message from a later launch and says so in the status bar.
    void showMessage(const QString &message);

    // Shows each page in turn, in the light and then the dark palette, and
    // saves the window as a PNG file per page and palette into @p directory,
    // which is made if missing: "gallery-<n>-<page>.png" and
    // "gallery-<n>-<page>-dark.png", each with the focus on the page (or on
    // the widget that it hands its focus to).
    // @return the files written, or an empty list when one could not be
    // written.
    QStringList saveScreenshots(const QString &directory);

    // Asks for the window to become active and waits up to @p timeout
    // milliseconds for it. @return whether it is active.
    bool waitUntilActive(int timeout);

private:
    QSize firstSize() const;
    void addPage(GalleryPage *page);
    void buildActions();
    QWidget *makeLimitBox();
    void pageShown(int index);

    ColorModel *m_color;
    MultiPageWidget *m_pages;
    TrianglePage *m_triangle;
    PickerPage *m_pickers;
    SwatchEditorPage *m_editor;
    PagesPage *m_pagesDemo;
    LogPage *m_log;
    QAction *m_undo;
    QAction *m_redo;
    QAction *m_copy;
    QAction *m_dark;
    QSpinBox *m_limit;
};

#endif
