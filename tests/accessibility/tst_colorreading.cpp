// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// The colour child of the triangle, the field and the scale, through Qt's
// accessibility interfaces in process: one list item whose name is the
// colour in words; on a focus-in and after every change of the colour while
// the widget has the focus, a new child that the accessible focus moves to,
// naming the widget on arrival only.

#include "accessibleevents.h"
#include "testmain.h"

#include <qt_ravlin_gui/qcolorluminancepicker.h>
#include <qt_ravlin_gui/qcolorpicker.h>
#include <qt_ravlin_gui/qtcolortriangle.h>

#include <QtCore/QSet>
#include <QtGui/QAccessible>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

namespace {

// A focus event as a bridge reads it when it comes: the child that it names,
// the child's name and description.
struct FocusMove
{
    QObject *object;
    int child;
    QAccessible::Id id;
    QString name;
    QString description;
};

QVector<FocusMove> &moves()
{
    static QVector<FocusMove> all;
    return all;
}

void recordFocus(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::Focus)
        return;
    QAccessibleInterface *iface = event->accessibleInterface();
    moves().append({ event->object(), event->child(), iface ? QAccessible::uniqueId(iface) : 0,
        iface ? iface->text(QAccessible::Name) : QString(),
        iface ? iface->text(QAccessible::Description) : QString() });
}

QVector<FocusMove> childMovesOf(const QObject *object)
{
    QVector<FocusMove> found;
    for (const FocusMove &move : moves()) {
        if (move.object == object && move.child == 0)
            found.append(move);
    }
    return found;
}

} // namespace

class tst_ColorReading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void oneChildReadsTheColour_data();
    void oneChildReadsTheColour();
    void focusMovesToEachNewColour_data();
    void focusMovesToEachNewColour();
    void noFocusNoMove();
    void applicationsDescriptionLeavesTheColour_data();
    void applicationsDescriptionLeavesTheColour();

private:
    void addRows();
    QWidget *widget(const QString &which) const;

    QWidget *m_window = nullptr;
    QPushButton *m_elsewhere = nullptr;
    QtColorTriangle *m_triangle = nullptr;
    RVL::QColorPicker *m_field = nullptr;
    RVL::QColorLuminancePicker *m_scale = nullptr;
};

void tst_ColorReading::init()
{
    m_window = new QWidget;
    auto *layout = new QHBoxLayout(m_window);
    m_elsewhere = new QPushButton(QStringLiteral("Elsewhere"));
    m_triangle = new QtColorTriangle;
    m_triangle->setMinimumSize(120, 120);
    m_field = new RVL::QColorPicker(nullptr);
    m_scale = new RVL::QColorLuminancePicker;
    m_scale->setFixedSize(30, 120);
    layout->addWidget(m_elsewhere);
    layout->addWidget(m_triangle);
    layout->addWidget(m_field);
    layout->addWidget(m_scale);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_elsewhere->setFocus();
    QTRY_VERIFY(m_elsewhere->hasFocus());
}

void tst_ColorReading::cleanup()
{
    QAccessible::installUpdateHandler(nullptr);
    moves().clear();
    delete m_window;
    m_window = nullptr;
}

void tst_ColorReading::addRows()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("name");
    QTest::addRow("triangle") << "triangle" << int(Qt::Key_Up) << "Colour triangle";
    QTest::addRow("field") << "field" << int(Qt::Key_Right) << "Hue and saturation";
    QTest::addRow("scale") << "scale" << int(Qt::Key_Up) << "Value";
}

QWidget *tst_ColorReading::widget(const QString &which) const
{
    if (which == QLatin1String("triangle"))
        return m_triangle;
    if (which == QLatin1String("field"))
        return m_field;
    return m_scale;
}

void tst_ColorReading::oneChildReadsTheColour_data()
{
    addRows();
}

