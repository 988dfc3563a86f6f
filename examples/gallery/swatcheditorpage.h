// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_GALLERY_SWATCHEDITORPAGE_H
#define RAVLIN_GALLERY_SWATCHEDITORPAGE_H

#include "gallerypage.h"
#include "swatchcommands.h"

#include <QtCore/QVector>

class QLabel;
class QListWidget;
class QListWidgetItem;

// A list of named colour swatches. Every change (add, remove, rename in
// place) is an undo step on the page's stack. Two more buttons add swatches
// whose undo fails, one refused and one with an error, to show both ways a
// step can fail.
class SwatchEditorPage : public GalleryPage
{
    Q_OBJECT

public:
    explicit SwatchEditorPage(QWidget *parent = nullptr);
    ~SwatchEditorPage() override;

    int count() const;
    Swatch swatch(int row) const;
    QListWidget *list() const;
    // The message of the newest failed step, as the page shows it.
    QString problem() const;

    // The edits that the steps make; they keep the list widget in step.
    void insertSwatch(int row, const Swatch &swatch);
    void removeSwatch(int row);
    void renameSwatch(int row, const QString &name);

protected:
    void changeEvent(QEvent *event) override;

private:
    void showProblemColor();
    void add(Swatch::Kind kind);
    void removeCurrent();
    void itemEdited(QListWidgetItem *item);
    QListWidgetItem *makeItem(const Swatch &swatch) const;

    QVector<Swatch> m_swatches;
    QListWidget *m_list;
    QLabel *m_problem;
    int m_added;
    bool m_applying;
};

#endif
