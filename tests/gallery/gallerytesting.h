// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_TESTS_GALLERYTESTING_H
#define RAVLIN_TESTS_GALLERYTESTING_H

// What the in-process gallery tests share: a window opened and closed the
// same way, and the small steps of a user at work.
#include "gallerystyle.h"
#include "gallerywindow.h"

#include <qt_ravlin_gui/comundomanager.h>

#include <QtGui/QMouseEvent>
#include <QtTest/QtTest>
#include <QAction>
#include <QtWidgets/QApplication>

enum Page { TrianglePageIndex, PickerPageIndex, EditorPageIndex, PagesPageIndex, LogPageIndex };

// "Undo colour #2a7fd4 [on]": the text and enabled state in one string, so
// that a mismatch shows both.
inline QString state(const QAction *action)
{
    return action->text() + (action->isEnabled() ? QStringLiteral(" [on]") : QStringLiteral(" [off]"));
}

inline QColor centrePixel(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

inline bool containsColor(const QImage &image, const QColor &color, int tolerance)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - color.red()) <= tolerance && qAbs(c.green() - color.green()) <= tolerance
                && qAbs(c.blue() - color.blue()) <= tolerance)
                return true;
        }
    }
    return false;
}

// A grab of the colour triangle with everything outside the disc within its
// ring made transparent.
inline QImage insideRing(QWidget *triangle)
{
    QImage image = triangle->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QPointF centre(image.width() / 2.0, image.height() / 2.0);
    const qreal radius = qMin(image.width(), image.height()) / 2.0 * 0.75;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPointF d = QPointF(x + 0.5, y + 0.5) - centre;
            if (d.x() * d.x() + d.y() * d.y() > radius * radius)
                image.setPixel(x, y, 0);
        }
    }
    return image;
}

// Sends a shortcut the way a user types it, with the focus on @p target so
// that no text field takes the keys for its own undo.
inline void press(QWidget *target, const QKeySequence &keys)
{
    target->setFocus();
    QTest::keySequence(target, keys);
}

const QKeySequence UndoKeys(Qt::CTRL | Qt::Key_Z);
const QKeySequence RedoKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);

// QTest::mouseMove() only moves the cursor; a drag needs the button held.
inline void moveWithLeftButton(QWidget *widget, const QPoint &pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

inline QString quoted(const char *name)
{
    return QStringLiteral("\u201c%1\u201d").arg(QLatin1String(name));
}

// A shown and active gallery window, or null.
inline GalleryWindow *openGallery()
{
    // As the gallery's main() sets it up.
    useGalleryStyle();
    auto *window = new GalleryWindow;
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) {
        delete window;
        return nullptr;
    }
    return window;
}

// Deletes the window and puts back what it changed for the whole process.
inline void closeGallery(GalleryWindow *&window)
{
    delete window;
    window = nullptr;
    COMUndoManager::manager()->setUndoLimit(0);
}

#endif
