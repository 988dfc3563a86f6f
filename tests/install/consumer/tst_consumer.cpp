// A client of the installed package: public headers only, linked against the
// installed libraries.
#include <qt_ravlin_gui/qt_ravlin_gui.h>

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>

#include <cstring>

#if __has_include(<qt_ravlin_gui/qtsingleapplication.h>)
#include <qt_ravlin_gui/qtsingleapplication.h>
#define HAVE_SINGLE_APPLICATION
#endif
#if __has_include(<qt_ravlin_gui/comundomanager.h>)
#include <qt_ravlin_core/qtundostack.h>
#include <qt_ravlin_gui/comundomanager.h>
#include <qt_ravlin_gui/qtundomanager.h>
#define HAVE_UNDO
#endif
#if __has_include(<qt_ravlin_gui/qtcolortriangle.h>)
#include <qt_ravlin_gui/qtcolortriangle.h>
#define HAVE_COLOR_TRIANGLE
#endif
#if __has_include(<qt_ravlin_gui/qcolorpicker.h>)
#include <qt_ravlin_gui/qcolorluminancepicker.h>
#include <qt_ravlin_gui/qcolorpicker.h>
#define HAVE_COLOR_PICKERS
#endif
#if __has_include(<qt_ravlin_gui/multipagewidget.h>)
#include <qt_ravlin_gui/multipagewidget.h>
#define HAVE_MULTI_PAGE
#endif

// Receives a signal connected by name, whatever its arguments.
Q_DECLARE_METATYPE(const QMetaObject *)

class Receiver : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
public Q_SLOTS:
    void hit() { ++calls; }
};

#ifdef HAVE_UNDO
class ClientUndoManager : public QtUndoManager
{
    Q_OBJECT
};
#endif

class tst_Consumer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void optionConstants()
    {
        QCOMPARE(OPTNAME_MULTI.size(), std::size_t(5));
        QCOMPARE(OPTNAME_MULTI, std::string("multi"));
        QCOMPARE(OPT_MULTI.size(), std::size_t(7));
        QCOMPARE(OPT_MULTI, std::string("--") + OPTNAME_MULTI);
    }

    void versionRecord()
    {
        const void *first = GetDLLVersion_qt_ravlin();
        QVERIFY(first != nullptr);
        QCOMPARE(GetDLLVersion_qt_ravlin(), first);
        const unsigned char zero[8] = {};
        QCOMPARE(std::memcmp(first, zero, sizeof zero), 0);
    }

    void metaObjectChain_data()
    {
        QTest::addColumn<const QMetaObject *>("object");
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<const QMetaObject *>("superClass");
        QTest::newRow("client class") << &Receiver::staticMetaObject << QByteArray("Receiver")
                                      << &QObject::staticMetaObject;
#ifdef HAVE_SINGLE_APPLICATION
        QTest::newRow("single application") << &QtSingleApplication::staticMetaObject
                                            << QByteArray("QtSingleApplication") << &QApplication::staticMetaObject;
#endif
#ifdef HAVE_UNDO
        QTest::newRow("undo manager") << &QtUndoManager::staticMetaObject << QByteArray("QtUndoManager")
                                      << &QObject::staticMetaObject;
        QTest::newRow("singleton undo manager")
            << &COMUndoManager::staticMetaObject << QByteArray("COMUndoManager") << &QtUndoManager::staticMetaObject;
#endif
#ifdef HAVE_COLOR_TRIANGLE
        QTest::newRow("colour triangle") << &QtColorTriangle::staticMetaObject << QByteArray("QtColorTriangle")
                                         << &QWidget::staticMetaObject;
#endif
#ifdef HAVE_COLOR_PICKERS
        QTest::newRow("colour picker") << &RVL::QColorPicker::staticMetaObject << QByteArray("RVL::QColorPicker")
                                       << &QFrame::staticMetaObject;
        QTest::newRow("luminance picker") << &RVL::QColorLuminancePicker::staticMetaObject
                                          << QByteArray("RVL::QColorLuminancePicker") << &QWidget::staticMetaObject;
#endif
#ifdef HAVE_MULTI_PAGE
        QTest::newRow("multi-page widget")
            << &MultiPageWidget::staticMetaObject << QByteArray("MultiPageWidget") << &QWidget::staticMetaObject;
#endif
    }

    void metaObjectChain()
    {
        QFETCH(const QMetaObject *, object);
        QFETCH(QByteArray, className);
        QFETCH(const QMetaObject *, superClass);
        QCOMPARE(QByteArray(object->className()), className);
        QCOMPARE(object->superClass(), superClass);
    }

    void classesWorkThroughTheirInterface()
    {
        Receiver receiver;
#ifdef HAVE_UNDO
        COMUndoManager *manager = COMUndoManager::manager();
        QCOMPARE(COMUndoManager::manager(), manager);
        QVERIFY(connect(manager, SIGNAL(changed()), &receiver, SLOT(hit())));
        ClientUndoManager ownManager;
        QtUndoStack stack;
        QObject view;
        ownManager.associateView(&view, &stack);
        ownManager.setActiveView(&view);
        QVERIFY(!ownManager.canUndo());
#endif
#ifdef HAVE_COLOR_TRIANGLE
        QtColorTriangle triangle;
        QVERIFY(connect(&triangle, SIGNAL(colorChanged(QColor)), &receiver, SLOT(hit())));
        triangle.setColor(Qt::red);
        QCOMPARE(receiver.calls, 1);
        QVERIFY(qobject_cast<QWidget *>(&triangle));
#endif
#ifdef HAVE_COLOR_PICKERS
        RVL::QColorPicker picker(nullptr);
        QVERIFY(qobject_cast<QFrame *>(&picker) != nullptr);
        QVERIFY(connect(&picker, SIGNAL(newCol(int, int)), &receiver, SLOT(hit())));
        RVL::QColorLuminancePicker luminance;
        QVERIFY(connect(&luminance, SIGNAL(newHsv(int, int, int)), &receiver, SLOT(hit())));
#endif
#ifdef HAVE_MULTI_PAGE
        MultiPageWidget pages;
        QVERIFY(connect(&pages, SIGNAL(currentIndexChanged(int)), &receiver, SLOT(hit())));
        pages.addPage(new QWidget);
        QCOMPARE(pages.count(), 1);
#endif
        Q_UNUSED(receiver);
    }
};

int main(int argc, char *argv[])
{
#ifdef HAVE_SINGLE_APPLICATION
    QtSingleApplication app(
        QStringLiteral("qt-ravlin-consumer-%1").arg(QCoreApplication::applicationPid()), argc, argv);
    if (app.isRunning()) {
        qWarning("a fresh application id must not be running anywhere else");
        return 1;
    }
#else
    QApplication app(argc, argv);
#endif
    tst_Consumer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_consumer.moc"
