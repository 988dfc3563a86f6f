// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "colorswatch.h"
#include "gallerytesting.h"
#include "gallerytranslations.h"
#include "gallerywindow.h"
#include "launchmessage.h"
#include "logpage.h"
#include "pagespage.h"
#include "pickerpage.h"
#include "swatcheditorpage.h"
#include "testmain.h"
#include "trianglepage.h"

#include <qt_ravlin_gui/comundomanager.h>
#include <qt_ravlin_gui/multipagewidget.h>
#include <qt_ravlin_gui/qcolorluminancepicker.h>
#include <qt_ravlin_gui/qcolorpicker.h>
#include <qt_ravlin_gui/qtcolortriangle.h>

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

// Drives a gallery window with simulated keys and mouse events, then checks what the pages show,
// down to grabbed pixels, against what the undo manager recorded. Translations are installed once,
// init() opens a window before each test function or data row, and cleanup() closes it. The
// functions ending in _data fill the table whose rows their namesakes fetch. Pages share one
// COMUndoManager, which lists the steps of the page in front, so a test must bring up its page
// before it reads the history or the undo and redo actions. The tests count on starting with an
// empty history and the three swatches Sky, Moss and Brick.
class tst_GalleryWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void everyPageRendersSomething_data();
    void everyPageRendersSomething();
    void trianglePageShowsTypedColour_data();
    void trianglePageShowsTypedColour();
    void typedNonColourIsRefused();
    void typedTextGoesWhenTheColourChangesElsewhere();
    void dragOnTheRingIsOneStep();
    void pickerPageShowsPickedColour_data();
    void pickerPageShowsPickedColour();
    void undoRoundTripThroughTheActions();
    void swatchEditsAreUndoSteps();
    void failedUndoShowsBothFailurePaths();
    void undoLimitBoxTrimsTheHistory();
    void logKeepsMessagesAndClearingIsUndoable();
    void pagesPageWithoutPagesOffersOnlyAdding();

private:
    // Set by init() and handed to closeGallery() by cleanup(), so it is good for one test function
    // or one data row only. Page and widget pointers taken from it must not be kept beyond that.
    GalleryWindow *m_window = nullptr;
};

// Runs once, before the first init(), so the translations are in place when the windows are built.
// The summary text "1 page: " checked at the end depends on them.
void tst_GalleryWindow::initTestCase()
{
    // As the gallery's main() does, here in English: the English plural
    // forms come from a translation file.
    installGalleryTranslations(QLocale(QLocale::English));
}

void tst_GalleryWindow::init()
{
    m_window = openGallery();
    // A failure in init() makes Qt Test skip the test function, so none of them has to check the
    // pointer again.
    QVERIFY(m_window);
}

void tst_GalleryWindow::cleanup()
{
    // Runs after a failed test too: a failing QCOMPARE or QVERIFY merely returns from the test
    // function, so closing the window there would be skipped.
    closeGallery(m_window);
}

void tst_GalleryWindow::everyPageRendersSomething_data()
{
    // The column types must match those in QFETCH exactly, hence the int() around each index. The
    // name ties an index to the page expected there, so pages swapped by mistake fail on the name.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addRow("triangle") << int(TrianglePageIndex) << QStringLiteral("triangle");
    QTest::addRow("pickers") << int(PickerPageIndex) << QStringLiteral("pickers");
    QTest::addRow("editor") << int(EditorPageIndex) << QStringLiteral("editor");
    QTest::addRow("pages") << int(PagesPageIndex) << QStringLiteral("pages");
    QTest::addRow("log") << int(LogPageIndex) << QStringLiteral("log");
}

void tst_GalleryWindow::everyPageRendersSomething()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    m_window->pages()->setCurrentIndex(index);
    QWidget *page = m_window->pages()->widget(index);
    QCOMPARE(page->objectName(), name);
    QVERIFY(page->isVisible());
    // The size check comes before the pixels are counted, since a page squeezed to almost nothing
    // could not show its contents.
    QVERIFY(page->width() > 200 && page->height() > 200);

    const QImage image = page->grab().toImage();
    QSet<QRgb> colors;
    // Takes every second pixel both ways, a quarter of the image, which is enough for counting
    // colours. The bounds come from the image and not the page, because a grab is in device pixels
    // and can be larger than the widget.
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            colors.insert(image.pixel(x, y));
    }
    // A page that paints only its background gives one colour; text edges, frames and swatches
    // bring the count up.
    QVERIFY2(colors.size() >= 16, qPrintable(QStringLiteral("%1 colours").arg(colors.size())));
}

