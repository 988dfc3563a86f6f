// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "gallerywindow.h"

#include "accessiblenames.h"
#include "colormodel.h"
#include "galleryicon.h"
#include "gallerypalette.h"
#include "launchmessage.h"
#include "logpage.h"
#include "pagespage.h"
#include "pickerpage.h"
#include "swatcheditorpage.h"
#include "trianglepage.h"

#include <qt_ravlin_core/qtundostack.h>
#include <qt_ravlin_gui/comundomanager.h>
#include <qt_ravlin_gui/multipagewidget.h>
#include <qt_ravlin_gui/qt_ravlin_gui_version.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtGui/QClipboard>
#include <QtCore/QtMath>
#include <QtGui/QKeySequence>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

// QAction is part of QtWidgets in Qt 5 and of QtGui in Qt 6.
#include <QAction>

namespace {

const int StatusTimeout = 10000;
const int StatusLength = 200;
// The spin box reaches far enough for any history a person keeps.
const int LargestLimitShown = 9999;
// How long the screenshots wait for the window to become active, and how
// often they look, in milliseconds.
const int ActivationTimeout = 5000;
const int ActivationPoll = 10;
// The size the window asks for first, and the share of the screen's room for
// windows that it takes at most, leaving some for the window's frame.
const QSize WishedSize(760, 520);
const qreal LargestScreenShare = 0.92;

} // namespace

GalleryWindow::GalleryWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_color(new ColorModel(QColor(0x2f, 0x8f, 0x5f), this))
    , m_pages(new MultiPageWidget)
    , m_triangle(new TrianglePage(m_color))
    , m_pickers(new PickerPage(m_color))
    , m_editor(new SwatchEditorPage)
    , m_pagesDemo(new PagesPage)
    , m_log(new LogPage)
    , m_undo(nullptr)
    , m_redo(nullptr)
    , m_copy(nullptr)
    , m_dark(nullptr)
    , m_limit(new QSpinBox)
{
    setWindowTitle(tr("qt_ravlin_gui gallery"));
    setWindowIcon(galleryIcon());
    m_pages->setObjectName(QStringLiteral("pages"));
    addPage(m_triangle);
    addPage(m_pickers);
    addPage(m_editor);
    addPage(m_pagesDemo);
    addPage(m_log);
    nameContainerParts(m_pages, tr("Gallery page"));

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(m_pages);
    setCentralWidget(central);

    buildActions();

    connect(m_pages, &MultiPageWidget::currentIndexChanged, this, &GalleryWindow::pageShown);
    pageShown(m_pages->currentIndex());
    resize(firstSize());
}

GalleryWindow::~GalleryWindow() = default;

ColorModel *GalleryWindow::colorModel() const
{
    return m_color;
}

MultiPageWidget *GalleryWindow::pages() const
{
    return m_pages;
}

TrianglePage *GalleryWindow::trianglePage() const
{
    return m_triangle;
}

PickerPage *GalleryWindow::pickerPage() const
{
    return m_pickers;
}

SwatchEditorPage *GalleryWindow::editorPage() const
{
    return m_editor;
}

PagesPage *GalleryWindow::pagesPage() const
{
    return m_pagesDemo;
}

LogPage *GalleryWindow::logPage() const
{
    return m_log;
}

QAction *GalleryWindow::undoAction() const
{
    return m_undo;
}

QAction *GalleryWindow::redoAction() const
{
    return m_redo;
}

QAction *GalleryWindow::copyColorAction() const
{
    return m_copy;
}

QAction *GalleryWindow::darkAction() const
{
    return m_dark;
}

QSpinBox *GalleryWindow::undoLimitBox() const
{
    return m_limit;
}

QString GalleryWindow::aboutText()
{
    return tr("<p><b>qt_ravlin_gui gallery</b> %1</p>"
              "<p>Every part of the qt_ravlin_gui library at work.</p>"
              "<p>Library: qt_ravlin_gui %2<br>Qt: %3 (built with %4)</p>")
        .arg(QCoreApplication::applicationVersion(), QStringLiteral(QT_RAVLIN_GUI_VERSION_STRING),
            QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR));
}

void GalleryWindow::showMessage(const QString &message)
{
    m_log->addMessage(message);
    // The log shows the start of a long message; the status bar less.
    QString line = LaunchMessage::preview(message);
    if (line.size() > StatusLength)
        line = line.left(StatusLength) + QChar(0x2026);
    statusBar()->showMessage(line, StatusTimeout);
}

QStringList GalleryWindow::saveScreenshots(const QString &directory)
{
    const QDir dir(directory);
    if (!dir.mkpath(QStringLiteral(".")))
        return QStringList();
    const int shown = m_pages->currentIndex();
    const bool wasDark = m_dark->isChecked();
    // Only the active window shows where the focus is, and a window that
    // becomes active later takes the focus where it likes: every picture
    // waits for that, so that each run shows the focus on the same widget.
    waitUntilActive(ActivationTimeout);
    QStringList written;
    for (const bool dark : { false, true }) {
        m_dark->setChecked(dark);
        // Qt 6 hands a new application palette on from the event loop.
        QCoreApplication::processEvents();
        for (int i = 0; i < m_pages->count(); ++i) {
            m_pages->setCurrentIndex(i);
            // As a user who has just picked the page and works on it.
            m_pages->widget(i)->setFocus(Qt::OtherFocusReason);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QString name = dark ? QStringLiteral("gallery-%1-%2-dark.png") : QStringLiteral("gallery-%1-%2.png");
            const QString file = dir.absoluteFilePath(name.arg(i + 1).arg(m_pages->widget(i)->objectName()));
            if (!grab().save(file, "PNG"))
                return QStringList();
            written << file;
        }
    }
    m_dark->setChecked(wasDark);
    QCoreApplication::processEvents();
    m_pages->setCurrentIndex(shown);
    return written;
}

