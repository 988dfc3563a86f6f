// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "metaobjecttable.h"
#include "testmain.h"

#include <qt_ravlin_gui/multipagewidget.h>

#include <QtCore/QPointer>
#include <QtCore/QTranslator>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLayout>
#include <QtWidgets/QStackedWidget>

namespace {

// Translates the page title in the widget's context only.
class PageTranslator : public QTranslator
{
    Q_OBJECT

public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "MultiPageWidget") == 0 && qstrcmp(sourceText, "Page %1") == 0)
            return QStringLiteral("Seite %1");
        // A null string means "no translation here", so Qt goes on to other translators and
        // finally to the source text.
        return QString();
    }
    // No file is loaded, so the base class would report the translator as empty and
    // installTranslator() would return false.
    bool isEmpty() const override { return false; }
};

// Depends on the object name the widget gives its combo box. If that name changes this returns
// null, and the helpers below use the result unchecked.
QComboBox *selector(MultiPageWidget &w)
{
    return w.findChild<QComboBox *>(QStringLiteral("__qt__passive_comboBox"));
}

// Found by type alone, which is enough as the pages in these tests hold no stack of their own.
QStackedWidget *stack(MultiPageWidget &w)
{
    return w.findChild<QStackedWidget *>();
}

// The page has no parent yet, so the caller must hand it to a widget or delete it.
QWidget *titledPage(const QString &title)
{
    auto *page = new QWidget;
    page->setWindowTitle(title);
    return page;
}

// Reads the texts of the selector's entries, while pageTitles() reads the window titles of the
// pages. The two are separate copies, which is why comparing them says something.
QStringList selectorTitles(MultiPageWidget &w)
{
    QStringList titles;
    for (int i = 0; i < selector(w)->count(); ++i)
        titles.append(selector(w)->itemText(i));
    return titles;
}

QStringList pageTitles(MultiPageWidget &w)
{
    QStringList titles;
    for (int i = 0; i < w.count(); ++i)
        titles.append(w.widget(i)->windowTitle());
    return titles;
}

// The selector lists the pages one to one, and both agree on the current one.
void verifyCorrespondence(MultiPageWidget &w)
{
    // A failing QCOMPARE leaves only this helper, not the test that called it. The counts come
    // first, so the later comparisons run only on lists of equal length.
    QCOMPARE(selector(w)->count(), w.count());
    QCOMPARE(selectorTitles(w), pageTitles(w));
    QCOMPARE(selector(w)->currentIndex(), w.currentIndex());
    // Holds for an empty widget too: the index is -1 and both sides are null.
    QCOMPARE(stack(w)->currentWidget(), w.widget(w.currentIndex()));
}

// A widget with the pages "A", "B", "C"; "A" is current.
struct ThreePages
{
    // The first page added becomes the current one and later ones do not take over, so the order
    // of the titles makes "A" current.
    ThreePages()
    {
        for (const char *title : { "A", "B", "C" }) {
            pages.append(titledPage(QString::fromLatin1(title)));
            w.addPage(pages.last());
        }
    }
    MultiPageWidget w;
    // Guarded pointers, so a test can tell whether a page was deleted. They do not own the pages:
    // those still in the widget are deleted with it.
    QVector<QPointer<QWidget>> pages;
};

} // namespace

// Tests MultiPageWidget through its calls, properties and signals, and looks at its selector and
// stack through the helpers above. Each test builds its own widget, and signal spies are created
// after the setup, so they count only what the tested steps emit. Where the selector and the pages
// should agree, verifyCorrespondence() checks it.
class tst_MultiPageWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void metaObjectNamesClassMembersAndProperties();
    void newWidgetIsEmpty();
    void firstUntitledPageBecomesPage1Silently();
    void untitledPagesNumberedByCountBeforeInsertion();
    void titledPageKeepsItsTitle();
    void insertAtZeroKeepsCurrentPage();
    void pageTitleIsTranslated();
    void setCurrentIndexEmitsOnChangeOnly();
    void userChoiceDrivesPagesButCodeChoiceOfSelectorDoesNot();
    void userChoosingCurrentEntryEmitsNothing();
    void setPageTitleAlwaysEmits();
    void setPageTitleOnEmptyWidgetOnlyEmits();
    void removeCurrentPageKeepsPageAndEmitsNothing();
    void pageTitlePropertyReadsWindowTitle();
    void currentIndexPropertyWritesThroughSlot();
    void queuedAddPageReachesSlot();
    void insertOutOfRangeAppends_data();
    void insertOutOfRangeAppends();
    void removeOutOfRangeChangesNothing_data();
    void removeOutOfRangeChangesNothing();
    void setCurrentIndexOutOfRangeChangesNothing_data();
    void setCurrentIndexOutOfRangeChangesNothing();
    void nullPageIsRefused();
};

