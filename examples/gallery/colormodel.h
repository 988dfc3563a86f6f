// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef RAVLIN_GALLERY_COLORMODEL_H
#define RAVLIN_GALLERY_COLORMODEL_H

#include <QtCore/QObject>
#include <QtGui/QColor>

// The gallery's one current colour. Both colour pages show it and change it,
// so a colour picked on one page is the colour of the other as well.
class ColorModel : public QObject
{
    Q_OBJECT

public:
    explicit ColorModel(const QColor &initial, QObject *parent = nullptr);
    ~ColorModel() override;

    QColor color() const;

    // Makes @p color current and emits colorChanged() when it differs from
    // the current colour (an invalid colour is ignored).
    void setColor(const QColor &color);

Q_SIGNALS:
    void colorChanged(const QColor &color);

private:
    QColor m_color;
};

#endif
