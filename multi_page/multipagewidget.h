// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_MULTIPAGEWIDGET_H
#define QT_RAVLIN_GUI_MULTIPAGEWIDGET_H

#include <qt_ravlin_gui/qt_ravlin_gui_export.h>

#include <QtWidgets/QWidget>

class QComboBox;
class QStackedWidget;
class QVBoxLayout;

/**
 * A container that shows one of its pages at a time, chosen through a combo
 * box of page titles above the pages.
 *
 * The title of a page is its window title; a page inserted without one is
 * given the title "Page n" (translated in the context "MultiPageWidget"),
 * where n is the number of pages before the insertion plus one. The combo box
 * keeps a copy of each title, taken at insertion and by setPageTitle(); a
 * later change of a page's window title by other code is not shown there.
 *
 * The pages belong to the widget; removePage() hands a page back to the caller
 * without deleting it. The combo box's entries and the pages always
 * correspond one to one, whatever index the slots are given.
 */
class QT_RAVLIN_GUI_EXPORT MultiPageWidget : public QWidget
{
    Q_OBJECT
    /** The index of the current page; see currentIndex() and setCurrentIndex(). */
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex STORED true)
    /**
     * The title of the current page, not stored with a form: Designer saves it
     * as the page's window title. See pageTitle() and setPageTitle().
     */
    Q_PROPERTY(QString pageTitle READ pageTitle WRITE setPageTitle STORED false)

public:
    /** Creates an empty widget: count() 0, currentIndex() -1, pageTitle() empty. */
    explicit MultiPageWidget(QWidget *parent = nullptr);
    ~MultiPageWidget() override;

    /** @return 200 by 150. */
    QSize sizeHint() const override;

    /** @return the number of pages. */
    int count() const;

    /** @return the index of the current page, or -1 when there is no page. */
    int currentIndex() const;

    /** @return the page at @p index, or null for an index that names no page. */
    QWidget *widget(int index);

    /** @return the window title of the current page, or an empty string when there is no page. */
    QString pageTitle() const;

public Q_SLOTS:
    /**
     * Appends @p page, as insertPage(count(), page) does. A null page is
     * refused with a warning and changes nothing.
     */
    void addPage(QWidget *page);

    /**
     * Inserts @p page at @p index; an index outside 0 to count() appends it.
     * The page becomes a child of the widget's page stack. A page without a
     * window title gets a numbered one. The first page of an empty widget
     * becomes current; otherwise the current page stays current, its index
     * growing when the page is inserted at or before it. Emits nothing. A null
     * page is refused with a warning and changes nothing.
     */
    void insertPage(int index, QWidget *page);

    /**
     * Removes the page at @p index without deleting it: it stays a hidden
     * child of the page stack until the caller takes it away. When it was the
     * current page, the next page (or the previous one, for the last) becomes
     * current. Emits nothing. An index that names no page changes nothing.
     */
    void removePage(int index);

    /**
     * Gives the current page and its combo box entry the title @p newTitle and
     * emits pageTitleChanged(), always: also without a page (which changes
     * nothing else) and also when the title stays the same.
     */
    void setPageTitle(const QString &newTitle);

    /**
     * Shows the page at @p index and emits currentIndexChanged(). The current
     * index, or an index that names no page, changes nothing and emits nothing.
     */
    void setCurrentIndex(int index);

Q_SIGNALS:
    /** Emitted by setCurrentIndex(), also when the user picks another entry of the combo box. */
    void currentIndexChanged(int index);

    /** Emitted by every call of setPageTitle(). */
    void pageTitleChanged(const QString &title);

private:
    QStackedWidget *stackWidget;
    QComboBox *comboBox;
    // Not named layout: that would hide QWidget::layout() from every caller.
    QVBoxLayout *boxLayout;
};

#endif