void tst_GalleryWindow::trianglePageShowsTypedColour_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QColor>("expected");
    // None of them is a pure hue: the ring's inner edge, where it blends into
    // the triangle, could hold them, so only the disc inside it is searched.
    QTest::addRow("hex") << QStringLiteral("#2a7fd4") << QColor(0x2a, 0x7f, 0xd4);
    QTest::addRow("name") << QStringLiteral("teal") << QColor(0x00, 0x80, 0x80);
    // The blanks have to be dropped before the text is read as a colour. The label and the undo
    // step then show #c05a8a without them.
    QTest::addRow("blanks around") << QStringLiteral("  #c05a8a ") << QColor(0xc0, 0x5a, 0x8a);
}

void tst_GalleryWindow::trianglePageShowsTypedColour()
{
    QFETCH(QString, typed);
    QFETCH(QColor, expected);
    TrianglePage *page = m_window->trianglePage();
    // The colour must be absent at first, or finding it after the typing would prove nothing.
    QVERIFY(!containsColor(insideRing(page->triangle()), expected, 8));

    QTest::keyClicks(page->colorField(), typed);
    QTest::keyClick(page->colorField(), Qt::Key_Return);

    QCOMPARE(page->color(), expected);
    // The label gives the hex form whatever was typed: for "teal" it reads #008080.
    QCOMPARE(page->nameLabel()->text(), expected.name());
    QCOMPARE(centrePixel(page->swatch()), expected);
    QVERIFY(containsColor(insideRing(page->triangle()), expected, 8));
    // Compares the whole list, so this also shows that typing and Return made a single step and
    // not one for each key.
    QCOMPARE(COMUndoManager::manager()->undoList(), QStringList { QStringLiteral("colour ") + expected.name() });
}

void tst_GalleryWindow::typedNonColourIsRefused()
{
    TrianglePage *page = m_window->trianglePage();
    const QColor before = page->color();
    // Five hex digits fit none of the lengths QColor reads, such as three, six or eight, so the
    // text looks like a colour but is none.
    QTest::keyClicks(page->colorField(), QStringLiteral("#12345"));
    QTest::keyClick(page->colorField(), Qt::Key_Return);

    QCOMPARE(page->color(), before);
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("colorHint"))->text(),
        quoted("#12345") + QStringLiteral(" is not a colour."));
    // A refused entry must leave no step behind, or the user would undo something that never
    // happened.
    QVERIFY(!m_window->undoAction()->isEnabled());
}

void tst_GalleryWindow::typedTextGoesWhenTheColourChangesElsewhere()
{
    TrianglePage *page = m_window->trianglePage();
    QTest::keyClicks(page->colorField(), QStringLiteral("teal"));
    QTest::keyClick(page->colorField(), Qt::Key_Return);
    QCOMPARE(page->colorField()->text(), QStringLiteral("teal"));
    // The typed name stays while it names the colour shown.
    m_window->pages()->setCurrentIndex(PickerPageIndex);
    m_window->pages()->setCurrentIndex(TrianglePageIndex);
    QCOMPARE(page->colorField()->text(), QStringLiteral("teal"));

    // Whether the x joins "teal" or replaces it, the result names no colour, so the hint comes up.
    QTest::keyClicks(page->colorField(), QStringLiteral("x"));
    QTest::keyClick(page->colorField(), Qt::Key_Return);
    auto *hint = page->findChild<QLabel *>(QStringLiteral("colorHint"));
    // The hint has to be up at this point, or the check at the end that it has gone would pass
    // without anything being hidden.
    QVERIFY(hint->isVisible());
    page->triangle()->setFocus();
    // Changes the colour from the triangle and not from the field. The field's text no longer
    // names the colour shown, so both it and the hint have to go.
    QTest::keyClick(page->triangle(), Qt::Key_Up);
    QVERIFY(page->color() != QColor(0x00, 0x80, 0x80));
    QCOMPARE(page->colorField()->text(), QString());
    QVERIFY(!hint->isVisible());
}