void tst_MultiPageWidget::metaObjectNamesClassMembersAndProperties()
{
    const QMetaObject &mo = MultiPageWidget::staticMetaObject;
    const QString mismatch = metaObjectMismatch(mo,
        { "MultiPageWidget", &QWidget::staticMetaObject,
            { { "currentIndexChanged(int)", QMetaMethod::Signal }, { "pageTitleChanged(QString)", QMetaMethod::Signal },
                { "addPage(QWidget*)", QMetaMethod::Slot }, { "insertPage(int,QWidget*)", QMetaMethod::Slot },
                { "removePage(int)", QMetaMethod::Slot }, { "setPageTitle(QString)", QMetaMethod::Slot },
                { "setCurrentIndex(int)", QMetaMethod::Slot } },
            { "int currentIndex", "QString pageTitle" } });
    // An empty text means that everything matched; otherwise it is printed as the reason for the
    // failure.
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    // The offset skips the properties inherited from QWidget, so the two are reached by their
    // order of declaration: currentIndex, then pageTitle.
    const QMetaProperty index = mo.property(mo.propertyOffset());
    const QMetaProperty title = mo.property(mo.propertyOffset() + 1);
    for (const QMetaProperty &p : { index, title }) {
        QVERIFY(p.isReadable());
        QVERIFY(p.isWritable());
        QVERIFY(p.isDesignable());
        QVERIFY(p.isScriptable());
        // The class has change signals, but neither is declared as the notifier of its property,
        // so a binding through the meta-object would not see them.
        QVERIFY(!p.hasNotifySignal());
    }
    QVERIFY(index.isStored());
    // The title is read from the current page's window title, so it is not marked as state of this
    // widget to be saved.
    QVERIFY(!title.isStored());
}

void tst_MultiPageWidget::newWidgetIsEmpty()
{
    MultiPageWidget w;
    QCOMPARE(w.count(), 0);
    QCOMPARE(w.currentIndex(), -1);
    QCOMPARE(w.pageTitle(), QString());
    // Asking for a page that does not exist gives null.
    QCOMPARE(w.widget(0), nullptr);
    QCOMPARE(w.sizeHint(), QSize(200, 150));
    QVERIFY(selector(w));
    QCOMPARE(selector(w)->parentWidget(), &w);
    QCOMPARE(stack(w)->parentWidget(), &w);
    // The selector stands above the pages.
    QCOMPARE(w.layout()->indexOf(selector(w)), 0);
    QCOMPARE(w.layout()->indexOf(stack(w)), 1);
    verifyCorrespondence(w);
}

void tst_MultiPageWidget::firstUntitledPageBecomesPage1Silently()
{
    MultiPageWidget w;
    QSignalSpy indexes(&w, &MultiPageWidget::currentIndexChanged);
    QSignalSpy titles(&w, &MultiPageWidget::pageTitleChanged);
    auto *page = new QWidget;
    w.addPage(page);
    QCOMPARE(page->windowTitle(), QStringLiteral("Page 1"));
    QCOMPARE(selectorTitles(w), QStringList { QStringLiteral("Page 1") });
    QCOMPARE(page->parentWidget(), stack(w));
    QCOMPARE(w.currentIndex(), 0);
    QCOMPARE(w.widget(0), page);
    QCOMPARE(w.pageTitle(), QStringLiteral("Page 1"));
    // The index went from -1 to 0 and a title was made up, yet neither signal is sent: adding the
    // first page is silent.
    QCOMPARE(indexes.count(), 0);
    QCOMPARE(titles.count(), 0);
    verifyCorrespondence(w);
}

void tst_MultiPageWidget::untitledPagesNumberedByCountBeforeInsertion()
{
    MultiPageWidget w;
    for (int i = 0; i < 3; ++i)
        w.addPage(new QWidget);
    QCOMPARE(
        pageTitles(w), (QStringList { QStringLiteral("Page 1"), QStringLiteral("Page 2"), QStringLiteral("Page 3") }));

    // Guarded, to show below that removePage() leaves the page alive. It stays a child of the
    // stack and is deleted with the widget.
    QPointer<QWidget> first = w.widget(0);
    w.removePage(0);
    w.addPage(new QWidget);
    // Two entries plus one: the new page shares its title with the old third.
    QCOMPARE(
        pageTitles(w), (QStringList { QStringLiteral("Page 2"), QStringLiteral("Page 3"), QStringLiteral("Page 3") }));
    QVERIFY(first);
    verifyCorrespondence(w);
}

