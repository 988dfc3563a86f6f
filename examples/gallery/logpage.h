// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_GALLERY_LOGPAGE_H
#define RAVLIN_GALLERY_LOGPAGE_H

#include "gallerypage.h"

#include <QtCore/QStringList>

class QPlainTextEdit;
class QPushButton;

// The instance log: every message that a later launch sent, with the time it
// arrived and whether it came with an activation proof. Clearing the log is an undo step.
class LogPage : public GalleryPage
{
    Q_OBJECT

public:
    explicit LogPage(QWidget *parent = nullptr);
    ~LogPage() override;

    QStringList lines() const;
    QPushButton *clearButton() const;

    // Adds the line for one received message, stamped with the current time
    // and marked when it came with an activation proof.
    void addMessage(const QString &message);

    // Used by the clear step: removes the oldest @p count lines and returns them.
    QStringList takeFirstLines(int count);
    // Puts lines back before the current ones.
    void prependLines(const QStringList &lines);

private:
    void showLines();

    QStringList m_lines;
    QPlainTextEdit *m_view;
    QPushButton *m_clear;
};

#endif