void tst_ColorReading::oneChildReadsTheColour()
{
    QFETCH(QString, which);
    QFETCH(QString, name);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget(which));
    QCOMPARE(iface->childCount(), 1);
    QAccessibleInterface *child = iface->child(0);
    QVERIFY(child);
    QCOMPARE(iface->child(0), child);
    QCOMPARE(iface->indexOfChild(child), 0);
    QCOMPARE(child->parent(), iface);
    QCOMPARE(child->role(), QAccessible::ListItem);
    QCOMPARE(child->text(QAccessible::Name), iface->text(QAccessible::Description));
    QCOMPARE(child->text(QAccessible::Description), name);
    QVERIFY(child->state().focusable);
    QVERIFY(!child->state().focused);
    QCOMPARE(child->rect(), iface->rect());
    QVERIFY(!iface->child(1));
}

void tst_ColorReading::focusMovesToEachNewColour_data()
{
    addRows();
}

void tst_ColorReading::focusMovesToEachNewColour()
{
    QFETCH(QString, which);
    QFETCH(int, key);
    QFETCH(QString, name);
    if (!AccessibleValueChanges::available())
        QSKIP("accessibility cannot be switched on in this build");
    QAccessible::installUpdateHandler(recordFocus);
    QWidget *w = widget(which);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);

    // On arrival, after Qt's own focus event for the widget: the colour,
    // naming the widget.
    w->setFocus();
    QTRY_COMPARE(childMovesOf(w).size(), 1);
    QCOMPARE(moves().last().object, w);
    QCOMPARE(moves().last().child, 0);
    const FocusMove arrival = childMovesOf(w).at(0);
    QCOMPARE(arrival.name, iface->text(QAccessible::Description));
    QCOMPARE(arrival.description, name);
    QVERIFY(iface->child(0)->state().focused);

    // Three keys, three new children with the new words and no name.
    QSet<QAccessible::Id> ids { arrival.id };
    for (int i = 1; i <= 3; ++i) {
        QTest::keyClick(w, Qt::Key(key));
        QCOMPARE(childMovesOf(w).size(), 1 + i);
        const FocusMove after = childMovesOf(w).last();
        QCOMPARE(after.name, iface->text(QAccessible::Description));
        QCOMPARE(after.description, QString());
        ids.insert(after.id);
    }
    QCOMPARE(ids.size(), 4);
    // The last one is the child now; the others are gone.
    QCOMPARE(QAccessible::uniqueId(iface->child(0)), childMovesOf(w).last().id);
    QVERIFY(!QAccessible::accessibleInterface(arrival.id));
}

// A colour changed while the widget is without the focus moves no focus.
void tst_ColorReading::noFocusNoMove()
{
    if (!AccessibleValueChanges::available())
        QSKIP("accessibility cannot be switched on in this build");
    QAccessible::installUpdateHandler(recordFocus);
    m_triangle->setColor(QColor(0x20, 0x40, 0x80));
    m_field->setCol(20, 30);
    m_scale->setCol(20, 30, 40);
    QCoreApplication::processEvents();
    QVERIFY(childMovesOf(m_triangle).isEmpty());
    QVERIFY(childMovesOf(m_field).isEmpty());
    QVERIFY(childMovesOf(m_scale).isEmpty());
    // A reader that looks finds the new words.
    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(m_field);
    QCOMPARE(field->child(0)->text(QAccessible::Name), field->text(QAccessible::Description));
}

void tst_ColorReading::applicationsDescriptionLeavesTheColour_data()
{
    addRows();
}

// A description that the application set is the widget's own; the child
// still reads the colour, the value text's words, and the keys are heard.
void tst_ColorReading::applicationsDescriptionLeavesTheColour()
{
    QFETCH(QString, which);
    QFETCH(int, key);
    if (!AccessibleValueChanges::available())
        QSKIP("accessibility cannot be switched on in this build");
    QWidget *w = widget(which);
    w->setAccessibleDescription(QStringLiteral("Pick one"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Pick one"));
    QCOMPARE(iface->child(0)->text(QAccessible::Name), iface->text(QAccessible::Value));

    QAccessible::installUpdateHandler(recordFocus);
    w->setFocus();
    QTRY_COMPARE(childMovesOf(w).size(), 1);
    QTest::keyClick(w, Qt::Key(key));
    QCOMPARE(childMovesOf(w).size(), 2);
    QCOMPARE(childMovesOf(w).last().name, iface->text(QAccessible::Value));
}

QT_RAVLIN_TEST_MAIN(tst_ColorReading)

#include "tst_colorreading.moc"
