// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QCOLORPICKERACCESSIBLE_P_H
#define QT_RAVLIN_GUI_QCOLORPICKERACCESSIBLE_P_H

#include "colorreading_p.h"

#include <QtWidgets/QAccessibleWidget>

namespace RVL {

class QColorPicker;

/**
 * What a screen reader learns of a QColorPicker: a colour chooser named
 * "Hue and saturation" whose description and value text are the selection,
 * such as "hue 200°, saturation 70%" (no colour code: the value, and with it
 * the colour, is picked elsewhere), with how to use it as its help. Its one
 * child is the selection in words (see ColorReadingAccessible), which takes
 * the accessible focus after every change, as screen readers speak it. Names
 * and descriptions that the application sets take precedence, the child
 * keeps the selection. It reads the widget through its public interface only.
 */
class QColorPickerAccessible : public QAccessibleWidget, public ColorReadingOwner
{
public:
    explicit QColorPickerAccessible(QColorPicker *picker);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
};

} // namespace RVL

#endif
