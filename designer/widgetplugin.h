// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_DESIGNER_WIDGETPLUGIN_H
#define QT_RAVLIN_DESIGNER_WIDGETPLUGIN_H

#include <QtCore/QObject>
#include <QtGui/QIcon>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <functional>

class QPainter;

// The one group of Designer's widget box that holds the library's widgets.
extern const char WidgetGroup[];

// What Designer shows and what uic writes for one widget of the library.
struct WidgetDescription
{
    QString className; // as uic writes it, namespace included
    QString objectName; // of a widget dropped on a form
    QString group;
    QString toolTip;
    QString whatsThis;
    QString includeFile; // included as <includeFile>
    std::function<QWidget *(QWidget *parent)> create;
    QString children; // XML of the child widgets of a new one
    QString customWidgetExtras; // XML for its <customwidget> entry
    // Draws the icon into a square of the given side; when empty, the icon
    // is a picture of a new widget.
    std::function<void(QPainter *painter, int side)> paintIcon;
};

// One widget of the library in Designer's widget box.
class WidgetPlugin : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit WidgetPlugin(const WidgetDescription &description, QObject *parent = nullptr);
    ~WidgetPlugin() override;

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    // Drawn, or a picture of the widget itself, made when first asked for.
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget *createWidget(QWidget *parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface *core) override;
    QString domXml() const override;

private:
    WidgetDescription m_description;
    mutable QIcon m_icon;
    bool m_initialized;
};

#endif
