// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

// The gallery as it looks: in English, German and French every text fits its
// widget and uses the language's quotation marks, buttons leave room around
// their labels, input frames show in the dark palette, and the screenshots
// show the same focus on every run. CTest runs it at scale 1 and 2.
#include "colorcontrast.h"
#include "gallerypalette.h"
#include "gallerystyle.h"
#include "gallerytesting.h"
#include "gallerytranslations.h"
#include "pickerpage.h"
#include "quotationmarks.h"
#include "swatcheditorpage.h"
#include "testmain.h"
#include "trianglepage.h"

#include <qt_ravlin_gui/multipagewidget.h>
#include <qt_ravlin_gui/qcolorpicker.h>
#include <qt_ravlin_gui/qtcolortriangle.h>

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QToolButton>

namespace {

// With Qt::TextShowMnemonic the "&" of a mnemonic is not counted, so "&Add" measures like "Add".
// The default flag suits text that is shown exactly as it stands.
int textWidth(const QFontMetrics &metrics, const QString &text, int flags = Qt::TextSingleLine)
{
    return metrics.size(flags, text).width();
}

// The width a line edit has for its text: its contents less the frame, the
// text margins, Qt's margin of 2 pixels on each side and the buttons shown
// inside it.
int lineEditRoom(QLineEdit *edit)
{
    // QLineEdit::initStyleOption() is protected, so the fields are filled in by hand the way the
    // widget does it. The style then answers for the frame that it really draws.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    // For example, contents 150 pixels wide without text margins leave 146, and a button of 20
    // pixels shown inside leaves 126.
    int room = contents.width() - edit->textMargins().left() - edit->textMargins().right() - 4;
    const QList<QToolButton *> buttons = edit->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (const QToolButton *button : buttons) {
        // isVisibleTo() asks about the button relative to the edit, so the answer does not depend
        // on whether the edit's own parents are shown.
        if (button->isVisibleTo(edit))
            room -= button->width();
    }
    return room;
}

// Asks the style for the edit field alone, which leaves out the arrow and the frame. The option is
// filled in by hand because QComboBox::initStyleOption() is protected.
int comboBoxRoom(QComboBox *combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.currentText = combo->currentText();
    option.subControls = QStyle::SC_All;
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
}

// The colour of the widget's left frame: of its first columns, in the middle
// row, the one that stands out most from the window colour.
QColor leftFrame(QWidget *widget, const QColor &window)
{
    const QImage image = widget->grab().toImage();
    QColor best = image.pixelColor(0, image.height() / 2);
    // The grab has device pixels, so three logical columns are six at scale 2. Of equally strong
    // columns the leftmost wins.
    for (int x = 0; x < 3 * image.devicePixelRatio(); ++x) {
        const QColor c = image.pixelColor(x, image.height() / 2);
        if (contrast(c, window) > contrast(best, window))
            best = c;
    }
    return best;
}

} // namespace

class tst_GalleryLooks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void textsFitInEveryLanguage_data();
    void textsFitInEveryLanguage();
    void framesShowInTheDarkPalette_data();
    void framesShowInTheDarkPalette();
    void screenshotsShowTheSameFocus();
    void errorAndPlaceholderTextsStandOut_data();
    void errorAndPlaceholderTextsStandOut();
    void firstSizeFitsTheScreen();
    void crosshairStaysWholeAtTheEdges_data();
    void crosshairStaysWholeAtTheEdges();

private:
    // Every problem of the page in front, one line each.
    QStringList problemsOnPage(const QString &language);

    // Opened by the tests and not by init(), because the language has to be installed before the
    // window is built.
    GalleryWindow *m_window = nullptr;
};

void tst_GalleryLooks::init()
{
    // Tells the scale 1 and scale 2 runs apart in the log.
    qInfo("device pixel ratio %g", qApp->devicePixelRatio());
}

void tst_GalleryLooks::cleanup()
{
    closeGallery(m_window);
    QApplication::setPalette(lightPalette());
    // Also needed by the English row and the later tests, which install no language themselves and
    // would otherwise keep the last one.
    installGalleryTranslations(QLocale(QLocale::English));
}