void tst_MultiPageWidget::titledPageKeepsItsTitle()
{
    MultiPageWidget w;
    w.addPage(new QWidget);
    w.addPage(titledPage(QStringLiteral("Settings")));
    QCOMPARE(selectorTitles(w), (QStringList { QStringLiteral("Page 1"), QStringLiteral("Settings") }));
    verifyCorrespondence(w);
}

void tst_MultiPageWidget::insertAtZeroKeepsCurrentPage()
{
    MultiPageWidget w;
    auto *first = new QWidget;
    w.addPage(first);
    w.addPage(new QWidget);
    QSignalSpy indexes(&w, &MultiPageWidget::currentIndexChanged);

    auto *inserted = new QWidget;
    w.insertPage(0, inserted);
    // The number comes from the count, not the position: two pages were there, so the new one is
    // "Page 3" although it stands first.
    QCOMPARE(inserted->windowTitle(), QStringLiteral("Page 3"));
    QCOMPARE(selector(w)->itemText(0), QStringLiteral("Page 3"));
    QCOMPARE(w.widget(0), inserted);
    // The same page stays current and only its position moves from 0 to 1. No signal tells of
    // this, so a client that stored the index must read it again.
    QCOMPARE(w.currentIndex(), 1);
    QCOMPARE(stack(w)->currentWidget(), first);
    QCOMPARE(indexes.count(), 0);
    verifyCorrespondence(w);
}

void tst_MultiPageWidget::pageTitleIsTranslated()
{
    PageTranslator translator;
    // Must come before the pages are added, because the title is made at that moment.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    MultiPageWidget w;
    w.addPage(new QWidget);
    w.addPage(new QWidget);
    // Removed before the titles are read, which shows that the translated text was stored in the
    // pages and not looked up on reading.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(selectorTitles(w), (QStringList { QStringLiteral("Seite 1"), QStringLiteral("Seite 2") }));
    verifyCorrespondence(w);
}

void tst_MultiPageWidget::setCurrentIndexEmitsOnChangeOnly()
{
    ThreePages t;
    QSignalSpy indexes(&t.w, &MultiPageWidget::currentIndexChanged);
    // The first page is already current, so this call must stay silent.
    t.w.setCurrentIndex(0);
    QCOMPARE(indexes.count(), 0);
    t.w.setCurrentIndex(2);
    QCOMPARE(indexes.count(), 1);
    QCOMPARE(indexes.at(0), QVariantList { 2 });
    QCOMPARE(t.w.currentIndex(), 2);
    QCOMPARE(stack(t.w)->currentWidget(), t.pages.at(2).data());
    QCOMPARE(t.w.pageTitle(), QStringLiteral("C"));
    // Repeating the choice leaves the count at 1.
    t.w.setCurrentIndex(2);
    QCOMPARE(indexes.count(), 1);
    verifyCorrespondence(t.w);
}

void tst_MultiPageWidget::userChoiceDrivesPagesButCodeChoiceOfSelectorDoesNot()
{
    ThreePages t;
    t.w.show();
    // The key press and the isVisible() checks below need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&t.w));
    QSignalSpy indexes(&t.w, &MultiPageWidget::currentIndexChanged);
    QComboBox *combo = selector(t.w);

    // The user steps to the next entry.
    combo->setFocus();
    // A key press counts as the user's choice: the selector steps from "A" to "B" and the page
    // must follow.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(indexes.count(), 1);
    QCOMPARE(indexes.at(0), QVariantList { 1 });
    QCOMPARE(t.w.currentIndex(), 1);
    QVERIFY(t.pages.at(1)->isVisible());
    QVERIFY(!t.pages.at(0)->isVisible());

    // Code that moves the selector itself does not drive the pages.
    combo->setCurrentIndex(2);
    // The selector now shows "C" while "B" is still the current page. The two are out of step
    // here, so verifyCorrespondence() has to wait until the widget's own setCurrentIndex() has
    // brought them together.
    QCOMPARE(indexes.count(), 1);
    QCOMPARE(t.w.currentIndex(), 1);

    // Code choice through the widget moves the selector with the page.
    t.w.setCurrentIndex(0);
    QCOMPARE(indexes.count(), 2);
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY(t.pages.at(0)->isVisible());
    verifyCorrespondence(t.w);
}

