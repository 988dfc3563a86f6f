// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_GALLERY_PAGESPAGE_H
#define RAVLIN_GALLERY_PAGESPAGE_H

#include "gallerypage.h"

#include <QtCore/QStringList>

class MultiPageWidget;
class QLabel;
class QLineEdit;

// A multi-page container at work: pages are added, inserted before the
// current one, removed and renamed through the container's own calls, each
// change an undo step, with the count and the titles shown below.
class PagesPage : public GalleryPage
{
    Q_OBJECT

public:
    explicit PagesPage(QWidget *parent = nullptr);
    ~PagesPage() override;

    MultiPageWidget *container() const;
    QLineEdit *titleField() const;
    QLabel *summary() const;
    // The titles of the container's pages, in order.
    QStringList titles() const;

    // The edits that the steps make. putPage() inserts @p widget at @p index
    // and shows it; takePage() removes the page at @p index and hands it
    // over without a parent; renamePage() shows the page at @p index and
    // gives it @p title.
    void putPage(int index, QWidget *widget);
    QWidget *takePage(int index);
    void renamePage(int index, const QString &title);

private:
    void addAt(int index, const QString &verb);
    void removeCurrent();
    void renameCurrent();
    QWidget *makePage(const QString &title);
    void showSummary();

    MultiPageWidget *m_container;
    QLineEdit *m_title;
    QLabel *m_summary;
    int m_made;
};

#endif
