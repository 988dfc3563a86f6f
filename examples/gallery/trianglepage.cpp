// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "trianglepage.h"

#include "colorhistory.h"
#include "colormodel.h"
#include "colorswatch.h"
#include "quotedname.h"
#include "statusmessage.h"

#include <qt_ravlin_gui/qtcolortriangle.h>

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

TrianglePage::TrianglePage(ColorModel *model, QWidget *parent)
    : GalleryPage(tr("Colour triangle"), QStringLiteral("triangle"), parent)
    , m_triangle(new QtColorTriangle)
    , m_swatch(new ColorSwatch)
    , m_name(new QLabel)
    , m_field(new QLineEdit)
    , m_hint(new StatusMessage)
    , m_history(nullptr)
{
    m_triangle->setObjectName(QStringLiteral("triangle"));
    m_triangle->setMinimumSize(240, 240);
    m_triangle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_triangle->setColor(model->color());
    // Focusing the page focuses the triangle, which then shows its focus ring.
    setFocusProxy(m_triangle);
    m_history = new ColorHistory(undoStack(), model, [this](const QColor &color) { showColor(color); }, this);
    m_history->followDrags(m_triangle);

    m_name->setObjectName(QStringLiteral("colorName"));
    m_name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont mono = m_name->font();
    mono.setFamily(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSizeF(mono.pointSizeF() * 1.4);
    m_name->setFont(mono);

    m_field->setObjectName(QStringLiteral("colorField"));
    m_field->setPlaceholderText(tr("#rrggbb or a name"));
    m_field->setToolTip(tr("A colour as #rrggbb, #rgb or a name such as teal; press Return to apply it."));
    m_field->setClearButtonEnabled(true);
    fitPlaceholder(m_field);
    m_hint->setObjectName(QStringLiteral("colorHint"));
    connect(m_field, &QLineEdit::returnPressed, this, &TrianglePage::takeTypedColor);
    connect(m_field, &QLineEdit::textEdited, m_hint, &StatusMessage::clearMessage);

    connect(m_triangle, &QtColorTriangle::colorChanged, this,
        [this](const QColor &color) { m_history->offer(color.toRgb()); });

    auto *form = new QFormLayout;
    form->addRow(tr("Colour:"), m_swatch);
    form->addRow(tr("Name:"), m_name);
    form->addRow(tr("Type a colour:"), m_field);
    form->addRow(QString(), m_hint);

    auto *help = new QLabel(tr("Drag on the ring to change the hue, and in the triangle to pick saturation and value; "
                               "the arrow keys make small steps."));
    help->setWordWrap(true);

    // The triangle takes the room the window gives; the side column keeps
    // its text together at the top.
    auto *side = new QVBoxLayout;
    side->addLayout(form);
    side->addWidget(help);
    side->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_triangle, 3);
    layout->addLayout(side, 2);
    showColor(model->color());
}

TrianglePage::~TrianglePage() = default;

QColor TrianglePage::color() const
{
    return m_triangle->color().toRgb();
}

QtColorTriangle *TrianglePage::triangle() const
{
    return m_triangle;
}

ColorSwatch *TrianglePage::swatch() const
{
    return m_swatch;
}

QLabel *TrianglePage::nameLabel() const
{
    return m_name;
}

QLineEdit *TrianglePage::colorField() const
{
    return m_field;
}

void TrianglePage::showColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    // The triangle keeps the hue of a grey it was dragged to; set only a
    // colour that it does not show already.
    if (m_triangle->color().rgb() != rgb.rgb())
        m_triangle->setColor(rgb);
    m_swatch->setColor(rgb);
    m_name->setText(rgb.name());
    // Typed text that no longer names the colour shown, because the colour
    // changed elsewhere, goes, and with it any word about it.
    const QString typed = m_field->text().trimmed();
    if (!typed.isEmpty() && (!QColor::isValidColor(typed) || QColor(typed).rgb() != rgb.rgb())) {
        m_field->clear();
        m_hint->clearMessage();
    }
}

void TrianglePage::takeTypedColor()
{
    const QString text = m_field->text().trimmed();
    if (!QColor::isValidColor(text)) {
        m_hint->showMessage(tr("%1 is not a colour.").arg(quotedName(text)));
        return;
    }
    m_hint->clearMessage();
    m_history->record(QColor(text).toRgb());
}
