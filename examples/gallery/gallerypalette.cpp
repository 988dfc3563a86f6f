// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "gallerypalette.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace {

// How far a placeholder's colour goes from the text colour towards the
// field's background: far enough to tell it from typed text, near enough to
// stand out from the background by 4.5 to 1 or more.
const qreal PlaceholderShare = 0.4;

} // namespace

void makePlaceholdersReadable(QPalette &palette)
{
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        const QColor text = palette.color(group, QPalette::Text);
        const QColor base = palette.color(group, QPalette::Base);
        palette.setColor(group, QPalette::PlaceholderText,
            QColor::fromRgbF(text.redF() + (base.redF() - text.redF()) * PlaceholderShare,
                text.greenF() + (base.greenF() - text.greenF()) * PlaceholderShare,
                text.blueF() + (base.blueF() - text.blueF()) * PlaceholderShare));
    }
}

QPalette lightPalette()
{
    QPalette palette = QApplication::style()->standardPalette();
    makePlaceholdersReadable(palette);
    return palette;
}

QColor errorTextColor(const QPalette &palette)
{
    // A dark red on a light window, a light one on a dark window: either
    // stands out from the window colour by 4.5 to 1 or more.
    return palette.color(QPalette::Window).lightness() < 128 ? QColor(0xff, 0x80, 0x80) : QColor(0xb0, 0x20, 0x20);
}

QPalette darkPalette()
{
    const QColor window(0x2b, 0x2d, 0x30);
    const QColor base(0x1e, 0x1f, 0x22);
    const QColor text(0xe6, 0xe6, 0xe6);
    const QColor dimmed(0x80, 0x80, 0x80);
    const QColor highlight(0x3d, 0x7e, 0xd9);

    QPalette palette = lightPalette();
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, QColor(0xff, 0x6b, 0x6b));
    palette.setColor(QPalette::Light, window.lighter(150));
    palette.setColor(QPalette::Midlight, window.lighter(125));
    palette.setColor(QPalette::Mid, window.darker(125));
    palette.setColor(QPalette::Dark, window.darker(150));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, highlight.lighter(130));
    makePlaceholdersReadable(palette);
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(QPalette::Disabled, role, dimmed);
    return palette;
}
