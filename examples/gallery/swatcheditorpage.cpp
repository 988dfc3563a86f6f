// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "swatcheditorpage.h"

#include "gallerypalette.h"

#include "colorswatch.h"

#include <qt_ravlin_core/qtundostack.h>

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Shows a list of named colours and turns the user's edits into steps on the page's undo stack.
// The data is held twice, in m_swatches and in the list widget's items, and both must keep the
// same order because one row number indexes either. Adding, removing and a finished in-place edit
// push a command, which calls back insertSwatch, removeSwatch or renameSwatch to change both
// copies. While insertSwatch and renameSwatch write to the widget, m_applying keeps itemEdited
// from taking the change for the user's.
const int IconSize = 24;

// The colours that new swatches take in turn.
QColor paletteColor(int index)
{
    // QColor's constructor from a QRgb ignores the alpha bits, so these values without any still
    // give opaque colours.
    static const QRgb colors[] = { 0xd94f3d, 0xf2a93b, 0x5fae57, 0x3b8bd9, 0x8a5cc2, 0x3dbdb5, 0x9c6b3f };
    const int n = int(sizeof colors / sizeof colors[0]);
    // Wraps around: with seven colours, index 7, the eighth added swatch, takes the first colour
    // again.
    return QColor(colors[index % n]);
}

} // namespace

SwatchEditorPage::SwatchEditorPage(QWidget *parent)
    : GalleryPage(tr("Swatch list with undo"), QStringLiteral("editor"), parent)
    , m_list(new QListWidget)
    , m_problem(new QLabel)
    , m_added(0)
    , m_applying(false)
{
    m_list->setObjectName(QStringLiteral("swatches"));
    m_list->setAccessibleName(tr("Swatches"));
    m_list->setIconSize(QSize(IconSize, IconSize));
    m_list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    connect(m_list, &QListWidget::itemChanged, this, &SwatchEditorPage::itemEdited);

    // The list starts with a few swatches that are not steps of their own.
    const Swatch first[]
        = { { tr("Sky"), QColor(0x87ceeb) }, { tr("Moss"), QColor(0x5f7f3f) }, { tr("Brick"), QColor(0xb5523b) } };
    for (const Swatch &swatch : first)
        insertSwatch(count(), swatch);

    m_problem->setObjectName(QStringLiteral("problem"));
    m_problem->setWordWrap(true);
    showProblemColor();
    // A failed step's message stays in the label until the next add, remove or rename clears it.
    connect(undoStack(), &QtUndoStack::signalShowErrorMsg, m_problem, &QLabel::setText);

    auto *buttons = new QVBoxLayout;
    connect(addButton(buttons, QStringLiteral("add"), tr("Add"), tr("Adds a swatch of the next colour.")),
        &QPushButton::clicked, this, [this] { add(Swatch::Plain); });
    connect(addButton(buttons, QStringLiteral("remove"), tr("Remove"), tr("Removes the selected swatch.")),
        &QPushButton::clicked, this, &SwatchEditorPage::removeCurrent);
    connect(addButton(
                buttons, QStringLiteral("rename"), tr("Rename"), tr("Edits the selected swatch's name (or press F2).")),
        &QPushButton::clicked, this, [this] {
            // Only opens the editor; the step is made in itemEdited once the text has changed.
            // There is no current item when the list is empty.
            if (QListWidgetItem *item = m_list->currentItem())
                m_list->editItem(item);
        });
    connect(addButton(buttons, QStringLiteral("addLocked"), tr("Add locked swatch"),
                tr("Its undo is refused: nothing changes and the undo history is kept.")),
        &QPushButton::clicked, this, [this] { add(Swatch::Locked); });
    connect(addButton(buttons, QStringLiteral("addFragile"), tr("Add fragile swatch"),
                tr("Its undo fails with an error: the page's undo history is cleared.")),
        &QPushButton::clicked, this, [this] { add(Swatch::Fragile); });
    buttons->addStretch();

    auto *top = new QHBoxLayout;
    top->addWidget(m_list, 1);
    top->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(m_problem);
}

SwatchEditorPage::~SwatchEditorPage() = default;

void SwatchEditorPage::changeEvent(QEvent *event)
{
    // The error text's colour goes with the window colour of the palette.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        showProblemColor();
    GalleryPage::changeEvent(event);
}

