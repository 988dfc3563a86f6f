// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// The gallery as a screen reader finds it: every object that can take the
// focus has a name, the swatches give their colours, and the page stack is
// named after the page it shows.

#include "gallerytesting.h"
#include "gallerytranslations.h"
#include "pagespage.h"
#include "swatcheditorpage.h"
#include "testmain.h"
#include "trianglepage.h"

#include <qt_ravlin_gui/multipagewidget.h>

#include <QtGui/QAccessible>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace {

// "role objectName (class)" of the interface's object, for the messages.
QString described(QAccessibleInterface *iface)
{
    // Items of an item view are interfaces without a QObject of their own, so object can be null.
    // The role then stands alone and the parent's name, added below, tells where the item is.
    QObject *object = iface->object();
    // The number is hexadecimal, the way Qt lists the values of QAccessible::Role: a push button
    // prints as 2b.
    QString what = QString::number(int(iface->role()), 16);
    if (object)
        what += QLatin1Char(' ') + object->objectName() + QStringLiteral(" (")
            + QString::fromLatin1(object->metaObject()->className()) + QLatin1Char(')');
    if (QAccessibleInterface *parent = iface->parent()) {
        if (parent->object())
            what += QStringLiteral(" in ") + parent->object()->objectName() + QStringLiteral(" (")
                + QString::fromLatin1(parent->object()->metaObject()->className()) + QLatin1Char(')');
    }
    return what;
}

// The focusable objects under iface without a name; items of item views
// count too. Hidden objects are left out unless hidden is true.
void collectUnnamed(QAccessibleInterface *iface, bool hidden, QStringList &unnamed, int depth = 0)
{
    // A child can come back null or no longer valid. The depth limit ends the walk at level 40
    // below the root, should a child ever lead back to one of its ancestors.
    if (!iface || !iface->isValid() || depth > 40)
        return;
    const QAccessible::State state = iface->state();
    // This leaves out the whole branch, not just the object: nothing below an invisible parent is
    // looked at.
    if (state.invisible && !hidden)
        return;
    // A name made of blanks alone counts as missing. The walk goes on after a find, so that one
    // failure message lists the lot.
    if (state.focusable && iface->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << described(iface);
    const int count = iface->childCount();
    for (int i = 0; i < count; ++i)
        collectUnnamed(iface->child(i), hidden, unnamed, depth + 1);
}

} // namespace

class tst_GalleryAccessible : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void everyFocusableObjectHasAName_data();
    void everyFocusableObjectHasAName();
    void comboBoxPopupListsHaveNames();
    void toolBarOverflowButtonHasAName();
    void swatchesGiveTheirColours();
    void pageStackIsNamedAfterThePageShown();
    void refusedColourAppearsAsANotification();

private:
    GalleryWindow *m_window = nullptr;
};

void tst_GalleryAccessible::initTestCase()
{
    // The tests compare English texts such as "More tools", so the language must not come from the
    // system. It is set before init() opens the first window.
    installGalleryTranslations(QLocale(QLocale::English));
}

void tst_GalleryAccessible::init()
{
    // Qt Test calls init() before each test function and each data row, so a page chosen or a text
    // typed in one does not reach the next.
    m_window = openGallery();
    QVERIFY(m_window);
}

void tst_GalleryAccessible::cleanup()
{
    // Runs after a failed test too, so the tests themselves need not close the window before a
    // check that may return early.
    closeGallery(m_window);
}

void tst_GalleryAccessible::everyFocusableObjectHasAName_data()
{
    // One row for each page, because the walk sees only the page in front and skips the hidden
    // ones.
    QTest::addColumn<int>("index");
    QTest::addRow("triangle") << int(TrianglePageIndex);
    QTest::addRow("pickers") << int(PickerPageIndex);
    QTest::addRow("editor") << int(EditorPageIndex);
    QTest::addRow("pages") << int(PagesPageIndex);
    QTest::addRow("log") << int(LogPageIndex);
}

void tst_GalleryAccessible::everyFocusableObjectHasAName()
{
    QFETCH(int, index);
    // The page has to be in front before the walk starts; otherwise its objects are invisible and
    // would pass unseen.
    m_window->pages()->setCurrentIndex(index);
    QStringList unnamed;
    collectUnnamed(QAccessible::queryAccessibleInterface(m_window), false, unnamed);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("; "))));
}

