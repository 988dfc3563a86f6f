// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_GALLERY_STATUSMESSAGE_H
#define RAVLIN_GALLERY_STATUSMESSAGE_H

#include <QtWidgets/QLabel>

// A one-line message about what the user just did, such as a refused input.
// It is hidden while it has nothing to say. To a screen reader it is a
// notification, which appears with each new message: screen readers speak a
// notification when it appears, where they would not notice a label's new
// text.
class StatusMessage : public QLabel
{
    Q_OBJECT

public:
    explicit StatusMessage(QWidget *parent = nullptr);
    ~StatusMessage() override;

    // Shows @p message, announced anew even when it is the one shown.
    void showMessage(const QString &message);
    // Hides the message.
    void clearMessage();
};

#endif
