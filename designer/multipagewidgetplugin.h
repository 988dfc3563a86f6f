// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_DESIGNER_MULTIPAGEWIDGETPLUGIN_H
#define QT_RAVLIN_DESIGNER_MULTIPAGEWIDGETPLUGIN_H

#include "widgetplugin.h"

// MultiPageWidget as a container: Designer adds and removes its pages through
// the container extension and saves the page titles set through pageTitle.
class MultiPageWidgetPlugin : public WidgetPlugin
{
    Q_OBJECT

public:
    explicit MultiPageWidgetPlugin(QObject *parent = nullptr);
    ~MultiPageWidgetPlugin() override;

    bool isContainer() const override;
    QWidget *createWidget(QWidget *parent) override;
    void initialize(QDesignerFormEditorInterface *core) override;
};

#endif