void tst_GalleryWindow::dragOnTheRingIsOneStep()
{
    TrianglePage *page = m_window->trianglePage();
    QtColorTriangle *triangle = page->triangle();
    const QColor before = page->color();
    // Made before the press, as a spy counts only the signals sent after it was created.
    QSignalSpy changes(triangle, &QtColorTriangle::colorChanged);
    const QPoint centre = triangle->rect().center();
    // Just inside the outer edge, where the ring is. A triangle widget of 300 by 400 gives 300 / 2
    // * 0.93 = 139.5, cut to 139.
    const int radius = int(qMin(triangle->width(), triangle->height()) / 2 * 0.93);

    // Around the ring from the right to the bottom to the left.
    QTest::mousePress(triangle, Qt::LeftButton, Qt::NoModifier, centre + QPoint(radius, 0));
    moveWithLeftButton(triangle, centre + QPoint(0, radius));
    moveWithLeftButton(triangle, centre + QPoint(-radius, 0));
    // Releases where the last move ended, so the release closes the drag without moving the colour
    // any further.
    QTest::mouseRelease(triangle, Qt::LeftButton, Qt::NoModifier, centre + QPoint(-radius, 0));

    // The press and both moves changed the colour; the step came at the release.
    QVERIFY2(changes.count() >= 3, qPrintable(QString::number(changes.count())));
    QVERIFY(page->color() != before);
    QCOMPARE(page->nameLabel()->text(), page->color().name());
    QCOMPARE(COMUndoManager::manager()->undoList(), QStringList { QStringLiteral("colour ") + page->color().name() });

    // One undo goes back to the colour from before the press, not to one passed on the way round.
    press(triangle, UndoKeys);
    QCOMPARE(page->color(), before);
}

void tst_GalleryWindow::pickerPageShowsPickedColour_data()
{
    // Both columns are positions in widget pixels. The expected colour is not in the table: the
    // test takes it from the last pick signalled.
    QTest::addColumn<QPoint>("fieldPoint");
    QTest::addColumn<int>("scaleY");
    QTest::addRow("upper left, bright") << QPoint(30, 20) << 20;
    QTest::addRow("middle, dim") << QPoint(110, 100) << 150;
    QTest::addRow("lower right, middle") << QPoint(200, 180) << 90;
}

void tst_GalleryWindow::pickerPageShowsPickedColour()
{
    QFETCH(QPoint, fieldPoint);
    QFETCH(int, scaleY);
    m_window->pages()->setCurrentIndex(PickerPageIndex);
    PickerPage *page = m_window->pickerPage();
    // Listens to the scale alone; picks made in the field are counted here because they reach the
    // scale and are sent on from there.
    QSignalSpy picks(page->scale(), &RVL::QColorLuminancePicker::newHsv);

    // A short drag in the field, then a click on the scale.
    QTest::mousePress(page->field(), Qt::LeftButton, Qt::NoModifier, fieldPoint - QPoint(8, 6));
    moveWithLeftButton(page->field(), fieldPoint - QPoint(4, 3));
    moveWithLeftButton(page->field(), fieldPoint);
    QTest::mouseRelease(page->field(), Qt::LeftButton, Qt::NoModifier, fieldPoint);
    QTest::mouseClick(page->scale(), Qt::LeftButton, Qt::NoModifier, QPoint(page->scale()->width() / 3, scaleY));
    // One pick each for the press, the two moves and the click on the scale. The last one carries
    // hue, saturation and value, in that order.
    QVERIFY(picks.count() >= 4);
    const QList<QVariant> last = picks.last();
    const QColor expected = QColor::fromHsv(last.at(0).toInt(), last.at(1).toInt(), last.at(2).toInt());

    QCOMPARE(page->color(), expected);
    QCOMPARE(page->nameLabel()->text(), expected.name());
    // Compared as rgb() because QColor's equality also looks at the colour model: expected is HSV
    // and the grabbed pixel is RGB, so equal colours would still differ.
    QCOMPARE(centrePixel(page->swatch()).rgb(), expected.rgb());
    // The scale shows every value of the picked hue and saturation.
    QVERIFY(containsColor(page->scale()->grab().toImage(), expected.toRgb(), 8));
    // One step per drag or click, however many picks came before the release.
    QCOMPARE(COMUndoManager::manager()->undoList().size(), 2);
    QCOMPARE(state(m_window->undoAction()), QStringLiteral("Undo colour %1 [on]").arg(expected.name()));
}