void tst_GalleryLooks::textsFitInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addRow("English") << "en";
    QTest::addRow("German") << "de";
    QTest::addRow("French") << "fr";
}

void tst_GalleryLooks::textsFitInEveryLanguage()
{
    QFETCH(QString, language);
    // English is checked even without translation files, as the source texts are English. The
    // other languages are skipped when installing them fails, since the window would then show
    // English texts under another language's rules.
    if (language != QLatin1String("en") && !installGalleryTranslations(QLocale(language)))
        QSKIP("built without the Qt Linguist tools, so without translations");
    m_window = openGallery();
    QVERIFY(m_window);
    // A step whose description quotes a name, for the Undo action's text.
    m_window->pages()->setCurrentIndex(EditorPageIndex);
    QTest::mouseClick(m_window->editorPage()->button(QStringLiteral("add")), Qt::LeftButton);

    QStringList problems;
    for (int i = 0; i < m_window->pages()->count(); ++i) {
        m_window->pages()->setCurrentIndex(i);
        // Showing a page posts layout requests. They are delivered now, so that the widths
        // measured next are the final ones and not those from before the switch.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (const QString &problem : problemsOnPage(language))
            problems << m_window->pages()->widget(i)->objectName() + QStringLiteral(": ") + problem;
    }
    // Several widgets or actions with the same text give identical lines on one page. The same
    // text on another page stays, since the page's name comes first.
    problems.removeDuplicates();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// Works in two passes. The widgets are measured one by one while their texts are collected;
// afterwards the collected texts, together with those of all actions, are checked for the
// language's quotation marks.
QStringList tst_GalleryLooks::problemsOnPage(const QString &language)
{
    QStringList problems;
    QStringList texts;
    const QList<QWidget *> widgets = m_window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // Widgets on the pages behind are not visible and may have no valid size yet, so the
        // caller brings each page forward in turn. The tool bar is measured again with every page.
        if (!widget->isVisible())
            continue;
        const QFontMetrics metrics = widget->fontMetrics();
        const QString name = QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ');
        if (auto *button = qobject_cast<QPushButton *>(widget)) {
            texts << button->text() << button->toolTip();
            // At least an average character's room on each side.
            const int room = button->width() - textWidth(metrics, button->text(), Qt::TextShowMnemonic);
            // With an average character of 7 pixels the limit is 14: a label of 60 pixels passes
            // on a button of 80, with 20 to spare, and is reported on one of 72, with 12.
            if (room < 2 * metrics.averageCharWidth())
                problems << name + button->text() + QStringLiteral(": %1 pixels beside the label").arg(room);
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            // Measured as plain text, rich text would count its tags as well, so such labels are
            // left out.
            if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
                continue;
            texts << label->text();
            const QRect room = label->contentsRect();
            // A wrapping label has its width fixed and fails when it needs more height; any other
            // label fails when its single line is too wide.
            const bool cut = label->wordWrap() ? label->heightForWidth(room.width()) > room.height()
                                               : textWidth(metrics, label->text(), Qt::TextShowMnemonic) > room.width();
            if (cut)
                problems << name + label->text() + QStringLiteral(": cut");
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            // Spin boxes hold a QLineEdit of their own, so their text is measured here too.
            texts << edit->placeholderText() << edit->toolTip();
            // The placeholder is visible only while the field is empty, so only then does it have
            // to fit.
            const QString shown = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
            if (textWidth(metrics, shown) > lineEditRoom(edit))
                problems << name + shown
                        + QStringLiteral(": cut, %1 of %2 pixels")
                              .arg(lineEditRoom(edit))
                              .arg(textWidth(metrics, shown));
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            // All entries are checked for quotation marks, but only the current one has to fit
            // into the closed box.
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
            if (textWidth(metrics, combo->currentText()) > comboBoxRoom(combo))
                problems << name + combo->currentText() + QStringLiteral(": cut");
        }
    }
    // Includes the Undo action, whose text quotes a swatch name after the step made by the caller.
    const QList<QAction *> actions = m_window->findChildren<QAction *>();
    for (const QAction *action : actions)
        texts << action->text() << action->toolTip();
    for (const QString &text : qAsConst(texts)) {
        const QString problem = quotationProblem(text, language);
        if (!problem.isEmpty())
            problems << text + QStringLiteral(": ") + problem;
    }
    return problems;
}

