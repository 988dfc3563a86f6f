// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_DESIGNER_MULTIPAGECONTAINEREXTENSION_H
#define QT_RAVLIN_DESIGNER_MULTIPAGECONTAINEREXTENSION_H

#include <QtCore/QObject>
#include <QtDesigner/QDesignerContainerExtension>

class MultiPageWidget;

// Lets Designer add, insert, remove and choose the pages of a MultiPageWidget.
class MultiPageContainerExtension : public QObject, public QDesignerContainerExtension
{
    Q_OBJECT
    Q_INTERFACES(QDesignerContainerExtension)

public:
    MultiPageContainerExtension(MultiPageWidget *widget, QObject *parent);
    ~MultiPageContainerExtension() override;

    int count() const override;
    QWidget *widget(int index) const override;
    int currentIndex() const override;
    void setCurrentIndex(int index) override;
    void addWidget(QWidget *page) override;
    void insertWidget(int index, QWidget *page) override;
    void remove(int index) override;
    // Pages can always be added, and any page removed.
    bool canAddWidget() const override;
    bool canRemove(int index) const override;

private:
    MultiPageWidget *m_widget;
};

#endif
