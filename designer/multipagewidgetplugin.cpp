// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "multipagewidgetplugin.h"

#include "multipageextensionfactory.h"

#include <qt_ravlin_gui/multipagewidget.h>

#include <QtDesigner/QDesignerContainerExtension>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionManager>

namespace {

WidgetDescription multiPageDescription()
{
    WidgetDescription d;
    d.className = QStringLiteral("MultiPageWidget");
    d.objectName = QStringLiteral("multiPageWidget");
    d.group = QStringLiteral("Ravlin: Multi-Page Container");
    d.toolTip = QStringLiteral("Pages chosen through a combo box");
    d.whatsThis
        = QStringLiteral("A container that shows one of its pages at a time, chosen through a combo box of page titles "
                         "above the pages. Add and remove pages from the context menu; the pageTitle property renames "
                         "the current page.");
    d.includeFile = QStringLiteral("qt_ravlin_gui/multipagewidget.h");
    d.create = [](QWidget *parent) { return new MultiPageWidget(parent); };
    d.children = QStringLiteral("  <widget class=\"QWidget\" name=\"page\"/>\n");
    d.customWidgetExtras = QStringLiteral("   <addpagemethod>addPage</addpagemethod>\n   <container>1</container>\n");
    return d;
}

// The property editor shows the properties of the current page.
void pageChanged(MultiPageWidget *widget)
{
    if (QDesignerFormWindowInterface *form = QDesignerFormWindowInterface::findFormWindow(widget))
        form->emitSelectionChanged();
}

// The title lives in the page's window title; marking that property changed
// makes Designer save it with the page.
void pageTitleChanged(MultiPageWidget *widget)
{
    QWidget *page = widget->widget(widget->currentIndex());
    QDesignerFormWindowInterface *form = QDesignerFormWindowInterface::findFormWindow(widget);
    if (!page || !form || !form->core()->extensionManager())
        return;
    auto *sheet = qt_extension<QDesignerPropertySheetExtension *>(form->core()->extensionManager(), page);
    const int index = sheet ? sheet->indexOf(QStringLiteral("windowTitle")) : -1;
    if (index >= 0)
        sheet->setChanged(index, true);
}

} // namespace

MultiPageWidgetPlugin::MultiPageWidgetPlugin(QObject *parent)
    : WidgetPlugin(multiPageDescription(), parent)
{
}

MultiPageWidgetPlugin::~MultiPageWidgetPlugin() = default;

bool MultiPageWidgetPlugin::isContainer() const
{
    return true;
}

QWidget *MultiPageWidgetPlugin::createWidget(QWidget *parent)
{
    auto *widget = static_cast<MultiPageWidget *>(WidgetPlugin::createWidget(parent));
    connect(widget, &MultiPageWidget::currentIndexChanged, widget, [widget] { pageChanged(widget); });
    connect(widget, &MultiPageWidget::pageTitleChanged, widget, [widget] { pageTitleChanged(widget); });
    return widget;
}

void MultiPageWidgetPlugin::initialize(QDesignerFormEditorInterface *core)
{
    if (isInitialized())
        return;
    if (QExtensionManager *manager = core ? core->extensionManager() : nullptr)
        manager->registerExtensions(new MultiPageExtensionFactory(manager), Q_TYPEID(QDesignerContainerExtension));
    WidgetPlugin::initialize(core);
}
