// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// The window's shared parts through real events: one current colour for both
// colour pages, the pages container at work, Copy colour, the dark palette
// and a tool bar that holds still.
#include "colormodel.h"
#include "colorswatch.h"
#include "gallerypalette.h"
#include "gallerytesting.h"
#include "gallerytranslations.h"
#include "pagespage.h"
#include "pickerpage.h"
#include "swatcheditorpage.h"
#include "testmain.h"
#include "trianglepage.h"

#include <qt_ravlin_gui/multipagewidget.h>
#include <qt_ravlin_gui/qcolorluminancepicker.h>
#include <qt_ravlin_gui/qcolorpicker.h>
#include <qt_ravlin_gui/qt_ravlin_gui_version.h>
#include <qt_ravlin_gui/qtcolortriangle.h>

#include <QtGui/QClipboard>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolBar>

// Drives a whole gallery window with simulated key presses, clicks and action triggers, then reads
// back labels, painted pixels, the clipboard and the Undo action. Every test works on the window
// that init() opens and cleanup() closes, so a test can count on the starting colour and the
// starting pages. Undo checks compare the action's text and enabled state as one string such as
// "Undo [off]", and that string depends on which page is in front. Tests therefore switch pages
// before they press the undo keys.
class tst_GalleryFeatures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void oneColourForBothColourPages();
    void pagesContainerEditsAreUndoSteps();
    void copyColourPutsTheNameOnTheClipboard();
    void darkSwitchReachesEveryPage();
    void toolBarKeepsItsWidth();
    void aboutNamesBothVersions();
    void selectedSwatchKeepsItsColour();

private:
    void typeColour(const QColor &color);

    // Set again by init() before each test and handed to closeGallery() after it, so pointers to
    // its pages or widgets must not be kept from one test to the next.
    GalleryWindow *m_window = nullptr;
};

// Runs once, before the first init(), so the translation is in place by the time a window is
// built. The summary "2 pages: …" checked further down is one of those plural forms.
void tst_GalleryFeatures::initTestCase()
{
    // As the gallery's main() does, here in English: the English plural
    // forms come from a translation file.
    installGalleryTranslations(QLocale(QLocale::English));
}

void tst_GalleryFeatures::init()
{
    m_window = openGallery();
    // A failure here keeps the test function from running, so the tests use m_window without
    // checking it again.
    QVERIFY(m_window);
}

void tst_GalleryFeatures::cleanup()
{
    closeGallery(m_window);
    // The dark switch changes the palette of the whole application, which outlives the window. Qt
    // Test calls cleanup() after a failed test too, so a test that stops while dark does not
    // colour the next one.
    QApplication::setPalette(lightPalette());
}

// Enters the colour as a user would: empty the field, type the name as "#rrggbb", commit with
// Return. The field belongs to the triangle page, so the step lands there, and the tests call this
// before they switch to another page.
void tst_GalleryFeatures::typeColour(const QColor &color)
{
    QLineEdit *field = m_window->trianglePage()->colorField();
    field->clear();
    QTest::keyClicks(field, color.name());
    QTest::keyClick(field, Qt::Key_Return);
}

void tst_GalleryFeatures::oneColourForBothColourPages()
{
    TrianglePage *triangle = m_window->trianglePage();
    PickerPage *pickers = m_window->pickerPage();
    // The pages agree before any edit, so the later comparisons start from a shared colour.
    QCOMPARE(pickers->nameLabel()->text(), triangle->nameLabel()->text());

    // Made on the triangle page: shown on both, a step of the triangle page only.
    const QColor typed(0x2a, 0x7f, 0xd4);
    typeColour(typed);
    QCOMPARE(m_window->colorModel()->color(), typed);
    QCOMPARE(pickers->nameLabel()->text(), typed.name());
    // Reads a painted pixel, which catches a swatch that was not repainted although the label
    // beside it has the new name.
    QCOMPARE(centrePixel(pickers->swatch()), typed);
    QCOMPARE(state(m_window->undoAction()), QStringLiteral("Undo colour #2a7fd4 [on]"));

    m_window->pages()->setCurrentIndex(PickerPageIndex);
    // The Undo action follows the page in front: the step made on the triangle page is not on
    // offer here.
    QCOMPARE(state(m_window->undoAction()), QStringLiteral("Undo [off]"));

    // Made on the picker page: the triangle page follows.
    QTest::mouseClick(pickers->scale(), Qt::LeftButton, Qt::NoModifier, QPoint(pickers->scale()->width() / 3, 30));
    // The colour under the click depends on the width of the scale, so it is read back instead of
    // being written down as a constant.
    const QColor picked = pickers->color();
    // Without a real change the comparisons below would also hold for a click that did nothing.
    QVERIFY(picked.rgb() != typed.rgb());
    // rgb() compares the 8-bit channels. QColor's == also compares the colour model and the 16-bit
    // components, which can differ for the same visible colour.
    QCOMPARE(triangle->color().rgb(), picked.rgb());
    QCOMPARE(triangle->nameLabel()->text(), picked.name());
    QCOMPARE(state(m_window->undoAction()), QStringLiteral("Undo colour %1 [on]").arg(picked.name()));

    // Its undo goes back to the colour the triangle page made, on both pages.
    press(pickers->scale(), UndoKeys);
    QCOMPARE(pickers->color().rgb(), typed.rgb());
    QCOMPARE(triangle->color(), typed);
    QCOMPARE(state(m_window->undoAction()), QStringLiteral("Undo [off]"));

    // The triangle page's step starts from the colour it showed, whoever set it.
    m_window->pages()->setCurrentIndex(TrianglePageIndex);
    press(triangle->triangle(), UndoKeys);
    // The chain is #2f8f5f at the start, #2a7fd4 typed, then a picked colour. The picker's undo
    // returned to #2a7fd4, and this second undo, on the triangle page, returns to #2f8f5f.
    QCOMPARE(pickers->nameLabel()->text(), QStringLiteral("#2f8f5f"));
    QCOMPARE(triangle->color(), QColor(0x2f, 0x8f, 0x5f));
}

