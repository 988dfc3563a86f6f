// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// A client of the installed package: public headers only, linked against the
// installed libraries.
#include <qt_ravlin_gui/qt_ravlin_gui.h>

#include <qt_ravlin_core/qtundocommand.h>
#include <qt_ravlin_core/qtundostack.h>
#include <qt_ravlin_gui/comundomanager.h>
#include <qt_ravlin_gui/multipagewidget.h>
#include <qt_ravlin_gui/qcolorluminancepicker.h>
#include <qt_ravlin_gui/qcolorpicker.h>
#include <qt_ravlin_gui/qtcolortriangle.h>
#include <qt_ravlin_gui/qtsingleapplication.h>
#include <qt_ravlin_gui/qtundomanager.h>

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>

// QAction is part of QtWidgets in Qt 5 and of QtGui in Qt 6.
#include <QAction>

#include <cstring>

// Checks from a client's side that the installed libraries export what their headers promise:
// constants, meta-objects, undo managers and widgets. The undo test pushes a counting command on a
// stack and reaches it through a manager, and the widget test connects signals by name and counts
// them in a Receiver. main() needs the application object before the tests run, because they
// create widgets. The declaration below lets the meta-object table hold its pointers as column
// values.
Q_DECLARE_METATYPE(const QMetaObject *)

class Receiver : public QObject
{
    Q_OBJECT
public:
    // Counts hits from whatever is connected, so a test that connects several signals compares
    // running totals.
    int calls = 0;
public Q_SLOTS:
    void hit() { ++calls; }
};

// The implicit constructor can call the protected one of the base class, which gives the client a
// manager that is not the singleton.
class ClientUndoManager : public QtUndoManager
{
    Q_OBJECT
};

// A step that counts up on redo and down on undo.
class ClientCommand : public QtUndoCommand
{
public:
    // Keeps only the pointer. The counter must be alive whenever the command is done or undone,
    // but destroying the command does not touch it.
    explicit ClientCommand(int *value)
        : QtUndoCommand(QStringLiteral("count"))
        , m_value(value)
    {
    }
    bool redo() override
    {
        ++*m_value;
        return true;
    }
    bool undo() override
    {
        --*m_value;
        return true;
    }

private:
    int *m_value;
};