void tst_MultiPageWidget::userChoosingCurrentEntryEmitsNothing()
{
    ThreePages t;
    // Leaves the first entry, so the popup has to open on the real current entry and not simply on
    // the top one.
    t.w.setCurrentIndex(1);
    t.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.w));
    QSignalSpy indexes(&t.w, &MultiPageWidget::currentIndexChanged);
    QComboBox *combo = selector(t.w);
    // Qt 5 has two signals named activated, so the one with the index must be picked by its type.
    QSignalSpy activated(combo, QOverload<int>::of(&QComboBox::activated));

    // Pick the current entry from the open list.
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    // Keys sent before the list is on screen could get lost.
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    // The list opens with the current entry marked, so Return alone picks that same entry.
    QCOMPARE(list->currentIndex().row(), 1);
    QTest::keyClick(list, Qt::Key_Return);
    // The list may close a little later than the key press, so this waits for it.
    QTRY_VERIFY(!list->isVisible());
    // Proves that the choice did arrive. Without this, the zero below could also mean that the key
    // had no effect.
    QCOMPARE(activated.count(), 1);
    QCOMPARE(indexes.count(), 0);
    QCOMPARE(t.w.currentIndex(), 1);

    // Picking another entry from the list emits once.
    combo->showPopup();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
    // Down and Return move the choice from 1 to 2, and the signal comes once, not once for each
    // key.
    QCOMPARE(indexes.count(), 1);
    QCOMPARE(indexes.at(0), QVariantList { 2 });
    verifyCorrespondence(t.w);
}

void tst_MultiPageWidget::setPageTitleAlwaysEmits()
{
    ThreePages t;
    t.w.setCurrentIndex(1);
    QSignalSpy titles(&t.w, &MultiPageWidget::pageTitleChanged);
    t.w.setPageTitle(QStringLiteral("Renamed"));
    t.w.setPageTitle(QStringLiteral("Renamed"));
    // The second call set the same text and was still announced, unlike setCurrentIndex(), which
    // is silent when nothing changes.
    QCOMPARE(titles.count(), 2);
    QCOMPARE(titles.at(0), QVariantList { QStringLiteral("Renamed") });
    QCOMPARE(titles.at(1), QVariantList { QStringLiteral("Renamed") });
    QCOMPARE(t.pages.at(1)->windowTitle(), QStringLiteral("Renamed"));
    QCOMPARE(
        selectorTitles(t.w), (QStringList { QStringLiteral("A"), QStringLiteral("Renamed"), QStringLiteral("C") }));
    // Writing the property has the same effect as the call, so the third signal follows.
    QVERIFY(t.w.setProperty("pageTitle", QStringLiteral("Again")));
    QCOMPARE(titles.count(), 3);
    QCOMPARE(t.w.pageTitle(), QStringLiteral("Again"));
    verifyCorrespondence(t.w);
}

void tst_MultiPageWidget::setPageTitleOnEmptyWidgetOnlyEmits()
{
    MultiPageWidget w;
    QSignalSpy titles(&w, &MultiPageWidget::pageTitleChanged);
    w.setPageTitle(QStringLiteral("Nobody"));
    // There is no page to take the title, but the signal is sent with the given text. A receiver
    // cannot conclude from it that pageTitle() has changed.
    QCOMPARE(titles.count(), 1);
    QCOMPARE(titles.at(0), QVariantList { QStringLiteral("Nobody") });
    QCOMPARE(w.pageTitle(), QString());
    QCOMPARE(selector(w)->count(), 0);
    verifyCorrespondence(w);
}