bool GalleryWindow::waitUntilActive(int timeout)
{
    activateWindow();
    QElapsedTimer clock;
    clock.start();
    while (!isActiveWindow() && clock.elapsed() < timeout) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, ActivationPoll);
        QThread::msleep(ActivationPoll);
    }
    return isActiveWindow();
}

QSize GalleryWindow::firstSize() const
{
    // A screen of 1600 by 1000 pixels at scale 2 has room for 800 by 500 or
    // less: the window takes less than it wishes rather than running off
    // the screen, but never less than its contents need.
    QSize size = WishedSize;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableGeometry().size();
        size = size.boundedTo(QSize(qFloor(room.width() * LargestScreenShare), qFloor(room.height() * LargestScreenShare)));
    }
    return size.expandedTo(minimumSizeHint());
}

void GalleryWindow::addPage(GalleryPage *page)
{
    m_pages->addPage(page);
    COMUndoManager::manager()->associateView(page, page->undoStack());
    connect(page->undoStack(), &QtUndoStack::signalShowErrorMsg, this,
        [this](const QString &message) { statusBar()->showMessage(message, StatusTimeout); });
}

void GalleryWindow::buildActions()
{
    COMUndoManager *const manager = COMUndoManager::manager();
    m_undo = manager->createUndoAction(this);
    m_undo->setObjectName(QStringLiteral("undo"));
    m_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redo = manager->createRedoAction(this);
    m_redo->setObjectName(QStringLiteral("redo"));
    m_redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));

    auto *clearAll = new QAction(tr("Clear all undo histories"), this);
    clearAll->setObjectName(QStringLiteral("clearAll"));
    connect(clearAll, &QAction::triggered, manager, [manager] {
        manager->clearAllStack();
        manager->updateActions();
    });
    // A text field with the focus copies its own selection: its shortcut
    // comes first.
    m_copy = new QAction(tr("&Copy colour"), this);
    m_copy->setObjectName(QStringLiteral("copyColor"));
    m_copy->setShortcut(QKeySequence::Copy);
    m_copy->setToolTip(tr("Puts the current colour on the clipboard as #rrggbb."));
    connect(m_copy, &QAction::triggered, this,
        [this] { QGuiApplication::clipboard()->setText(m_color->color().name()); });
    auto *quit = new QAction(tr("&Quit"), this);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, &QWidget::close);

    m_dark = new QAction(tr("&Dark palette"), this);
    m_dark->setObjectName(QStringLiteral("dark"));
    m_dark->setCheckable(true);
    connect(m_dark, &QAction::toggled, this,
        [](bool dark) { QApplication::setPalette(dark ? darkPalette() : lightPalette()); });
    auto *about = new QAction(tr("&About the gallery"), this);
    connect(about, &QAction::triggered, this,
        [this] { QMessageBox::about(this, tr("About the gallery"), aboutText()); });

    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(quit);
    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    edit->addAction(m_undo);
    edit->addAction(m_redo);
    edit->addSeparator();
    edit->addAction(m_copy);
    edit->addSeparator();
    edit->addAction(clearAll);
    QMenu *view = menuBar()->addMenu(tr("&View"));
    view->addAction(m_dark);
    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->addAction(about);

    // Icons only, with the full texts as tool tips: the bar keeps its width
    // whatever the Undo and Redo texts say.
    QToolBar *bar = addToolBar(tr("Edit"));
    bar->setObjectName(QStringLiteral("editToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->addAction(m_undo);
    bar->addAction(m_redo);
    bar->addSeparator();
    bar->addWidget(makeLimitBox());
    nameToolBarParts(bar);
}

// The limit's label and spin box in one widget, so that they move into the
// tool bar's overflow together.
QWidget *GalleryWindow::makeLimitBox()
{
    COMUndoManager *const manager = COMUndoManager::manager();
    m_limit->setObjectName(QStringLiteral("undoLimit"));
    m_limit->setRange(0, LargestLimitShown);
    m_limit->setSpecialValueText(tr("no limit"));
    m_limit->setToolTip(tr("How many steps each page can undo at most."));
    m_limit->setValue(int(qMin(manager->undoLimit(), unsigned(LargestLimitShown))));
    connect(m_limit, QOverload<int>::of(&QSpinBox::valueChanged), manager, [manager](int limit) {
        manager->setUndoLimit(unsigned(limit));
        // Trims the page in front at once rather than at its next step.
        manager->updateActions();
    });

    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("undoLimitBox"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(4, 0, 4, 0);
    auto *label = new QLabel(tr("Undo limit:"));
    label->setBuddy(m_limit);
    row->addWidget(label);
    row->addWidget(m_limit);
    return box;
}

void GalleryWindow::pageShown(int index)
{
    if (QWidget *page = m_pages->widget(index))
        COMUndoManager::manager()->setActiveView(page);
}