void tst_GalleryWindow::undoRoundTripThroughTheActions()
{
    COMUndoManager *manager = COMUndoManager::manager();
    QAction *undo = m_window->undoAction();
    QAction *redo = m_window->redoAction();
    QVERIFY(!undo->icon().isNull());
    QVERIFY(!redo->icon().isNull());
    QCOMPARE(undo->shortcut(), UndoKeys);
    QCOMPARE(redo->shortcut(), RedoKeys);

    // Created before the first step, so that the count at the end covers the whole round trip.
    QSignalSpy busy(manager, &COMUndoManager::signalUndoRedoStackBusy);

    TrianglePage *colours = m_window->trianglePage();
    SwatchEditorPage *editor = m_window->editorPage();
    const QColor start = colours->color();
    const QColor typed(0x2a, 0x7f, 0xd4);
    QCOMPARE(state(undo), QStringLiteral("Undo [off]"));

    // A colour on the first page.
    QTest::keyClicks(colours->colorField(), typed.name());
    QTest::keyClick(colours->colorField(), Qt::Key_Return);
    QCOMPARE(state(undo), QStringLiteral("Undo colour #2a7fd4 [on]"));
    QCOMPARE(state(redo), QStringLiteral("Redo [off]"));

    // The editor, chosen through the page box, has a history of its own.
    auto *chooser = m_window->pages()->findChild<QComboBox *>();
    QVERIFY(chooser);
    chooser->setFocus();
    // Goes from the triangle page past the pickers to the editor, one page for each key. A new
    // page put between them would change the number of keys needed.
    QTest::keyClick(chooser, Qt::Key_Down);
    QTest::keyClick(chooser, Qt::Key_Down);
    QCOMPARE(m_window->pages()->currentIndex(), int(EditorPageIndex));
    QCOMPARE(state(undo), QStringLiteral("Undo [off]"));
    QTest::mouseClick(editor->button(QStringLiteral("add")), Qt::LeftButton);
    QCOMPARE(editor->count(), 4);
    QCOMPARE(state(undo), QStringLiteral("Undo add %1 [on]").arg(quoted("Swatch 1")));

    // First undo, by key.
    press(editor->list(), UndoKeys);
    QCOMPARE(editor->count(), 3);
    QCOMPARE(state(undo), QStringLiteral("Undo [off]"));
    QCOMPARE(state(redo), QStringLiteral("Redo add %1 [on]").arg(quoted("Swatch 1")));

    // Back on the colour page its step is still there: second undo.
    chooser->setFocus();
    QTest::keyClick(chooser, Qt::Key_Up);
    QTest::keyClick(chooser, Qt::Key_Up);
    QCOMPARE(m_window->pages()->currentIndex(), int(TrianglePageIndex));
    QCOMPARE(state(undo), QStringLiteral("Undo colour #2a7fd4 [on]"));
    // The undone "add" waits for redo on the editor page and must not be offered here.
    QCOMPARE(state(redo), QStringLiteral("Redo [off]"));
    press(colours->triangle(), UndoKeys);
    QCOMPARE(colours->color(), start);
    QCOMPARE(colours->nameLabel()->text(), start.name());
    QCOMPARE(state(undo), QStringLiteral("Undo [off]"));
    QCOMPARE(state(redo), QStringLiteral("Redo colour #2a7fd4 [on]"));

    // Redo once, from the tool bar.
    auto *bar = m_window->findChild<QToolBar *>(QStringLiteral("editToolBar"));
    // widgetForAction() gives null for an action that is not on the bar, so this is checked before
    // the click.
    QVERIFY(bar && bar->widgetForAction(redo));
    QTest::mouseClick(bar->widgetForAction(redo), Qt::LeftButton);
    QCOMPARE(colours->color(), typed);
    QCOMPARE(centrePixel(colours->swatch()), typed);
    QCOMPARE(state(undo), QStringLiteral("Undo colour #2a7fd4 [on]"));
    QCOMPARE(state(redo), QStringLiteral("Redo [off]"));

    // And the redo keys.
    press(colours->triangle(), UndoKeys);
    press(colours->triangle(), RedoKeys);
    QCOMPARE(colours->color(), typed);

    // Five steps, each inside its own busy spell.
    QCOMPARE(busy.count(), 10);
    for (int i = 0; i < busy.count(); ++i)
        QCOMPARE(busy.at(i).at(0).toBool(), i % 2 == 0);
}

