// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "widgetplugin.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <memory>

// A const at namespace scope is private to its file by default; the extern declaration in
// widgetplugin.h is what lets ravlinwidgets.cpp link to it.
const char WidgetGroup[] = "Ravlin Widgets";

namespace {

const int iconSize = 64;

} // namespace

WidgetPlugin::WidgetPlugin(const WidgetDescription &description, QObject *parent)
    : QObject(parent)
    , m_description(description)
    , m_initialized(false)
{
}

WidgetPlugin::~WidgetPlugin() = default;

QString WidgetPlugin::name() const
{
    return m_description.className;
}

QString WidgetPlugin::group() const
{
    return m_description.group;
}

QString WidgetPlugin::toolTip() const
{
    return m_description.toolTip;
}

QString WidgetPlugin::whatsThis() const
{
    return m_description.whatsThis;
}

QString WidgetPlugin::includeFile() const
{
    return m_description.includeFile;
}

// Builds the icon on the first call and keeps it in the mutable m_icon, so later calls create no
// further widget or pixmap.
QIcon WidgetPlugin::icon() const
{
    if (m_icon.isNull() && m_description.paintIcon) {
        QPixmap picture(iconSize, iconSize);
        // A new QPixmap starts with undefined contents, so it is cleared before paintIcon draws on
        // it.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        m_description.paintIcon(&painter, iconSize);
        // Painting has to finish before the pixmap is copied into the icon while the painter is
        // still in scope.
        painter.end();
        m_icon = QIcon(picture);
    }
    if (m_icon.isNull()) {
        const std::unique_ptr<QWidget> widget(m_description.create(nullptr));
        // A widget without a size of its own is drawn at the icon's size.
        const QSize hint = widget->sizeHint();
        // A plain QWidget without a layout hints (-1, -1), which counts as empty and becomes 64 by
        // 64.
        widget->resize(hint.isEmpty() ? QSize(iconSize, iconSize) : hint);
        const QPixmap picture = widget->grab();
        // The longer side becomes 64 and the shape is kept: a 200 by 100 picture shrinks to 64 by
        // 32.
        m_icon = QIcon(picture.scaled(iconSize, iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    return m_icon;
}

bool WidgetPlugin::isContainer() const
{
    return false;
}

QWidget *WidgetPlugin::createWidget(QWidget *parent)
{
    return m_description.create(parent);
}

bool WidgetPlugin::isInitialized() const
{
    return m_initialized;
}

// Needs nothing from the form editor and only sets the flag that isInitialized() reports.
void WidgetPlugin::initialize(QDesignerFormEditorInterface *)
{
    m_initialized = true;
}

// Places children inside the widget element and customWidgetExtras inside the customwidget entry.
// All strings go in unescaped, so those two must be well-formed XML and the names must hold no
// markup characters.
QString WidgetPlugin::domXml() const
{
    const WidgetDescription &d = m_description;
    return QStringLiteral("<ui language=\"c++\">\n <widget class=\"") + d.className + QStringLiteral("\" name=\"")
        + d.objectName + QStringLiteral("\">\n") + d.children
        + QStringLiteral(" </widget>\n <customwidgets>\n  <customwidget>\n   <class>") + d.className
        + QStringLiteral("</class>\n   <header location=\"global\">") + d.includeFile + QStringLiteral("</header>\n")
        + d.customWidgetExtras + QStringLiteral("  </customwidget>\n </customwidgets>\n</ui>\n");
}
