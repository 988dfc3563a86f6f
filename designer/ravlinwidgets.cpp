// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "ravlinwidgets.h"

#include "multipagewidgetplugin.h"
#include "widgetplugin.h"

#include <qt_ravlin_gui/qcolorluminancepicker.h>
#include <qt_ravlin_gui/qcolorpicker.h>
#include <qt_ravlin_gui/qtcolortriangle.h>

namespace {

// The builders here set neither children nor customWidgetExtras, so domXml() adds nothing for
// them. They also leave paintIcon empty, which makes WidgetPlugin::icon() picture a newly created
// widget instead.
WidgetDescription colorTriangle()
{
    WidgetDescription d;
    d.className = QStringLiteral("QtColorTriangle");
    d.objectName = QStringLiteral("colorTriangle");
    d.group = QLatin1String(WidgetGroup);
    d.toolTip = QStringLiteral("A hue ring with a saturation/value triangle");
    d.whatsThis = QStringLiteral(
        "A colour picker: drag on the ring to turn the hue, inside the triangle to choose saturation and "
        "value. The arrow keys step the colour. Reports every change through colorChanged().");
    d.includeFile = QStringLiteral("qt_ravlin_gui/qtcolortriangle.h");
    // Called with Designer's parent for a real widget and with null for the icon picture, so the
    // widget must work without a parent.
    d.create = [](QWidget *parent) { return new QtColorTriangle(parent); };
    return d;
}

WidgetDescription colorPicker()
{
    WidgetDescription d;
    // The namespace belongs to the name: domXml() writes this string both as the class of the
    // dropped widget and as its custom widget entry, and the two have to match.
    d.className = QStringLiteral("RVL::QColorPicker");
    d.objectName = QStringLiteral("colorPicker");
    d.group = QLatin1String(WidgetGroup);
    d.toolTip = QStringLiteral("A field that picks hue and saturation");
    d.whatsThis = QStringLiteral(
        "A fixed-size field of hues (across) and saturations (down). Connect its newCol(int,int) to the "
        "luminance picker's setCol(int,int) to pick a complete colour.");
    d.includeFile = QStringLiteral("qt_ravlin_gui/qcolorpicker.h");
    d.create = [](QWidget *parent) { return new RVL::QColorPicker(parent); };
    return d;
}

WidgetDescription luminancePicker()
{
    WidgetDescription d;
    d.className = QStringLiteral("RVL::QColorLuminancePicker");
    d.objectName = QStringLiteral("luminancePicker");
    d.group = QLatin1String(WidgetGroup);
    d.toolTip = QStringLiteral("A value scale for a hue and saturation");
    d.whatsThis
        = QStringLiteral("A vertical scale of values (brightness) for the hue and saturation given to setCol(int,int); "
                         "newHsv(int,int,int) reports the complete colour picked.");
    d.includeFile = QStringLiteral("qt_ravlin_gui/qcolorluminancepicker.h");
    d.create = [](QWidget *parent) { return new RVL::QColorLuminancePicker(parent); };
    return d;
}

} // namespace

// Each plugin gets the collection as its QObject parent, which deletes it. m_widgets therefore
// holds plain pointers and the defaulted destructor has nothing to free.
RavlinWidgets::RavlinWidgets(QObject *parent)
    : QObject(parent)
{
    m_widgets.append(new WidgetPlugin(colorTriangle(), this));
    m_widgets.append(new WidgetPlugin(colorPicker(), this));
    m_widgets.append(new WidgetPlugin(luminancePicker(), this));
    // Takes no description from here, unlike the three above, because it is a class of its own
    // that also overrides isContainer(), createWidget() and initialize().
    m_widgets.append(new MultiPageWidgetPlugin(this));
}

RavlinWidgets::~RavlinWidgets() = default;

// Hands out a copy of the list, but the pointers in it still belong to this collection and die
// with it.
QList<QDesignerCustomWidgetInterface *> RavlinWidgets::customWidgets() const
{
    return m_widgets;
}
