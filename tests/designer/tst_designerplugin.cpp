// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "selectortitles.h"
#include "testmain.h"

#include <qt_ravlin_gui/multipagewidget.h>

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPluginLoader>
#include <QtCore/QSet>
#include <QtCore/QXmlStreamReader>
#include <QtDesigner/QDesignerContainerExtension>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QExtensionManager>
#include <QtDesigner/QFormBuilder>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>

#include <memory>

namespace {

// Designer's core with nothing but an extension manager, enough for plugins
// to register their extensions.
class FormEditor : public QDesignerFormEditorInterface
{
    Q_OBJECT

public:
    // The manager is a child of the editor and lives as long as it does.
    FormEditor() { setExtensionManager(new QExtensionManager(this)); }
};

// The page has no parent yet; the caller passes it on to a container or deletes it.
QWidget *titledPage(const char *title)
{
    auto *page = new QWidget;
    page->setWindowTitle(QString::fromLatin1(title));
    return page;
}

} // namespace

// Loads the built plugin library by its path and tests it through Designer's public interfaces,
// without a running Designer. The tests share one loader, and most of them get at a widget's
// description through widgetNamed().
class tst_DesignerPlugin : public QObject
{
    Q_OBJECT

private:
    // instance() gives the same root object on each call while the library is loaded, so the tests
    // work on shared plugin objects and state set by initialize() outlasts a single test.
    QPluginLoader loader { QStringLiteral(QT_RAVLIN_DESIGNER_PLUGIN) };

    // Null if the plugin is no widget collection or has no widget of that name, so callers verify
    // the result before using it. The name is the full class name with its namespace, such as
    // "RVL::QColorPicker".
    QDesignerCustomWidgetInterface *widgetNamed(const QString &name)
    {
        auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(loader.instance());
        if (!collection)
            return nullptr;
        const QList<QDesignerCustomWidgetInterface *> widgets = collection->customWidgets();
        for (QDesignerCustomWidgetInterface *widget : widgets) {
            if (widget->name() == name)
                return widget;
        }
        return nullptr;
    }

private Q_SLOTS:
    // When this check fails, Qt Test skips the remaining tests, and the loader's own message tells
    // why.
    void initTestCase() { QVERIFY2(loader.load(), qPrintable(loader.errorString())); }

    void collectionListsTheFourWidgets()
    {
        auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(loader.instance());
        QVERIFY(collection);
        QStringList names;
        QStringList includes;
        QStringList groups;
        const QList<QDesignerCustomWidgetInterface *> widgets = collection->customWidgets();
        for (QDesignerCustomWidgetInterface *widget : widgets) {
            names.append(widget->name());
            includes.append(widget->includeFile());
            groups.append(widget->group());
        }
        // The lists are compared as a whole, so an extra widget or a changed order fails as well
        // as a missing one.
        QCOMPARE(names,
            QStringList({ QStringLiteral("QtColorTriangle"), QStringLiteral("RVL::QColorPicker"),
                QStringLiteral("RVL::QColorLuminancePicker"), QStringLiteral("MultiPageWidget") }));
        QCOMPARE(includes,
            QStringList({ QStringLiteral("qt_ravlin_gui/qtcolortriangle.h"),
                QStringLiteral("qt_ravlin_gui/qcolorpicker.h"), QStringLiteral("qt_ravlin_gui/qcolorluminancepicker.h"),
                QStringLiteral("qt_ravlin_gui/multipagewidget.h") }));
        // One group of the widget box for the whole library.
        groups.removeDuplicates();
        QCOMPARE(groups, QStringList { QStringLiteral("Ravlin Widgets") });
    }