void tst_GalleryFeatures::pagesContainerEditsAreUndoSteps()
{
    m_window->pages()->setCurrentIndex(PagesPageIndex);
    PagesPage *page = m_window->pagesPage();
    MultiPageWidget *container = page->container();
    const QStringList start { QStringLiteral("Notes"), QStringLiteral("Sketches") };
    QCOMPARE(page->titles(), start);
    QCOMPARE(page->summary()->text(), QStringLiteral("2 pages: \u201cNotes\u201d, \u201cSketches\u201d"));

    QTest::keyClicks(page->titleField(), QStringLiteral("Plans"));
    QTest::mouseClick(page->button(QStringLiteral("add")), Qt::LeftButton);
    QCOMPARE(page->titles(), start + QStringList { QStringLiteral("Plans") });
    // A page is added at the end and comes to the front: index 2 of three.
    QCOMPARE(container->currentIndex(), 2);
    QCOMPARE(state(m_window->undoAction()), QStringLiteral("Undo add page %1 [on]").arg(quoted("Plans")));

    // An empty title: the container numbers the page itself.
    page->titleField()->clear();
    QTest::mouseClick(page->button(QStringLiteral("insert")), Qt::LeftButton);
    const QStringList inserted
        = { QStringLiteral("Notes"), QStringLiteral("Sketches"), QStringLiteral("Page 4"), QStringLiteral("Plans") };
    // Insert puts the new page before the current one, here "Plans". The title says 4 although the
    // page stands third, as the container now holds four pages.
    QCOMPARE(page->titles(), inserted);
    QCOMPARE(container->pageTitle(), QStringLiteral("Page 4"));

    QTest::keyClicks(page->titleField(), QStringLiteral("Ideas"));
    QTest::mouseClick(page->button(QStringLiteral("rename")), Qt::LeftButton);
    QCOMPARE(container->pageTitle(), QStringLiteral("Ideas"));
    // The container's own combo box must show the new title as well, not just its pageTitle().
    QCOMPARE(container->findChild<QComboBox *>()->currentText(), QStringLiteral("Ideas"));

    container->setCurrentIndex(0);
    QTest::mouseClick(page->button(QStringLiteral("remove")), Qt::LeftButton);
    const QStringList last = { QStringLiteral("Sketches"), QStringLiteral("Ideas"), QStringLiteral("Plans") };
    QCOMPARE(page->titles(), last);
    QCOMPARE(page->summary()->text(), QStringLiteral("3 pages: \u201cSketches\u201d, \u201cIdeas\u201d, \u201cPlans\u201d"));
    // Add, insert, rename and remove make four steps; choosing page 0 in between leaves none.
    QCOMPARE(COMUndoManager::manager()->undoList().size(), 4);

    // Every step back, then every step again.
    const QStringList renamed = QStringList(inserted).replaceInStrings(QStringLiteral("Page 4"), QStringLiteral("Ideas"));
    // A line edit with the focus takes the undo keys for its own text, so they go to a button
    // instead.
    QWidget *focus = page->button(QStringLiteral("add"));
    press(focus, UndoKeys);
    QCOMPARE(page->titles(), renamed);
    // Undoing the removal puts "Notes" back at index 0 and in front.
    QCOMPARE(container->currentIndex(), 0);
    press(focus, UndoKeys);
    QCOMPARE(page->titles(), inserted);
    press(focus, UndoKeys);
    QCOMPARE(page->titles(), start + QStringList { QStringLiteral("Plans") });
    press(focus, UndoKeys);
    QCOMPARE(page->titles(), start);
    QCOMPARE(state(m_window->undoAction()), QStringLiteral("Undo [off]"));
    for (int i = 0; i < 4; ++i)
        press(focus, RedoKeys);
    QCOMPARE(page->titles(), last);
    QCOMPARE(container->count(), 3);
}