void tst_GalleryWindow::swatchEditsAreUndoSteps()
{
    m_window->pages()->setCurrentIndex(EditorPageIndex);
    SwatchEditorPage *editor = m_window->editorPage();
    QListWidget *list = editor->list();
    QAction *undo = m_window->undoAction();

    // Rename in place.
    list->setCurrentRow(0);
    list->editItem(list->item(0));
    QLineEdit *field = nullptr;
    // Looks again on each try until the in-place editor exists, and leaves it in field for the
    // lines below.
    QTRY_VERIFY((field = list->findChild<QLineEdit *>()) != nullptr);
    // Without this the typing could be added to "Sky" instead of replacing it.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Ocean"));
    // The delegate commits the edit from the event loop.
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE(editor->swatch(0).name, QStringLiteral("Ocean"));
    QCOMPARE(state(undo), QStringLiteral("Undo rename %1 to %2 [on]").arg(quoted("Sky"), quoted("Ocean")));

    // Remove the middle one.
    list->setCurrentRow(1);
    QTest::mouseClick(editor->button(QStringLiteral("remove")), Qt::LeftButton);
    QCOMPARE(editor->count(), 2);
    // Brick moves up from row 2 to row 1 once Moss is gone.
    QCOMPARE(editor->swatch(1).name, QStringLiteral("Brick"));
    QCOMPARE(state(undo), QStringLiteral("Undo remove %1 [on]").arg(quoted("Moss")));

    // Undo runs backwards: first Moss returns to its old row, then Ocean becomes Sky again. The
    // page's swatches and the list's items are both checked, as the two must stay in step.
    press(list, UndoKeys);
    QCOMPARE(editor->count(), 3);
    QCOMPARE(list->item(1)->text(), QStringLiteral("Moss"));
    press(list, UndoKeys);
    QCOMPARE(editor->swatch(0).name, QStringLiteral("Sky"));
    QCOMPARE(list->item(0)->text(), QStringLiteral("Sky"));
    QCOMPARE(state(undo), QStringLiteral("Undo [off]"));

    // A name emptied in place is given back, and is no step.
    list->editItem(list->item(2));
    QTRY_VERIFY((field = list->findChild<QLineEdit *>()) != nullptr);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Return);
    // Waits for the editor to close, because the item gets its old text back only when the edit
    // has ended.
    QTRY_VERIFY(!list->findChild<QLineEdit *>());
    QCOMPARE(list->item(2)->text(), QStringLiteral("Brick"));
    QCOMPARE(state(undo), QStringLiteral("Undo [off]"));
    // A new step would have thrown away what could be redone. That the rename is still on offer
    // shows that the emptied name pushed nothing.
    QCOMPARE(
        state(m_window->redoAction()), QStringLiteral("Redo rename %1 to %2 [on]").arg(quoted("Sky"), quoted("Ocean")));
}