void tst_GalleryLooks::framesShowInTheDarkPalette_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("widget");
    // The casts match the int column: the row's << operator does not convert from an enum.
    QTest::addRow("colour field") << int(TrianglePageIndex) << QStringLiteral("colorField");
    QTest::addRow("undo limit") << int(TrianglePageIndex) << QStringLiteral("undoLimit");
    QTest::addRow("swatch list") << int(EditorPageIndex) << QStringLiteral("swatches");
    QTest::addRow("page title field") << int(PagesPageIndex) << QStringLiteral("pageTitle");
}

// Against the window around the field and the field's own background.
void tst_GalleryLooks::framesShowInTheDarkPalette()
{
    QFETCH(int, page);
    QFETCH(QString, widget);
    m_window = openGallery();
    QVERIFY(m_window);
    m_window->darkAction()->trigger();
    m_window->pages()->setCurrentIndex(page);
    QWidget *field = m_window->findChild<QWidget *>(widget);
    QVERIFY(field);
    const QPalette dark = darkPalette();
    // The palette may reach the widgets only through the event loop, so the test waits for the
    // field itself before it takes a picture.
    QTRY_COMPARE(field->palette().color(QPalette::Window), dark.color(QPalette::Window));
    // A focused field may draw its frame in a highlight colour, which would hide a plain frame
    // that is too dark.
    field->clearFocus();

    const QColor frame = leftFrame(field, dark.color(QPalette::Window));
    const QString seen = frame.name();
    // The frame has to stand out on both sides: from the window around it here, from the field's
    // own background in the next check. A frame close to either colour would seem to melt into it.
    QVERIFY2(contrast(frame, dark.color(QPalette::Window)) >= 1.8, qPrintable(seen));
    QVERIFY2(contrast(frame, dark.color(QPalette::Base)) >= 1.8, qPrintable(seen));
}

void tst_GalleryLooks::errorAndPlaceholderTextsStandOut_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addRow("light") << false;
    QTest::addRow("dark") << true;
}

// Each text's most distinct pixel from its background, the core of its
// strokes, stands out by 4.5 to 1 or more.
void tst_GalleryLooks::errorAndPlaceholderTextsStandOut()
{
    QFETCH(bool, dark);
    m_window = openGallery();
    QVERIFY(m_window);
    m_window->darkAction()->setChecked(dark);
    const QPalette palette = dark ? darkPalette() : lightPalette();
    QTRY_COMPARE(m_window->palette().color(QPalette::Window), palette.color(QPalette::Window));

    // The colours the texts are drawn in, and, where glyphs are drawn, the
    // most distinct pixel of the text from its background, the core of its
    // strokes. Under Wine the offscreen platform draws no glyphs.
    const auto mostDistinct = [](QWidget *widget, const QColor &background) {
        const QImage image = widget->grab().toImage();
        double best = 1.0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                best = qMax(best, contrast(image.pixelColor(x, y), background));
        }
        return best;
    };
#ifdef Q_OS_WIN
    const bool glyphsDrawn = false;
#else
    const bool glyphsDrawn = true;
