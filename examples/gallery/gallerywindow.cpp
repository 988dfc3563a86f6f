#include "gallerywindow.h"

#include "launchmessage.h"
#include "logpage.h"
#include "pickerpage.h"
#include "swatcheditorpage.h"
#include "trianglepage.h"

#include <qt_ravlin_core/qtundostack.h>
#include <qt_ravlin_gui/comundomanager.h>
#include <qt_ravlin_gui/multipagewidget.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QKeySequence>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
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

} // namespace

GalleryWindow::GalleryWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_pages(new MultiPageWidget)
    , m_triangle(new TrianglePage)
    , m_pickers(new PickerPage)
    , m_editor(new SwatchEditorPage)
    , m_log(new LogPage)
    , m_undo(nullptr)
    , m_redo(nullptr)
    , m_limit(new QSpinBox)
    , m_busy(new QLabel)
{
    setWindowTitle(tr("qt_ravlin_gui gallery"));
    m_pages->setObjectName(QStringLiteral("pages"));
    addPage(m_triangle);
    addPage(m_pickers);
    addPage(m_editor);
    addPage(m_log);

    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(m_pages);
    setCentralWidget(central);

    buildActions();

    connect(m_pages, &MultiPageWidget::currentIndexChanged, this, &GalleryWindow::pageShown);
    pageShown(m_pages->currentIndex());
    resize(760, 520);
}

GalleryWindow::~GalleryWindow() = default;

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

QSpinBox *GalleryWindow::undoLimitBox() const
{
    return m_limit;
}

QLabel *GalleryWindow::busyLabel() const
{
    return m_busy;
}

void GalleryWindow::showMessage(const QString &message)
{
    m_log->addMessage(message);
    // The log keeps all of a long message; the status bar shows its start.
    QString line = LaunchMessage::describe(message);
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
    QStringList written;
    for (int i = 0; i < m_pages->count(); ++i) {
        m_pages->setCurrentIndex(i);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QString file = dir.absoluteFilePath(
            QStringLiteral("gallery-%1-%2.png").arg(i + 1).arg(m_pages->widget(i)->objectName()));
        if (!grab().save(file, "PNG"))
            return QStringList();
        written << file;
    }
    m_pages->setCurrentIndex(shown);
    return written;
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

    auto *clearAll = new QAction(tr("Clear all histories"), this);
    clearAll->setObjectName(QStringLiteral("clearAll"));
    connect(clearAll, &QAction::triggered, manager, [manager] {
        manager->clearAllStack();
        manager->updateActions();
    });
    auto *quit = new QAction(tr("&Quit"), this);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(quit);
    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    edit->addAction(m_undo);
    edit->addAction(m_redo);
    edit->addSeparator();
    edit->addAction(clearAll);

    m_limit->setObjectName(QStringLiteral("undoLimit"));
    m_limit->setRange(0, LargestLimitShown);
    m_limit->setSpecialValueText(tr("no limit"));
    m_limit->setToolTip(tr("The most steps that each page can undo."));
    m_limit->setValue(int(qMin(manager->undoLimit(), unsigned(LargestLimitShown))));
    connect(m_limit, QOverload<int>::of(&QSpinBox::valueChanged), manager, [manager](int limit) {
        manager->setUndoLimit(unsigned(limit));
        // Trims the page in front at once rather than at its next step.
        manager->updateActions();
    });

    QToolBar *bar = addToolBar(tr("Edit"));
    bar->setObjectName(QStringLiteral("editToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addAction(m_undo);
    bar->addAction(m_redo);
    bar->addSeparator();
    bar->addWidget(new QLabel(tr(" Undo limit: ")));
    bar->addWidget(m_limit);

    m_busy->setObjectName(QStringLiteral("busy"));
    const auto showBusy = [this](bool busy) { m_busy->setText(busy ? tr("Undo: busy") : tr("Undo: idle")); };
    showBusy(manager->isCurrentStackBusy());
    connect(manager, &COMUndoManager::signalUndoRedoStackBusy, m_busy, showBusy);
    statusBar()->addPermanentWidget(m_busy);
}

void GalleryWindow::pageShown(int index)
{
    if (QWidget *page = m_pages->widget(index))
        COMUndoManager::manager()->setActiveView(page);
}
