// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "selectortitles.h"
#include "testmain.h"

#include "ui_translatedpages.h"
#include "ui_twopages.h"

#include <qt_ravlin_gui/multipagewidget.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>

// The form in twopages.ui, as a MultiPageWidget with two pages, put through
// uic at build time.
class tst_MultiPageForm : public QObject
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
        QCOMPARE(selectorTitles(ui.pages), QStringList({ QStringLiteral("Colours"), QStringLiteral("Notes") }));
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

    // retranslateUi() sets translatable titles after the pages were added,
    // so the selector keeps their numbered titles until they are retitled
    // as the README shows.
    void translatableTitlesNeedRetitling()
    {
        QWidget form;
        Ui::TranslatedPages ui;
        ui.setupUi(&form);
        QCOMPARE(ui.pages->count(), 2);
        QCOMPARE(ui.notesPage->windowTitle(), QStringLiteral("Notes"));
        QCOMPARE(selectorTitles(ui.pages), QStringList({ QStringLiteral("Page 1"), QStringLiteral("Page 2") }));

        for (int i = ui.pages->count() - 1; i >= 0; --i) {
            ui.pages->setCurrentIndex(i);
            ui.pages->setPageTitle(ui.pages->widget(i)->windowTitle());
        }
        QCOMPARE(selectorTitles(ui.pages), QStringList({ QStringLiteral("Colours"), QStringLiteral("Notes") }));
        QCOMPARE(ui.pages->currentIndex(), 0);
    }
};

QT_RAVLIN_TEST_MAIN(tst_MultiPageForm)

#include "tst_multipageform.moc"