void tst_GalleryAccessible::comboBoxPopupListsHaveNames()
{
    // The lists open in windows of their own, outside the main window's tree.
    const QList<QComboBox *> combos = m_window->findChildren<QComboBox *>();
    // Without this check a window with no combo boxes would pass, since the loop would have
    // nothing to test.
    QVERIFY(combos.size() >= 2);
    for (QComboBox *combo : combos) {
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(combo->view());
        QVERIFY(list);
        QVERIFY2(!list->text(QAccessible::Name).isEmpty(), qPrintable(described(list)));
    }
}

void tst_GalleryAccessible::toolBarOverflowButtonHasAName()
{
    // Shown when the window is too narrow for the tool bar; Qt's object name.
    auto *bar = m_window->findChild<QToolBar *>(QStringLiteral("editToolBar"));
    QVERIFY(bar);
    // findChild() also returns hidden widgets, so the button is found however wide the window is.
    auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
    QVERIFY(more);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(more);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("More tools"));
}

void tst_GalleryAccessible::swatchesGiveTheirColours()
{
    m_window->pages()->setCurrentIndex(EditorPageIndex);
    QListWidget *list = m_window->editorPage()->list();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list);
    QVERIFY(iface);
    // The loop below uses i both as the accessible child and as the swatch's index, which holds
    // only if the two counts agree.
    QCOMPARE(iface->childCount(), m_window->editorPage()->count());
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *item = iface->child(i);
        const Swatch swatch = m_window->editorPage()->swatch(i);
        QCOMPARE(item->text(QAccessible::Name), swatch.name);
        // QColor::name() gives the form #rrggbb, such as #ff0000 for pure red. The description may
        // say more than that, hence contains().
        QVERIFY2(item->text(QAccessible::Description).contains(swatch.color.name()),
            qPrintable(item->text(QAccessible::Description)));
    }
}

void tst_GalleryAccessible::pageStackIsNamedAfterThePageShown()
{
    auto *stack = m_window->pages()->findChild<QStackedWidget *>();
    QVERIFY(stack);
    for (int i = 0; i < m_window->pages()->count(); ++i) {
        m_window->pages()->setCurrentIndex(i);
        // Asked for after the page change, so that the name read belongs to page i. It must equal
        // that page's window title, whatever the stack was called a round before.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(stack);
        QCOMPARE(iface->text(QAccessible::Name), m_window->pages()->widget(i)->windowTitle());
    }
}

// A screen reader speaks a notification when it appears; the refusal
// appears anew each time, the same text too.
void tst_GalleryAccessible::refusedColourAppearsAsANotification()
{
    TrianglePage *page = m_window->trianglePage();
    auto *hint = page->findChild<QLabel *>(QStringLiteral("colorHint"));
    QVERIFY(hint);
    // The count below relies on this: a label already visible would get no Show event at the first
    // refusal.
    QVERIFY(!hint->isVisible());
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(hint);
    QCOMPARE(iface->role(), QAccessible::Notification);

    int appearances = 0;
    struct Watch : QObject
    {
        // Points at the test's own counter, which is declared before the watch and so outlives it.
        int *count;
        explicit Watch(int *c)
            : count(c)
        {
        }
        // Qt sends Show when a hidden widget becomes visible, not when show() is called on a
        // visible one. Returning false lets each event go on to the label.
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Show)
                ++*count;
            return false;
        }
    } watch(&appearances);
    hint->installEventFilter(&watch);
    // The same wrong text twice: a label that stayed up from the first refusal would give one
    // appearance, not two.
    for (int i = 0; i < 2; ++i) {
        QTest::keyClicks(page->colorField(), QStringLiteral("nocolour"));
        QTest::keyClick(page->colorField(), Qt::Key_Return);
        QVERIFY(hint->isVisible());
        QCOMPARE(iface->text(QAccessible::Name), quoted("nocolour") + QStringLiteral(" is not a colour."));
        // Without this the second round would type onto the first text and get "nocolournocolour".
        page->colorField()->clear();
    }
    QCOMPARE(appearances, 2);
    // One typed letter, without Return, must be enough to take the refusal away.
    QTest::keyClicks(page->colorField(), QStringLiteral("t"));
    QVERIFY(!hint->isVisible());
}

QT_RAVLIN_TEST_MAIN(tst_GalleryAccessible)

#include "tst_galleryaccessible.moc"