    // These rows also serve createWidgetMakesEach(). The container column decides both the
    // expected isContainer() and whether the widget box entry has to bring a page along.
    void eachWidgetIsDescribed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("container");
        QTest::addRow("colour triangle") << "QtColorTriangle" << false;
        QTest::addRow("hue/saturation picker") << "RVL::QColorPicker" << false;
        QTest::addRow("luminance picker") << "RVL::QColorLuminancePicker" << false;
        QTest::addRow("multi-page widget") << "MultiPageWidget" << true;
    }

    // Icon, texts, and a widget box entry whose class and header are the
    // widget's own, so that uic writes the right declaration and include.
    void eachWidgetIsDescribed()
    {
        QFETCH(QString, name);
        QFETCH(bool, container);
        QDesignerCustomWidgetInterface *widget = widgetNamed(name);
        QVERIFY(widget);
        QVERIFY(!widget->icon().isNull());
        // A non-null icon does not promise a picture, so one is drawn at the size used below.
        QVERIFY(!widget->icon().pixmap(32, 32).toImage().isNull());
        // A picture, not a blank square: most of it drawn, in several colours.
        const QImage icon = widget->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        // QT_RAVLIN_ICON_DIR=<folder> keeps the icons for a look.
        const QString keep = QString::fromLocal8Bit(qgetenv("QT_RAVLIN_ICON_DIR"));
        // The name is copied because replace() changes the string in place and the checks below
        // still need the original. "RVL::QColorPicker" is saved as RVL_QColorPicker.png, as a
        // colon is not allowed in file names everywhere. A failed save does not fail the test.
        if (!keep.isEmpty())
            icon.save(keep + QLatin1Char('/') + QString(name).replace(QStringLiteral("::"), QStringLiteral("_"))
                + QStringLiteral(".png"));
        // Pixels that are not fully transparent count as drawn. The colours are compared with
        // their alpha, so two shades that differ in opacity alone count as two.
        QSet<QRgb> colors;
        int drawn = 0;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                if (qAlpha(icon.pixel(x, y)) > 0) {
                    ++drawn;
                    colors.insert(icon.pixel(x, y));
                }
            }
        }
        // The limit follows the real size of the image. At 32 by 32 it is 1024 / 3 = 341 in whole
        // numbers, so at least 342 pixels have to be drawn.
        QVERIFY2(drawn > icon.width() * icon.height() / 3, qPrintable(QString::number(drawn)));
        QVERIFY2(colors.size() >= 4, qPrintable(QString::number(colors.size())));
        QVERIFY(!widget->toolTip().isEmpty());
        QVERIFY(!widget->whatsThis().isEmpty());
        QVERIFY(!widget->group().isEmpty());
        QCOMPARE(widget->isContainer(), container);

        QXmlStreamReader xml(widget->domXml());
        QString widgetClass;
        QString customClass;
        QString header;
        QString headerLocation;
        int pages = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("widget")) {
                // The first widget element is the entry itself, and each later one is counted as a
                // page at whatever depth it stands.
                if (widgetClass.isEmpty())
                    widgetClass = xml.attributes().value(QLatin1String("class")).toString();
                else
                    ++pages;
            } else if (xml.name() == QLatin1String("class")) {
                customClass = xml.readElementText();
            } else if (xml.name() == QLatin1String("header")) {
                // The attribute is read first, because readElementText() moves the reader on to
                // the closing tag, where the attributes are no longer available.
                headerLocation = xml.attributes().value(QLatin1String("location")).toString();
                header = xml.readElementText();
            }
        }
        // Malformed XML also makes atEnd() true and ends the loop quietly, so the error has to be
        // asked for here. An element that is missing leaves its string empty and fails one of the
        // comparisons below.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(widgetClass, name);
        QCOMPARE(customClass, name);
        QCOMPARE(header, widget->includeFile());
        // With a global location uic writes the include in angle brackets.
        QCOMPARE(headerLocation, QStringLiteral("global"));
        // A container comes with one page to start from, the other widgets with no inner widgets.
        QCOMPARE(pages, container ? 1 : 0);
    }

    void createWidgetMakesEach_data() { eachWidgetIsDescribed_data(); }

    void createWidgetMakesEach()
    {
        QFETCH(QString, name);
        QDesignerCustomWidgetInterface *plugin = widgetNamed(name);
        QVERIFY(plugin);
        QWidget parent;
        QWidget *widget = plugin->createWidget(&parent);
        QVERIFY(widget);
        // The class name comes from the object's own meta-object, so a plugin that made a base
        // class or another widget would be found out.
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), name);
        // The parent has to be handed on to the new widget, which is then deleted together with it
        // at the end of the test.
        QCOMPARE(widget->parentWidget(), &parent);
    }

    void containerExtensionDrivesThePages()
    {
        QDesignerCustomWidgetInterface *plugin = widgetNamed(QStringLiteral("MultiPageWidget"));
        QVERIFY(plugin);
        FormEditor core;
        plugin->initialize(&core);
        QVERIFY(plugin->isInitialized());
        plugin->initialize(&core); // a second call registers nothing more

        // Made without a parent, so the unique_ptr owns it. It is declared after core and
        // therefore destroyed before it.
        const std::unique_ptr<QWidget> created(plugin->createWidget(nullptr));
        auto *widget = qobject_cast<MultiPageWidget *>(created.get());
        QVERIFY(widget);
        auto *container = qt_extension<QDesignerContainerExtension *>(core.extensionManager(), widget);
        QVERIFY(container);
        QCOMPARE(container->count(), 0);
        // Without pages there is no current one, which is reported as -1.
        QCOMPARE(container->currentIndex(), -1);

        QWidget *first = titledPage("first");
        QWidget *third = titledPage("third");
        QWidget *second = titledPage("second");
        // Two pages are appended and the last one made goes between them: first, third becomes
        // first, second, third. This tells insertWidget() from a plain append.
        container->addWidget(first);
        container->addWidget(third);
        container->insertWidget(1, second);
        QCOMPARE(container->count(), 3);
        QCOMPARE(container->widget(0), first);
        QCOMPARE(container->widget(1), second);
        QCOMPARE(container->widget(2), third);
        QCOMPARE(selectorTitles(widget),
            QStringList({ QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third") }));
        // The first page added became the current one and stayed so while others were put in
        // behind it.
        QCOMPARE(container->currentIndex(), 0);

        // The spy starts after the pages are in, so that it counts only the switch made through
        // the extension.
        QSignalSpy switched(widget, &MultiPageWidget::currentIndexChanged);
        container->setCurrentIndex(2);
        QCOMPARE(container->currentIndex(), 2);
        QCOMPARE(widget->pageTitle(), QStringLiteral("third"));
        QCOMPARE(switched.count(), 1);

        // The removed page lies before the current one. "third" stays current while its index
        // drops from 2 to 1.
        container->remove(1);
        QCOMPARE(container->count(), 2);
        QCOMPARE(container->widget(1), third);
        QCOMPARE(container->currentIndex(), 1);
        QCOMPARE(selectorTitles(widget), QStringList({ QStringLiteral("first"), QStringLiteral("third") }));
        delete second; // a removed page is handed back to the caller

        // Other objects get no container extension from the plugin.
        QWidget plain;
        QVERIFY(!qt_extension<QDesignerContainerExtension *>(core.extensionManager(), &plain));
    }

    // Loading a form at run time goes through the plugin's widgets and adds
    // the pages with their titles.
    void formBuilderLoadsTheFormWithItsPages_data()
    {
        // Both rows expect the same titles, whether or not the form marks them as translatable.
        QTest::addColumn<bool>("translatable");
        QTest::addRow("titles not translatable") << false;
        QTest::addRow("translatable titles") << true;
    }

    void formBuilderLoadsTheFormWithItsPages()
    {
        QFETCH(bool, translatable);
        QFile file(QStringLiteral(QT_RAVLIN_FORM));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray ui = file.readAll();
        // A string counts as translatable unless it carries this attribute, so cutting it out of
        // the text turns every such string into a translatable one without a second form file.
        if (translatable)
            ui.replace(" notr=\"true\"", "");
        // The buffer reads straight from ui and keeps no copy, so the text is edited before this
        // and has to outlive the loading.
        QBuffer buffer(&ui);
        QVERIFY(buffer.open(QIODevice::ReadOnly));

        QFormBuilder builder;
        // The builder takes folders rather than files, so it is given the one that holds the
        // plugin.
        builder.setPluginPath({ QFileInfo(QStringLiteral(QT_RAVLIN_DESIGNER_PLUGIN)).absolutePath() });
        const std::unique_ptr<QWidget> form(builder.load(&buffer));
        // load() returns null on failure, so this comes before any use of the form and shows the
        // builder's message.
        QVERIFY2(form, qPrintable(builder.errorString()));

        auto *pages = form->findChild<MultiPageWidget *>(QStringLiteral("pages"));
        QVERIFY(pages);
        QCOMPARE(pages->count(), 2);
        QCOMPARE(pages->widget(0)->objectName(), QStringLiteral("colourPage"));
        QCOMPARE(pages->widget(1)->objectName(), QStringLiteral("notesPage"));
        QCOMPARE(selectorTitles(pages), QStringList({ QStringLiteral("Colours"), QStringLiteral("Notes") }));
        // The search starts at the first page, so the triangle has to be on that page and not
        // merely somewhere in the form.
        QVERIFY(pages->widget(0)->findChild<QWidget *>(QStringLiteral("colorTriangle")));
    }
};

QT_RAVLIN_TEST_MAIN(tst_DesignerPlugin)

#include "tst_designerplugin.moc"