#endif

    // A failed undo shows the swatch page's error text.
    m_window->pages()->setCurrentIndex(EditorPageIndex);
    SwatchEditorPage *editor = m_window->editorPage();
    QTest::mouseClick(editor->button(QStringLiteral("addFragile")), Qt::LeftButton);
    press(editor->list(), UndoKeys);
    auto *problem = editor->findChild<QLabel *>(QStringLiteral("problem"));
    QVERIFY(problem && !problem->text().isEmpty());
    // The label had no text, and so no height, until now.
    QTRY_VERIFY(problem->height() >= problem->fontMetrics().height());
    const QColor window = palette.color(QPalette::Window);
    const double drawnIn = contrast(problem->palette().color(QPalette::WindowText), window);
    QVERIFY2(drawnIn >= 4.5, qPrintable(QStringLiteral("error text colour %1:1").arg(drawnIn)));
    if (glyphsDrawn) {
        const double seen = mostDistinct(problem, window);
        QVERIFY2(seen >= 4.5, qPrintable(QStringLiteral("error text %1:1").arg(seen)));
    }

    // The placeholders of the empty fields, without their frames.
    QStringList faint;
    for (int page = 0; page < m_window->pages()->count(); ++page) {
        m_window->pages()->setCurrentIndex(page);
        const QList<QLineEdit *> edits = m_window->pages()->widget(page)->findChildren<QLineEdit *>();
        for (QLineEdit *edit : edits) {
            if (!edit->isVisible() || edit->placeholderText().isEmpty() || !edit->text().isEmpty())
                continue;
            const QColor base = edit->palette().color(QPalette::Base);
            const double placeholder = contrast(edit->palette().color(QPalette::PlaceholderText), base);
            if (placeholder < 4.5)
                faint << QStringLiteral("%1 colour %2:1").arg(edit->objectName()).arg(placeholder);
            if (!glyphsDrawn)
                continue;
            edit->clearFocus();
            QLineEdit copy;
            copy.setPlaceholderText(edit->placeholderText());
            copy.setFrame(false);
            copy.resize(edit->size());
            copy.setPalette(edit->palette());
            const double seen = mostDistinct(&copy, base);
            if (seen < 4.5)
                faint << QStringLiteral("%1 %2:1").arg(edit->objectName()).arg(seen);
        }
    }
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral(", "))));
}

