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
#include <QtGui/QPainter>

namespace {

// A page selector above two stacked pages, the front one with lines of text.
void paintMultiPageIcon(QPainter *painter, int side)
{
    // The picture is laid out on a grid of 16 by 16 units, so it scales with the side: 32 gives a
    // unit of 2, and 24 gives 1.5 because the division is not an integer one.
    const qreal unit = side / 16.0;
    const QColor ink(0x40, 0x48, 0x50);
    const QColor paper(0xfa, 0xfa, 0xfa);
    const QColor back(0xd8, 0xdc, 0xe0);
    painter->setPen(QPen(ink, unit * 0.6));

    // The page behind, then the page in front.
    painter->setBrush(back);
    // Drawn first, so that the front page covers all but its top and right edges.
    painter->drawRect(QRectF(unit * 3, unit * 6, unit * 12, unit * 9));
    painter->setBrush(paper);
    painter->drawRect(QRectF(unit * 1, unit * 7.5, unit * 12, unit * 8));
    // The lines lie at 10, 12 and 14 units. The last one ends at 8 instead of 11, like the short
    // last line of a paragraph.
    for (int line = 0; line < 3; ++line) {
        const qreal y = unit * (10 + 2 * line);
        painter->drawLine(QPointF(unit * 3, y), QPointF(unit * (line == 2 ? 8 : 11), y));
    }

    // The selector: a field with a drop-down arrow.
    painter->setBrush(paper);
    painter->drawRoundedRect(QRectF(unit * 1, unit * 1, unit * 14, unit * 4), unit, unit);
    painter->setBrush(QColor(0x30, 0x8c, 0xc6));
    // The arrow is filled without an outline; the ink pen is set again afterwards for the line in
    // the field.
    painter->setPen(Qt::NoPen);
    const QPointF arrow[]
        = { QPointF(unit * 11, unit * 2.4), QPointF(unit * 14, unit * 2.4), QPointF(unit * 12.5, unit * 3.8) };
    painter->drawPolygon(arrow, 3);
    painter->setPen(QPen(ink, unit * 0.6));
    painter->drawLine(QPointF(unit * 2.5, unit * 3), QPointF(unit * 8, unit * 3));
}

WidgetDescription multiPageDescription()
{
    WidgetDescription d;
    d.className = QStringLiteral("MultiPageWidget");
    d.objectName = QStringLiteral("multiPageWidget");
    d.group = QLatin1String(WidgetGroup);
    d.toolTip = QStringLiteral("Pages chosen through a combo box");
    d.whatsThis
        = QStringLiteral("A container that shows one of its pages at a time, chosen through a combo box of page titles "
                         "above the pages. Add and remove pages from the context menu; the pageTitle property renames "
                         "the current page.");
    d.includeFile = QStringLiteral("qt_ravlin_gui/multipagewidget.h");
    // createWidget() casts the new widget to MultiPageWidget without a check, so this has to
    // create that class or one derived from it.
    d.create = [](QWidget *parent) { return new MultiPageWidget(parent); };
    d.children = QStringLiteral("  <widget class=\"QWidget\" name=\"page\"/>\n");
    // The addpagemethod entry names the method that code generated from a form calls for each
    // page.
    d.customWidgetExtras = QStringLiteral("   <addpagemethod>addPage</addpagemethod>\n   <container>1</container>\n");
    // A new container is empty: a picture of it would be blank.
    d.paintIcon = paintMultiPageIcon;
    return d;
}

// The property editor shows the properties of the current page.
void pageChanged(MultiPageWidget *widget)
{
    // No form window is found for a widget outside a form, and then there is no selection to
    // refresh.
    if (QDesignerFormWindowInterface *form = QDesignerFormWindowInterface::findFormWindow(widget))
        form->emitSelectionChanged();
}

// The title lives in the page's window title; marking that property changed
// makes Designer save it with the page.
void pageTitleChanged(MultiPageWidget *widget)
{
    QWidget *page = widget->widget(widget->currentIndex());
    QDesignerFormWindowInterface *form = QDesignerFormWindowInterface::findFormWindow(widget);
    // Without a current page, a form or an extension manager there is no property sheet to mark.
    if (!page || !form || !form->core()->extensionManager())
        return;
    auto *sheet = qt_extension<QDesignerPropertySheetExtension *>(form->core()->extensionManager(), page);
    // A missing sheet and an unknown property both end up as -1, so one test below covers them.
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

// The base class makes the widget; this adds the links that keep Designer in step with the current
// page and its title.
QWidget *MultiPageWidgetPlugin::createWidget(QWidget *parent)
{
    auto *widget = static_cast<MultiPageWidget *>(WidgetPlugin::createWidget(parent));
    // The widget is also the context object, so Qt drops both connections when it is destroyed and
    // the captured pointer is not used after that.
    connect(widget, &MultiPageWidget::currentIndexChanged, widget, [widget] { pageChanged(widget); });
    connect(widget, &MultiPageWidget::pageTitleChanged, widget, [widget] { pageTitleChanged(widget); });
    return widget;
}

void MultiPageWidgetPlugin::initialize(QDesignerFormEditorInterface *core)
{
    // A second call would register another factory for the same interface.
    if (isInitialized())
        return;
    // Without a core or a manager only the registration is skipped; the base class is still
    // initialized. The factory gets the manager as its parent, which deletes it.
    if (QExtensionManager *manager = core ? core->extensionManager() : nullptr)
        manager->registerExtensions(new MultiPageExtensionFactory(manager), Q_TYPEID(QDesignerContainerExtension));
    WidgetPlugin::initialize(core);
}