void SwatchEditorPage::showProblemColor()
{
    // Changes a copy of the label's palette in this one role, with a colour worked out from the
    // page's palette.
    QPalette warning = m_problem->palette();
    warning.setColor(QPalette::WindowText, errorTextColor(palette()));
    m_problem->setPalette(warning);
}

int SwatchEditorPage::count() const
{
    return m_swatches.size();
}

Swatch SwatchEditorPage::swatch(int row) const
{
    // For a row out of range value() gives a default Swatch: no name, an invalid colour, Plain.
    return m_swatches.value(row);
}

QListWidget *SwatchEditorPage::list() const
{
    return m_list;
}


QString SwatchEditorPage::problem() const
{
    return m_problem->text();
}

void SwatchEditorPage::insertSwatch(int row, const Swatch &swatch)
{
    // A row out of range goes to the nearest end: with three swatches, row 9 becomes 3, which
    // appends.
    row = qBound(0, row, count());
    m_swatches.insert(row, swatch);
    m_applying = true;
    m_list->insertItem(row, makeItem(swatch));
    // Makes the new row current, so that Remove and Rename act on it next.
    m_list->setCurrentRow(row);
    m_applying = false;
}

void SwatchEditorPage::removeSwatch(int row)
{
    if (row < 0 || row >= count())
        return;
    m_swatches.remove(row);
    // takeItem() hands the item over to the caller, so it has to be deleted here.
    delete m_list->takeItem(row);
}

void SwatchEditorPage::renameSwatch(int row, const QString &name)
{
    if (row < 0 || row >= count())
        return;
    m_swatches[row].name = name;
    // setText() emits itemChanged at once, which runs itemEdited; without the flag, undoing a
    // rename would push a new rename.
    m_applying = true;
    m_list->item(row)->setText(name);
    m_applying = false;
}

void SwatchEditorPage::add(Swatch::Kind kind)
{
    // One counter serves all three kinds and does not go back on undo: a plain swatch and then a
    // locked one are "Swatch 1" and "Locked 2".
    ++m_added;
    Swatch swatch;
    swatch.color = paletteColor(m_added - 1);
    swatch.kind = kind;
    switch (kind) {
    case Swatch::Plain:
        swatch.name = tr("Swatch %1").arg(m_added);
        break;
    case Swatch::Locked:
        swatch.name = tr("Locked %1").arg(m_added);
        break;
    case Swatch::Fragile:
        swatch.name = tr("Fragile %1").arg(m_added);
        break;
    }
    // Cleared before the push, so that a message arriving during the push is not wiped.
    m_problem->clear();
    undoStack()->push(new AddSwatchCommand(this, count(), swatch));
}

void SwatchEditorPage::removeCurrent()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= count())
        return;
    m_problem->clear();
    undoStack()->push(new RemoveSwatchCommand(this, row));
}

void SwatchEditorPage::itemEdited(QListWidgetItem *item)
{
    if (m_applying)
        return;
    const int row = m_list->row(item);
    if (row < 0 || row >= count())
        return;
    // The widget already holds the new text, but m_swatches still has the old name, which the step
    // needs for its undo.
    const QString from = m_swatches.at(row).name;
    const QString to = item->text().trimmed();
    if (to == from)
        return;
    if (to.isEmpty()) {
        // A swatch keeps a name: an emptied one gets its old name back.
        renameSwatch(row, from);
        return;
    }
    m_problem->clear();
    undoStack()->push(new RenameSwatchCommand(this, row, from, to));
}

QListWidgetItem *SwatchEditorPage::makeItem(const Swatch &swatch) const
{
    // The same picture for the selected state: a swatch keeps its colour
    // instead of being tinted by the selection.
    const QPixmap pixmap = ColorSwatch::pixmap(swatch.color, IconSize);
    QIcon icon(pixmap);
    icon.addPixmap(pixmap, QIcon::Selected);
    auto *item = new QListWidgetItem(icon, swatch.name);
    // List items are not editable by default; without this flag neither a double click, the edit
    // key nor the Rename button could open the editor.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    item->setToolTip(swatch.color.name());
    // A screen reader reads the name; the colour is what the icon shows.
    item->setData(Qt::AccessibleDescriptionRole, swatch.color.name());
    return item;
}

