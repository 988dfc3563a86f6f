#include "testmain.h"

#include "ui_twopages.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>

// The form in twopages.ui, as a MultiPageWidget with two pages, put through
// uic at build time.
class MultiPageFormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void generatedFormHasBothPages()
    {
        QWidget form;
        Ui::TwoPages ui;
        ui.setupUi(&form);

        QCOMPARE(ui.pages->count(), 2);
        QCOMPARE(ui.pages->widget(0), ui.colourPage);
        QCOMPARE(ui.pages->widget(1), ui.notesPage);
        QCOMPARE(ui.colourPage->windowTitle(), QStringLiteral("Colours"));
        QCOMPARE(ui.notesPage->windowTitle(), QStringLiteral("Notes"));
        const QComboBox *selector = ui.pages->findChild<QComboBox *>();
        QCOMPARE(selector->count(), 2);
        QCOMPARE(selector->itemText(0), QStringLiteral("Colours"));
        QCOMPARE(selector->itemText(1), QStringLiteral("Notes"));
        QCOMPARE(ui.colorTriangle->parentWidget(), ui.colourPage);
        QCOMPARE(ui.luminancePicker->parentWidget(), ui.colourPage);
        QCOMPARE(ui.notesLabel->text(), QStringLiteral("Notes go here."));

        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(ui.pages->currentIndex(), 0);
        QVERIFY(ui.colorPicker->isVisible());
        ui.pages->setCurrentIndex(1);
        QVERIFY(ui.notesLabel->isVisible());
        QVERIFY(!ui.colorPicker->isVisible());
    }
};

QT_RAVLIN_TEST_MAIN(MultiPageFormTest)

#include "tst_multipageform.moc"
