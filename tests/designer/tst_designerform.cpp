// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "selectortitles.h"
#include "testmain.h"

#include <qt_ravlin_gui/multipagewidget.h>

#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerContainerExtension>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerMetaDataBaseInterface>
#include <QtDesigner/QExtensionManager>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>

namespace {

// The pages of the first MultiPageWidget of a saved form, as "name: title".
QStringList savedPages(const QString &ui)
{
    // depth counts the open widget elements. containerDepth is -1 until the MultiPageWidget is met
    // and then holds its depth. If the form's top widget is at depth 1 and the container at 2, the
    // pages are at 3 and the widgets on them at 4 or deeper, so comparing with containerDepth + 1
    // picks out the pages alone.
    QStringList pages;
    QXmlStreamReader xml(ui);
    int depth = 0;
    int containerDepth = -1;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("widget")) {
            // The depth is compared before it is lowered, so the closing tag of the container
            // itself, at depth 2 in that example, ends the reading. A second MultiPageWidget after
            // it is not looked at.
            if (depth-- == containerDepth)
                break;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("widget")) {
            ++depth;
            if (containerDepth < 0
                && xml.attributes().value(QLatin1String("class")) == QLatin1String("MultiPageWidget"))
                containerDepth = depth;
            else if (depth == containerDepth + 1)
                pages.append(xml.attributes().value(QLatin1String("name")).toString() + QStringLiteral(": "));
        } else if (depth == containerDepth + 1 && xml.name() == QLatin1String("property")
            && xml.attributes().value(QLatin1String("name")) == QLatin1String("windowTitle")) {
            // The title's text sits in a child element of the property, so the reader steps into
            // that child first. The page's opening tag has already added its "name: " entry, which
            // the title now completes; a page without a title keeps the bare entry.
            xml.readNextStartElement();
            pages.last().append(xml.readElementText());
        }
    }
    return pages;
}

} // namespace

// A form in Designer's own form editor, with the plugin found on the library
// path: its pages are edited, saved and opened again.
class tst_DesignerForm : public QObject
{
    Q_OBJECT

private:
    // Parent, and so owner, of the property editor. As a member it is destroyed before core, which
    // is a child of this object and is deleted later, in the QObject destructor.
    QWidget tools;
    QDesignerFormEditorInterface *core = nullptr;

    // Returns null if the text cannot be loaded as a form. Otherwise the caller owns the form
    // window, which the test keeps in a unique_ptr so that it is gone before core is.
    QDesignerFormWindowInterface *openForm(const QString &ui)
    {
        QDesignerFormWindowInterface *form = core->formWindowManager()->createFormWindow();
        if (!form->setContents(ui)) {
            delete form;
            return nullptr;
        }
        return form;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Has to come before Designer sets up its plugins, since it looks for them in the designer
        // folder below each library path.
        QCoreApplication::addLibraryPath(QStringLiteral(QT_RAVLIN_PLUGIN_ROOT));
        QDesignerComponents::initializeResources();
        core = QDesignerComponents::createFormEditor(this);
        // The integration, as Designer's own, follows the property editor.
        core->setPropertyEditor(QDesignerComponents::createPropertyEditor(core, &tools));
        core->setIntegration(new QDesignerIntegration(core, core));
        QDesignerComponents::initializePlugins(core);
        QVERIFY(core->formWindowManager());
    }

    void savedFormReopensWithItsPages()
    {
        QFile file(QStringLiteral(QT_RAVLIN_FORM));
        QVERIFY(file.open(QIODevice::ReadOnly));
        std::unique_ptr<QDesignerFormWindowInterface> form(openForm(QString::fromUtf8(file.readAll())));
        QVERIFY(form);
        auto *pages = form->mainContainer()->findChild<MultiPageWidget *>(QStringLiteral("pages"));
        QVERIFY(pages);
        QCOMPARE(selectorTitles(pages), QStringList({ QStringLiteral("Colours"), QStringLiteral("Notes") }));

        // Rename the second page through its pageTitle, as the property editor does.
        auto *container = qt_extension<QDesignerContainerExtension *>(core->extensionManager(), pages);
        QVERIFY(container);
        // pageTitle stands for the title of the current page, so the page has to be made current
        // before the property is set. Without this the first page would be renamed.
        container->setCurrentIndex(1);
        form->cursor()->setWidgetProperty(pages, QStringLiteral("pageTitle"), QStringLiteral("Remarks"));
        // The title has to arrive in the page's own windowTitle, because that is the property
        // savedPages() looks for in the saved text.
        QCOMPARE(pages->widget(1)->windowTitle(), QStringLiteral("Remarks"));

        // A new page, made the way Designer adds one, and titled.
        auto *page = new QWidget;
        // The name is saved with the page and is how the page is recognised, both in the saved
        // text and after reopening.
        page->setObjectName(QStringLiteral("extraPage"));
        core->metaDataBase()->add(page);
        container->addWidget(page);
        // The new page was appended behind the two from the file, so its index is 2.
        container->setCurrentIndex(2);
        form->cursor()->setWidgetProperty(pages, QStringLiteral("pageTitle"), QStringLiteral("Extra"));

        const QString saved = form->contents();
        // The saved text is checked before it is loaded again, so that a title lost in saving can
        // be told from one lost in loading.
        QCOMPARE(savedPages(saved),
            QStringList({ QStringLiteral("colourPage: Colours"), QStringLiteral("notesPage: Remarks"),
                QStringLiteral("extraPage: Extra") }));

        std::unique_ptr<QDesignerFormWindowInterface> reopened(openForm(saved));
        QVERIFY(reopened);
        auto *again = reopened->mainContainer()->findChild<MultiPageWidget *>(QStringLiteral("pages"));
        QVERIFY(again);
        QCOMPARE(again->count(), 3);
        QCOMPARE(again->widget(2)->objectName(), QStringLiteral("extraPage"));
        QCOMPARE(selectorTitles(again),
            QStringList({ QStringLiteral("Colours"), QStringLiteral("Remarks"), QStringLiteral("Extra") }));
    }
};

QT_RAVLIN_TEST_MAIN(tst_DesignerForm)

#include "tst_designerform.moc"