void tst_GalleryWindow::failedUndoShowsBothFailurePaths()
{
    m_window->pages()->setCurrentIndex(EditorPageIndex);
    SwatchEditorPage *editor = m_window->editorPage();
    QAction *undo = m_window->undoAction();

    // Refused: nothing changes, the history stays, the user is told.
    QTest::mouseClick(editor->button(QStringLiteral("add")), Qt::LeftButton);
    QTest::mouseClick(editor->button(QStringLiteral("addLocked")), Qt::LeftButton);
    // Three swatches at the start and two added. The numbers in the names run on across the kinds:
    // Swatch 1, Locked 2, Fragile 3.
    QCOMPARE(editor->count(), 5);
    press(editor->list(), UndoKeys);
    QCOMPARE(editor->count(), 5);
    QCOMPARE(state(undo), QStringLiteral("Undo add %1 [on]").arg(quoted("Locked 2")));
    const QString refused
        = QStringLiteral("%1 is locked and cannot be undone. Nothing has changed.").arg(quoted("Locked 2"));
    QCOMPARE(editor->problem(), refused);
    QCOMPARE(m_window->statusBar()->currentMessage(), refused);
    QCOMPARE(COMUndoManager::manager()->undoList().size(), 2);

    // An error: the page's history is reset.
    QTest::mouseClick(editor->button(QStringLiteral("addFragile")), Qt::LeftButton);
    // The next successful edit clears the earlier problem text, so what is read after the coming
    // undo is new.
    QCOMPARE(editor->problem(), QString());
    // Has to come before the undo. It also makes the warning compulsory: the test fails if this
    // exact text is never logged.
    QTest::ignoreMessage(QtWarningMsg, "An error occurred, the undo redo stack is reset.");
    press(editor->list(), UndoKeys);
    // The fragile swatch stays: the reset drops the page's steps in both directions but takes back
    // no edit.
    QCOMPARE(editor->count(), 6);
    QCOMPARE(state(undo), QStringLiteral("Undo [off]"));
    QCOMPARE(state(m_window->redoAction()), QStringLiteral("Redo [off]"));
    QVERIFY2(
        editor->problem().startsWith(QStringLiteral("Undoing ") + quoted("Fragile 3") + QStringLiteral(" failed")), qPrintable(editor->problem()));
    QCOMPARE(m_window->statusBar()->currentMessage(), editor->problem());
}

void tst_GalleryWindow::undoLimitBoxTrimsTheHistory()
{
    COMUndoManager *manager = COMUndoManager::manager();
    m_window->pages()->setCurrentIndex(EditorPageIndex);
    SwatchEditorPage *editor = m_window->editorPage();
    QPushButton *add = editor->button(QStringLiteral("add"));
    QSpinBox *limit = m_window->undoLimitBox();
    QCOMPARE(limit->text(), QStringLiteral("no limit"));

    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(manager->undoList().size(), 3);

    // Setting a limit trims the page in front at once.
    limit->setFocus();
    // One step up from "no limit" is a limit of 1. Of the three steps only the newest, for Swatch
    // 3, is kept.
    QTest::keyClick(limit, Qt::Key_Up);
    QCOMPARE(manager->undoLimit(), 1u);
    QCOMPARE(manager->undoList(), QStringList { QStringLiteral("add ") + quoted("Swatch 3") });

    QTest::keyClick(limit, Qt::Key_Up);
    QCOMPARE(manager->undoLimit(), 2u);
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(add, Qt::LeftButton);
    // The list runs from oldest to newest. With a limit of 2, the steps for Swatch 4 and Swatch 5
    // push out the one for Swatch 3.
    QCOMPARE(manager->undoList(),
        QStringList({ QStringLiteral("add ") + quoted("Swatch 4"), QStringLiteral("add ") + quoted("Swatch 5") }));
    press(editor->list(), UndoKeys);
    press(editor->list(), UndoKeys);
    // Three swatches and five added make 8, less the two undone. The first three added can no
    // longer be undone, so the action goes off with them still in the list.
    QCOMPARE(editor->count(), 6);
    QVERIFY(!m_window->undoAction()->isEnabled());
}