class tst_Consumer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void optionConstants()
    {
        // QCOMPARE needs the same type on both sides, hence the std::size_t. The option is the 5
        // characters of the name plus two dashes, which makes 7.
        QCOMPARE(OPTNAME_MULTI.size(), std::size_t(5));
        QCOMPARE(OPTNAME_MULTI, std::string("multi"));
        QCOMPARE(OPT_MULTI.size(), std::size_t(7));
        QCOMPARE(OPT_MULTI, std::string("--") + OPTNAME_MULTI);
    }

    void versionRecord()
    {
        const void *first = GetDLLVersion_qt_ravlin();
        QVERIFY(first != nullptr);
        // Repeated calls must give the same address, so the record is not built anew for each
        // call.
        QCOMPARE(GetDLLVersion_qt_ravlin(), first);
        const unsigned char zero[8] = {};
        // Reads eight bytes, so the record must be at least that long, and they must all be zero.
        QCOMPARE(std::memcmp(first, zero, sizeof zero), 0);
    }

    void metaObjectChain_data()
    {
        QTest::addColumn<const QMetaObject *>("object");
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<const QMetaObject *>("superClass");
        QTest::newRow("single application") << &QtSingleApplication::staticMetaObject
                                            << QByteArray("QtSingleApplication") << &QApplication::staticMetaObject;
        QTest::newRow("undo manager") << &QtUndoManager::staticMetaObject << QByteArray("QtUndoManager")
                                      << &QObject::staticMetaObject;
        QTest::newRow("singleton undo manager")
            << &COMUndoManager::staticMetaObject << QByteArray("COMUndoManager") << &QtUndoManager::staticMetaObject;
        QTest::newRow("colour triangle") << &QtColorTriangle::staticMetaObject << QByteArray("QtColorTriangle")
                                         << &QWidget::staticMetaObject;
        // A class in a namespace reports its qualified name, so the expected text includes RVL::.
        QTest::newRow("colour picker") << &RVL::QColorPicker::staticMetaObject << QByteArray("RVL::QColorPicker")
                                       << &QFrame::staticMetaObject;
        QTest::newRow("luminance picker") << &RVL::QColorLuminancePicker::staticMetaObject
                                          << QByteArray("RVL::QColorLuminancePicker") << &QWidget::staticMetaObject;
        QTest::newRow("multi-page widget")
            << &MultiPageWidget::staticMetaObject << QByteArray("MultiPageWidget") << &QWidget::staticMetaObject;
    }

    void metaObjectChain()
    {
        QFETCH(const QMetaObject *, object);
        QFETCH(QByteArray, className);
        QFETCH(const QMetaObject *, superClass);
        QCOMPARE(QByteArray(object->className()), className);
        // Compares addresses, not names: the library and this program must agree on one
        // meta-object for each base class.
        QCOMPARE(object->superClass(), superClass);
    }

    // The managers' constructors are protected: a client reaches them through
    // a subclass of its own or through the singleton.
    void undoManagersDriveClientCommands()
    {
        Receiver receiver;
        COMUndoManager *manager = COMUndoManager::manager();
        QCOMPARE(COMUndoManager::manager(), manager);
        // A connection by name is looked up at run time and returns false if the signature is not
        // in the meta-object.
        QVERIFY(connect(manager, SIGNAL(changed()), &receiver, SLOT(hit())));

        QtUndoStack stack;
        QObject view;
        // The view is first tied to its stack and then made active, which is how the manager comes
        // to report on this stack.
        manager->associateView(&view, &stack);
        manager->setActiveView(&view);
        int value = 0;
        // push() also carries the command out, so the value goes from 0 to 1 here.
        QVERIFY(stack.push(new ClientCommand(&value)));
        QCOMPARE(value, 1);
        QVERIFY(manager->canUndo());
        // Asks only that changed() arrived, not how often.
        QVERIFY(receiver.calls > 0);

        QWidget parent;
        QAction *undo = manager->createUndoAction(&parent);
        QVERIFY(undo->isEnabled());
        undo->trigger();
        QCOMPARE(value, 0);
        QVERIFY(!manager->canUndo());
        QVERIFY(!undo->isEnabled());
        // The view and the stack are local to this test while the singleton is shared, so the tie
        // is cut before they are destroyed.
        manager->disassociateView(&view);

        ClientUndoManager ownManager;
        ownManager.associateView(&view, &stack);
        ownManager.setActiveView(&view);
        // The history lives in the stack: the command undone through the first manager can be
        // redone through this one.
        QVERIFY(ownManager.canRedo());
    }

    void widgetsConnectByName()
    {
        Receiver receiver;
        QtColorTriangle triangle;
        QVERIFY(connect(&triangle, SIGNAL(colorChanged(QColor)), &receiver, SLOT(hit())));
        triangle.setColor(Qt::red);
        // The one receiver serves all the widgets below, so the expected totals run 1, 2, 3.
        QCOMPARE(receiver.calls, 1);

        RVL::QColorPicker picker(nullptr);
        QVERIFY(qobject_cast<QFrame *>(&picker) != nullptr);
        // hit() takes no arguments, which Qt allows for a signal that has some. Only the
        // connection is checked here; the picker adds nothing to the total.
        QVERIFY(connect(&picker, SIGNAL(newCol(int, int)), &receiver, SLOT(hit())));

        RVL::QColorLuminancePicker luminance;
        QVERIFY(connect(&luminance, SIGNAL(newHsv(int, int, int)), &receiver, SLOT(hit())));
        // Calls the slot by name, as a client without its declaration would, and expects exactly
        // one newHsv().
        QMetaObject::invokeMethod(&luminance, "setCol", Q_ARG(int, 10), Q_ARG(int, 20));
        QCOMPARE(receiver.calls, 2);

        MultiPageWidget pages;
        QVERIFY(connect(&pages, SIGNAL(pageTitleChanged(QString)), &receiver, SLOT(hit())));
        pages.addPage(new QWidget);
        QCOMPARE(pages.count(), 1);
        QCOMPARE(pages.property("pageTitle").toString(), QStringLiteral("Page 1"));
        pages.setPageTitle(QStringLiteral("First"));
        // Only setPageTitle() adds to the total. Had addPage() emitted the title too, it would be
        // 4.
        QCOMPARE(receiver.calls, 3);
    }
};

int main(int argc, char *argv[])
{
    // The process id makes the application id differ between test runs at the same time, so they
    // do not take each other for a running instance.
    QtSingleApplication app(
        QStringLiteral("qt-ravlin-consumer-%1").arg(QCoreApplication::applicationPid()), argc, argv);
    if (app.isRunning()) {
        qWarning("a fresh application id must not be running anywhere else");
        return 1;
    }
    tst_Consumer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_consumer.moc"