void tst_GalleryFeatures::copyColourPutsTheNameOnTheClipboard()
{
    // Emptied first, so text left from earlier cannot pass for the copied name.
    QGuiApplication::clipboard()->clear();
    typeColour(QColor(0xc0, 0x5a, 0x8a));
    press(m_window->trianglePage()->triangle(), QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#c05a8a"));

    // From the other colour page it is the same colour.
    m_window->pages()->setCurrentIndex(PickerPageIndex);
    // Both copies give the same text; without this the second check would pass on what the first
    // copy left behind.
    QGuiApplication::clipboard()->clear();
    press(m_window->pickerPage()->scale(), QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#c05a8a"));
}

void tst_GalleryFeatures::darkSwitchReachesEveryPage()
{
    const QColor dark = darkPalette().color(QPalette::Window);
    // Makes sure the window starts out light, or the loop below would prove nothing.
    QVERIFY(m_window->palette().color(QPalette::Window) != dark);
    // Qt 6 hands an application palette on from the event loop.
    m_window->darkAction()->trigger();
    for (int i = 0; i < m_window->pages()->count(); ++i) {
        // Only the page in front is painted into the grab, so each one is brought forward before
        // its pixel is read.
        m_window->pages()->setCurrentIndex(i);
        QWidget *page = m_window->pages()->widget(i);
        QTRY_COMPARE(page->palette().color(QPalette::Window), dark);
        const QImage shot = m_window->grab().toImage();
        // A point near the page's bottom left corner, given in the window's coordinates because
        // the picture shows the whole window.
        const QPoint corner = page->mapTo(m_window, QPoint(1, page->height() - 2));
        QCOMPARE(shot.pixelColor(corner), dark);
    }
    m_window->darkAction()->trigger();
    QTRY_VERIFY(m_window->palette().color(QPalette::Window) != dark);
}

void tst_GalleryFeatures::toolBarKeepsItsWidth()
{
    auto *bar = m_window->findChild<QToolBar *>(QStringLiteral("editToolBar"));
    QVERIFY(bar);
    const QSize before = bar->sizeHint();
    typeColour(QColor(0xa7, 0xbc, 0x97));
    // Proves that the action's text did change, without which an unchanged size hint would say
    // nothing.
    QCOMPARE(m_window->undoAction()->text(), QStringLiteral("Undo colour #a7bc97"));
    QCOMPARE(bar->sizeHint(), before);
    // The bar keeps its size, so the full text of the step has to be found in the button's tool
    // tip.
    QCOMPARE(bar->widgetForAction(m_window->undoAction())->toolTip(), QStringLiteral("Undo colour #a7bc97"));

    // The limit's label and its spin box are one item of the bar.
    QSpinBox *limit = m_window->undoLimitBox();
    QCOMPARE(limit->parentWidget()->objectName(), QStringLiteral("undoLimitBox"));
    QVERIFY(limit->parentWidget()->findChild<QLabel *>());
}

void tst_GalleryFeatures::aboutNamesBothVersions()
{
    const QString about = GalleryWindow::aboutText();
    QVERIFY2(about.contains(QStringLiteral("qt_ravlin_gui " QT_RAVLIN_GUI_VERSION_STRING)), qPrintable(about));
    // qVersion() gives the Qt library loaded at run time, which can differ from the one compiled
    // against.
    QVERIFY2(about.contains(QString::fromLatin1(qVersion())), qPrintable(about));
    QVERIFY(!m_window->windowIcon().isNull());
}

void tst_GalleryFeatures::selectedSwatchKeepsItsColour()
{
    m_window->pages()->setCurrentIndex(EditorPageIndex);
    QListWidget *list = m_window->editorPage()->list();
    const QColor brick(0xb5, 0x52, 0x3b);
    list->setCurrentRow(2);
    // Item views ask for the Selected mode for a selected row, and Qt derives a tinted pixmap for
    // it when the icon has none of its own. The centre pixel must still be the plain #b5523b.
    const QImage selected = list->item(2)->icon().pixmap(list->iconSize(), QIcon::Selected).toImage();
    QCOMPARE(selected.pixelColor(selected.width() / 2, selected.height() / 2), brick);
}

QT_RAVLIN_TEST_MAIN(tst_GalleryFeatures)
#include "tst_galleryfeatures.moc"