// On an X screen of 1600 by 1000 pixels at scale 2, which has room for 800
// by 500, the window opens no larger than the screen: its screenshots, taken
// at the screen's pixel ratio, show its size.
void tst_GalleryLooks::firstSizeFitsTheScreen()
{
    if (!qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        QSKIP("the run at scale 1 starts a gallery at scale 2 of its own");
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        QSKIP("Xvfb not found (Debian package xvfb)");
    QProcess server;
    // -displayfd 1: the server writes its display number to its output.
    server.start(xvfb, { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("1600x1000x24") });
    QVERIFY(server.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine(), 20000);
    const QString display = QLatin1Char(':') + QString::fromLatin1(server.readLine().trimmed());

    QTemporaryDir shots;
    QVERIFY(shots.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess gallery;
    gallery.setProcessEnvironment(environment);
    gallery.start(QStringLiteral(GALLERY_EXECUTABLE),
        { QStringLiteral("--id"), QStringLiteral("size-%1").arg(QCoreApplication::applicationPid()),
            QStringLiteral("--screenshots"), shots.path() });
    const bool finished = gallery.waitForFinished(60000);
    server.terminate();
    server.waitForFinished();
    QVERIFY(finished);
    QCOMPARE(gallery.exitCode(), 0);
    const QImage shot(shots.filePath(QStringLiteral("gallery-1-triangle.png")));
    QVERIFY(!shot.isNull());
    QVERIFY2(shot.width() <= 1600 && shot.height() <= 1000,
        qPrintable(QStringLiteral("%1x%2 pixels").arg(shot.width()).arg(shot.height())));
    // Still a good part of the screen.
    QVERIFY(shot.width() >= 1200 && shot.height() >= 800);
}

void tst_GalleryLooks::crosshairStaysWholeAtTheEdges_data()
{
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("saturation");
    // The field's corners: hue falls from left to right, saturation from top
    // to bottom.
    QTest::addRow("top left") << 359 << 255;
    QTest::addRow("top right") << 0 << 255;
    QTest::addRow("bottom left") << 359 << 0;
    QTest::addRow("bottom right") << 0 << 0;
}

// Both bars of the crosshair, 20 pixels each, show in full wherever the
// selection lies.
void tst_GalleryLooks::crosshairStaysWholeAtTheEdges()
{
    QFETCH(int, hue);
    QFETCH(int, saturation);
    m_window = openGallery();
    QVERIFY(m_window);
    m_window->pages()->setCurrentIndex(PickerPageIndex);
    RVL::QColorPicker *field = m_window->pickerPage()->field();
    field->setCol(hue, saturation);
    field->clearFocus();
    const QImage image = field->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    // The selected point: (360 - h) * 219 / 360 and (255 - s) * 199 / 255
    // into the 220 by 200 field.
    const QPoint c = field->contentsRect().topLeft()
        + QPoint((360 - hue) * 219 / 360, (255 - saturation) * 199 / 255);
    QStringList missing;
    for (int i = -9; i <= 10; ++i) {
        for (const QPoint &p : { QPoint(c.x() + i, c.y()), QPoint(c.x(), c.y() + i) }) {
            const QPoint device((p.x() + 0.5) * ratio, (p.y() + 0.5) * ratio);
            if (!image.rect().contains(device) || image.pixelColor(device) != QColor(Qt::black))
                missing << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
}

// Two galleries started one after the other save the same pictures, the
// focus included: the triangle's focus cue shows on its page.
void tst_GalleryLooks::screenshotsShowTheSameFocus()
{
    // Both folders are deleted with these objects, which must live until the last picture has been
    // read at the end of the test.
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(first.isValid() && second.isValid());
    QStringList files;
    for (const QTemporaryDir *dir : { &first, &second }) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
        QProcess gallery;
        gallery.setProcessEnvironment(environment);
        // Both runs use the same id, which works because the first has ended before the second
        // starts. The process id keeps test programs running side by side apart.
        gallery.start(QStringLiteral(GALLERY_EXECUTABLE),
            { QStringLiteral("--id"), QStringLiteral("looks-%1").arg(QCoreApplication::applicationPid()),
                QStringLiteral("--screenshots"), dir->path() });
        QVERIFY(gallery.waitForFinished(60000));
        QCOMPARE(gallery.exitStatus(), QProcess::NormalExit);
        QCOMPARE(gallery.exitCode(), 0);
        // Overwritten in each round, so the list that remains is the second run's. A picture
        // missing from the first run then loads as a null image below and fails there.
        files = QDir(dir->path()).entryList({ QStringLiteral("*.png") }, QDir::Files, QDir::Name);
    }
    QCOMPARE(files.size(), 10);
    for (const QString &file : qAsConst(files)) {
        const QImage a(first.filePath(file));
        const QImage b(second.filePath(file));
        // Two null images compare equal, so without the first condition a pair of unreadable files
        // would pass.
        QVERIFY2(!a.isNull() && a == b, qPrintable(file));
    }

    // The focused triangle's cue: the ring's top edge in the text colour.
    m_window = openGallery();
    // This window only supplies the triangle's position and the text colour; the pixels come from
    // the saved picture. It must therefore be laid out like the window in the picture.
    QVERIFY(m_window);
    QtColorTriangle *triangle = m_window->trianglePage()->triangle();
    const QImage shot(first.filePath(QStringLiteral("gallery-1-triangle.png")));
    const QPoint top = triangle->mapTo(m_window, QPoint(triangle->width() / 2, 0));
    const QColor text = m_window->palette().color(QPalette::WindowText);
    // A picture loaded from a plain file name usually reports a ratio of 1 whatever the scale it
    // was taken at, so the application's ratio is used then.
    const qreal ratio = shot.devicePixelRatio() > 1 ? shot.devicePixelRatio() : qApp->devicePixelRatio();
    const int side = qMin(triangle->width(), triangle->height());
    bool cue = false;
    for (int y = 0; y < 6 * ratio; ++y) {
        // The ring fills a centred square with the shorter side as its edge. In a triangle widget
        // of 300 by 400 pixels the side is 300, and the ring begins (400 - 300) / 2 = 50 pixels
        // down. The position is scaled first and y added afterwards, as y already counts device
        // pixels.
        const QPoint at(int(top.x() * ratio), int((top.y() + (triangle->height() - side) / 2) * ratio) + y);
        // One pixel close to the text colour is enough, anywhere in the first six logical rows,
        // which are twelve rows at ratio 2.
        cue = cue || contrast(shot.pixelColor(at), text) < 1.5;
    }
    QVERIFY(cue);
}

QT_RAVLIN_TEST_MAIN(tst_GalleryLooks)
#include "tst_gallerylooks.moc"
