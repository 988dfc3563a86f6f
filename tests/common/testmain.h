#ifndef QT_RAVLIN_TESTS_TESTMAIN_H
#define QT_RAVLIN_TESTS_TESTMAIN_H

#include <QtTest/QtTest>

// Like QTEST_MAIN, but the tests run headless (offscreen platform) unless the
// environment names a platform of its own, such as xcb under Xvfb.
#define QT_RAVLIN_TEST_MAIN(TestObject)                                                                                \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                            \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                                   \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }

#endif