void tst_MultiPageWidget::removeCurrentPageKeepsPageAndEmitsNothing()
{
    ThreePages t;
    t.w.setCurrentIndex(1);
    QSignalSpy indexes(&t.w, &MultiPageWidget::currentIndexChanged);
    t.w.removePage(1);
    // The index stays 1 but now means "C" instead of "B". The current page has changed without a
    // signal.
    QCOMPARE(indexes.count(), 0);
    QVERIFY(t.pages.at(1));
    // The removed page is hidden but keeps the stack as its parent, so it would still be deleted
    // with the widget unless the caller deletes or reparents it.
    QCOMPARE(t.pages.at(1)->parentWidget(), stack(t.w));
    QVERIFY(t.pages.at(1)->isHidden());
    QCOMPARE(t.w.count(), 2);
    QCOMPARE(selectorTitles(t.w), (QStringList { QStringLiteral("A"), QStringLiteral("C") }));
    // The next page takes over, in the selector too.
    QCOMPARE(t.w.currentIndex(), 1);
    QCOMPARE(t.w.pageTitle(), QStringLiteral("C"));
    verifyCorrespondence(t.w);

    // Removing the last current page falls back to the one before.
    t.w.removePage(1);
    // With "A" and "C" left and "C" current, there is no next page, so the index drops from 1 to
    // 0.
    QCOMPARE(t.w.currentIndex(), 0);
    verifyCorrespondence(t.w);
    t.w.removePage(0);
    QCOMPARE(t.w.currentIndex(), -1);
    QCOMPARE(t.w.pageTitle(), QString());
    // Covers all three removals: the index went from 1 to 0 to -1 and nothing was emitted.
    QCOMPARE(indexes.count(), 0);
    verifyCorrespondence(t.w);
    // The caller owns the removed pages now.
    for (const QPointer<QWidget> &page : qAsConst(t.pages)) {
        QVERIFY(page);
        // Deleting a child takes it out of its parent, so the widget does not delete it a second
        // time when the test ends.
        delete page.data();
    }
}

void tst_MultiPageWidget::pageTitlePropertyReadsWindowTitle()
{
    ThreePages t;
    // Changes the title behind the widget's back. The property reads the page directly and sees
    // it, but the selector keeps the text it was given. The two lists differ from here on, so this
    // test does not end with verifyCorrespondence().
    t.pages.at(0)->setWindowTitle(QStringLiteral("Changed elsewhere"));
    QCOMPARE(t.w.property("pageTitle").toString(), QStringLiteral("Changed elsewhere"));
    QCOMPARE(selector(t.w)->itemText(0), QStringLiteral("A"));
}

void tst_MultiPageWidget::currentIndexPropertyWritesThroughSlot()
{
    ThreePages t;
    QSignalSpy indexes(&t.w, &MultiPageWidget::currentIndexChanged);
    QCOMPARE(t.w.property("currentIndex").toInt(), 0);
    QVERIFY(t.w.setProperty("currentIndex", 2));
    QCOMPARE(t.w.property("currentIndex").toInt(), 2);
    // The signal shows that writing the property takes the same path as setCurrentIndex().
    QCOMPARE(indexes.count(), 1);
    verifyCorrespondence(t.w);
}

void tst_MultiPageWidget::queuedAddPageReachesSlot()
{
    MultiPageWidget w;
    auto *page = new QWidget;
    // A queued call stores its arguments by their meta type, so this also needs QWidget * to be
    // known to Qt's type system.
    QVERIFY(QMetaObject::invokeMethod(&w, "addPage", Qt::QueuedConnection, Q_ARG(QWidget *, page)));
    // Nothing has run yet: the call waits in the event queue until QTRY_COMPARE lets events
    // through.
    QCOMPARE(w.count(), 0);
    QTRY_COMPARE(w.count(), 1);
    QCOMPARE(w.widget(0), page);
    QVERIFY(QMetaObject::invokeMethod(
        &w, "insertPage", Qt::QueuedConnection, Q_ARG(int, 0), Q_ARG(QWidget *, new QWidget)));
    QTRY_COMPARE(w.count(), 2);
    // The second page went in at 0 and pushed the first one to 1, so the index argument arrived as
    // well.
    QCOMPARE(w.widget(1), page);
    verifyCorrespondence(w);
}

void tst_MultiPageWidget::insertOutOfRangeAppends_data()
{
    QTest::addColumn<int>("index");
    QTest::addRow("-1") << -1;
    QTest::addRow("minimum") << std::numeric_limits<int>::min();
    // The fixture has three pages, so 3 would be an ordinary append and 4 is the first index too
    // high.
    QTest::addRow("count + 1") << 4;
    QTest::addRow("maximum") << std::numeric_limits<int>::max();
}

void tst_MultiPageWidget::insertOutOfRangeAppends()
{
    QFETCH(int, index);
    ThreePages t;
    t.w.setCurrentIndex(1);
    QSignalSpy indexes(&t.w, &MultiPageWidget::currentIndexChanged);
    auto *page = titledPage(QStringLiteral("D"));
    t.w.insertPage(index, page);
    QCOMPARE(t.w.count(), 4);
    // Whatever the index, the page lands at the end, here at 3, and the current page stays where
    // it was.
    QCOMPARE(t.w.widget(3), page);
    QCOMPARE(t.w.currentIndex(), 1);
    QCOMPARE(indexes.count(), 0);
    verifyCorrespondence(t.w);
    QCOMPARE(selectorTitles(t.w).last(), QStringLiteral("D"));
}