void tst_GalleryWindow::logKeepsMessagesAndClearingIsUndoable()
{
    m_window->pages()->setCurrentIndex(LogPageIndex);
    LogPage *log = m_window->logPage();
    QVERIFY(!log->clearButton()->isEnabled());

    // The second argument holds a blank, so the log has to put it in quotes to keep it apart from
    // the first.
    const QString first = LaunchMessage::encode({ QStringLiteral("a"), QStringLiteral("b c") });
    m_window->showMessage(first);
    QCOMPARE(log->lines().size(), 1);
    const QRegularExpression stamped(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d  Started again with: a \"b c\"$"));
    QVERIFY2(stamped.match(log->lines().first()).hasMatch(), qPrintable(log->lines().first()));
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("Started again with: a \"b c\""));
    // Kept with its time stamp, to show that undoing the clear brings back the same line and not a
    // newly stamped one.
    const QString firstLine = log->lines().first();

    QTest::mouseClick(log->clearButton(), Qt::LeftButton);
    QCOMPARE(log->lines(), QStringList());
    QCOMPARE(state(m_window->undoAction()), QStringLiteral("Undo clear the log [on]"));

    // A message after the clear stays where it is when the clear is taken back.
    m_window->showMessage(QStringLiteral("late"));
    press(log->findChild<QWidget *>(QStringLiteral("logView")), UndoKeys);
    QCOMPARE(log->lines().size(), 2);
    QCOMPARE(log->lines().first(), firstLine);
    QVERIFY(log->lines().last().endsWith(QStringLiteral("  Message: late")));

    // Redo takes out only the line that the clear had removed; the message that came later
    // survives it.
    press(log->findChild<QWidget *>(QStringLiteral("logView")), RedoKeys);
    QCOMPARE(log->lines().size(), 1);
    QVERIFY(log->lines().first().endsWith(QStringLiteral("  Message: late")));

    // A long message stays whole in the log; the status bar shows its start.
    const QString longText(1000, QLatin1Char('x'));
    m_window->showMessage(longText);
    QVERIFY(log->lines().last().endsWith(QStringLiteral("  Message: ") + longText));
    // "Message: " takes 9 of the 200 characters, leaving 191 of the text, and the ellipsis comes
    // on top.
    QCOMPARE(m_window->statusBar()->currentMessage(),
        QString(QStringLiteral("Message: ") + longText).left(200) + QChar(0x2026));
    QCOMPARE(log->findChild<QPlainTextEdit *>()->toPlainText(), log->lines().join(QLatin1Char('\n')));

    // A huge one shows its start and its size, in the log and the status bar.
    const QString huge(64 * 1024 * 1024, QLatin1Char('y'));
    m_window->showMessage(huge);
    // Cuts off the time stamp: eight characters for hh:mm:ss and two blanks.
    const QString shown = log->lines().last().mid(10);
    // The 9 characters of "Message: " and 1991 of the text make 2000 before the ellipsis. The size
    // is that of the whole message, 64 * 1024 * 1024 characters at one byte each.
    QCOMPARE(shown,
        QString(QStringLiteral("Message: ") + huge.left(1991)) + QChar(0x2026) + QStringLiteral(" (64.00 MiB in all)"));
    QCOMPARE(m_window->statusBar()->currentMessage(), shown.left(200) + QChar(0x2026));
    // The three lines then in the log come to about 3,100 characters, so the limit is passed only
    // if much more of the huge message gets into the view.
    QVERIFY(log->findChild<QPlainTextEdit *>()->toPlainText().size() < 10000);
}

// With every page removed the summary says so, and only adding is offered
// until a page is back.
void tst_GalleryWindow::pagesPageWithoutPagesOffersOnlyAdding()
{
    m_window->pages()->setCurrentIndex(PagesPageIndex);
    PagesPage *page = m_window->pagesPage();
    QPushButton *remove = page->button(QStringLiteral("remove"));
    QPushButton *rename = page->button(QStringLiteral("rename"));
    QVERIFY(remove->isEnabled() && rename->isEnabled());
    // Each click is an undo step of its own, which is why the single undo further down brings back
    // one page and not all of them.
    while (page->container()->count() > 0)
        QTest::mouseClick(remove, Qt::LeftButton);

    QCOMPARE(page->summary()->text(), QStringLiteral("No pages left."));
    QVERIFY(!remove->isEnabled());
    QVERIFY(!rename->isEnabled());
    QVERIFY(page->button(QStringLiteral("add"))->isEnabled());
    QVERIFY(page->button(QStringLiteral("insert"))->isEnabled());

    m_window->undoAction()->trigger();
    QCOMPARE(page->container()->count(), 1);
    QVERIFY(remove->isEnabled() && rename->isEnabled());
    QVERIFY2(page->summary()->text().startsWith(QStringLiteral("1 page: ")), qPrintable(page->summary()->text()));
}

// The class with Q_OBJECT is declared in a source file, not a header, so moc's output has to be
// included after it for the slots to be found.
QT_RAVLIN_TEST_MAIN(tst_GalleryWindow)
#include "tst_gallerywindow.moc"
