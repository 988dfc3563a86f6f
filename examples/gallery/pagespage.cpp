// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "pagespage.h"

#include "accessiblenames.h"

#include "pagescommands.h"

#include <qt_ravlin_core/qtundostack.h>
#include <qt_ravlin_gui/multipagewidget.h>

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

PagesPage::PagesPage(QWidget *parent)
    : GalleryPage(tr("Pages container"), QStringLiteral("pages"), parent)
    , m_container(new MultiPageWidget)
    , m_title(new QLineEdit)
    , m_summary(new QLabel)
    , m_made(0)
{
    m_container->setObjectName(QStringLiteral("container"));
    // Two pages to start with, which are not steps of their own.
    m_container->addPage(makePage(tr("Notes")));
    m_container->addPage(makePage(tr("Sketches")));

    nameContainerParts(m_container, tr("Page of the container"));

    m_title->setObjectName(QStringLiteral("pageTitle"));
    m_title->setAccessibleName(tr("Page title"));
    m_title->setPlaceholderText(tr("Title for a new or renamed page (empty: %1)").arg(quotedName(tr("Page n"))));
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setWordWrap(true);

    auto *buttons = new QHBoxLayout;
    connect(addButton(buttons, QStringLiteral("add"), tr("Add"), tr("Appends a page with the title above.")),
        &QPushButton::clicked, this, [this] { addAt(m_container->count(), tr("add")); });
    connect(addButton(buttons, QStringLiteral("insert"), tr("Insert"),
                tr("Inserts a page with the title above before the page shown.")),
        &QPushButton::clicked, this, [this] { addAt(qMax(0, m_container->currentIndex()), tr("insert")); });
    connect(addButton(buttons, QStringLiteral("remove"), tr("Remove"), tr("Removes the page shown.")),
        &QPushButton::clicked, this, &PagesPage::removeCurrent);
    connect(addButton(buttons, QStringLiteral("rename"), tr("Rename"),
                tr("Gives the page shown the title above.")),
        &QPushButton::clicked, this, &PagesPage::renameCurrent);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addLayout(buttons);
    layout->addWidget(m_container, 1);
    layout->addWidget(m_summary);

    connect(m_container, &MultiPageWidget::currentIndexChanged, this, &PagesPage::showSummary);
    connect(m_container, &MultiPageWidget::pageTitleChanged, this, &PagesPage::showSummary);
    showSummary();
}

PagesPage::~PagesPage() = default;

MultiPageWidget *PagesPage::container() const
{
    return m_container;
}

QLineEdit *PagesPage::titleField() const
{
    return m_title;
}

QLabel *PagesPage::summary() const
{
    return m_summary;
}


QStringList PagesPage::titles() const
{
    QStringList titles;
    for (int i = 0; i < m_container->count(); ++i)
        titles << m_container->widget(i)->windowTitle();
    return titles;
}

void PagesPage::putPage(int index, QWidget *widget)
{
    m_container->insertPage(index, widget);
    m_container->setCurrentIndex(index);
    // Called directly, so that the summary is right even if the change leaves the current index as
    // it was.
    showSummary();
}

QWidget *PagesPage::takePage(int index)
{
    // Fetched before the removal, after which the index would mean the following page or none.
    QWidget *page = m_container->widget(index);
    m_container->removePage(index);
    // A child widget is deleted with its parent. Without one, the page belongs solely to the
    // caller, which holds it for a later undo.
    if (page)
        page->setParent(nullptr);
    showSummary();
    return page;
}

void PagesPage::renamePage(int index, const QString &title)
{
    // setPageTitle() takes no index and works on the current page, so the page must be selected
    // first. This also brings the renamed page to the front on undo and redo.
    m_container->setCurrentIndex(index);
    m_container->setPageTitle(title);
}

void PagesPage::addAt(int index, const QString &verb)
{
    const QString title = m_title->text().trimmed();
    const QString description = title.isEmpty() ? tr("%1 page").arg(verb) : tr("%1 page %2").arg(verb, quotedName(title));
    // The widget is made once, at the click. Undo and redo move this same widget, so it keeps its
    // number and its content.
    undoStack()->push(new MovePageCommand(this, MovePageCommand::PutIn, index, makePage(title), description));
}

void PagesPage::removeCurrent()
{
    const int index = m_container->currentIndex();
    if (index < 0)
        return;
    // The title is read while the page is still the current one; once the step has run,
    // pageTitle() would speak of another page.
    undoStack()->push(new MovePageCommand(this, MovePageCommand::TakeOut, index, nullptr,
        tr("remove page %1").arg(quotedName(m_container->pageTitle()))));
}

void PagesPage::renameCurrent()
{
    const QString title = m_title->text().trimmed();
    const int index = m_container->currentIndex();
    // A blank or unchanged title pushes nothing, so the history gets no step that has no effect.
    if (index < 0 || title.isEmpty() || title == m_container->pageTitle())
        return;
    undoStack()->push(new RenamePageCommand(this, index, m_container->pageTitle(), title));
}

QWidget *PagesPage::makePage(const QString &title)
{
    ++m_made;
    auto *page = new QLabel(tr("New page, number %1.").arg(m_made));
    page->setAlignment(Qt::AlignCenter);
    page->setWindowTitle(title);
    return page;
}


void PagesPage::showSummary()
{
    QStringList quoted;
    const QStringList all = titles();
    for (const QString &title : all)
        quoted << quotedName(title);
    if (all.isEmpty())
        m_summary->setText(tr("No pages left."));
    else
        m_summary->setText(tr("%n page(s): %1", nullptr, all.size()).arg(quoted.join(QStringLiteral(", "))));
    // Removing and renaming need a page shown.
    for (const QString &name : { QStringLiteral("remove"), QStringLiteral("rename") }) {
        if (QPushButton *b = button(name))
            b->setEnabled(!all.isEmpty());
    }
}