void tst_MultiPageWidget::removeOutOfRangeChangesNothing_data()
{
    QTest::addColumn<int>("index");
    QTest::addRow("-1") << -1;
    // The valid indexes are 0 to 2. The count itself is already out of range here, whereas
    // insertPage() accepts it as the end.
    QTest::addRow("count") << 3;
    QTest::addRow("maximum") << std::numeric_limits<int>::max();
}

void tst_MultiPageWidget::removeOutOfRangeChangesNothing()
{
    QFETCH(int, index);
    ThreePages t;
    // Makes the last page current, so an index wrongly cut down to the last page would remove it
    // and change the titles.
    t.w.setCurrentIndex(2);
    QSignalSpy indexes(&t.w, &MultiPageWidget::currentIndexChanged);
    t.w.removePage(index);
    QCOMPARE(t.w.count(), 3);
    QCOMPARE(selectorTitles(t.w), (QStringList { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") }));
    QCOMPARE(t.w.currentIndex(), 2);
    QCOMPARE(indexes.count(), 0);
    verifyCorrespondence(t.w);

    MultiPageWidget empty;
    // An empty widget has no valid index at all, so even 0 must do nothing.
    empty.removePage(0);
    empty.removePage(-1);
    verifyCorrespondence(empty);
}

void tst_MultiPageWidget::setCurrentIndexOutOfRangeChangesNothing_data()
{
    QTest::addColumn<int>("index");
    // The index -1 is what an empty widget reports, but it cannot be set to leave a filled widget
    // without a current page.
    QTest::addRow("-1") << -1;
    QTest::addRow("count") << 3;
    QTest::addRow("minimum") << std::numeric_limits<int>::min();
}

void tst_MultiPageWidget::setCurrentIndexOutOfRangeChangesNothing()
{
    QFETCH(int, index);
    ThreePages t;
    t.w.setCurrentIndex(1);
    QSignalSpy indexes(&t.w, &MultiPageWidget::currentIndexChanged);
    t.w.setCurrentIndex(index);
    // setProperty() returns true because the property exists and can be written. It does not tell
    // whether the index was accepted.
    QVERIFY(t.w.setProperty("currentIndex", index));
    QCOMPARE(t.w.currentIndex(), 1);
    QCOMPARE(indexes.count(), 0);
    verifyCorrespondence(t.w);

    MultiPageWidget empty;
    QSignalSpy emptyIndexes(&empty, &MultiPageWidget::currentIndexChanged);
    empty.setCurrentIndex(0);
    empty.setCurrentIndex(-1);
    QCOMPARE(emptyIndexes.count(), 0);
    verifyCorrespondence(empty);
}

void tst_MultiPageWidget::nullPageIsRefused()
{
    ThreePages t;
    QSignalSpy indexes(&t.w, &MultiPageWidget::currentIndexChanged);
    // The expected warning must be announced before the call. If it does not come, the test fails,
    // so these lines check the message too.
    QTest::ignoreMessage(QtWarningMsg, "MultiPageWidget::addPage(): cannot add a null page");
    t.w.addPage(nullptr);
    QTest::ignoreMessage(QtWarningMsg, "MultiPageWidget::insertPage(): cannot insert a null page");
    t.w.insertPage(0, nullptr);
    // Each announcement covers one message, so it is repeated for the second call.
    QTest::ignoreMessage(QtWarningMsg, "MultiPageWidget::insertPage(): cannot insert a null page");
    // The null check wins over the rule for bad indexes: the call is refused, not turned into an
    // append.
    t.w.insertPage(-1, nullptr);
    QCOMPARE(t.w.count(), 3);
    QCOMPARE(t.w.currentIndex(), 0);
    QCOMPARE(indexes.count(), 0);
    verifyCorrespondence(t.w);

    MultiPageWidget empty;
    QTest::ignoreMessage(QtWarningMsg, "MultiPageWidget::addPage(): cannot add a null page");
    empty.addPage(nullptr);
    QCOMPARE(empty.count(), 0);
    verifyCorrespondence(empty);
}

QT_RAVLIN_TEST_MAIN(tst_MultiPageWidget)
#include "tst_multipagewidget.moc"
