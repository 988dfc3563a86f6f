// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_QCOLORLUMINANCEPICKERACCESSIBLE_P_H
#define QT_RAVLIN_GUI_QCOLORLUMINANCEPICKERACCESSIBLE_P_H

#include "colorreading_p.h"

#include <QtWidgets/QAccessibleWidget>

namespace RVL {

class QColorLuminancePicker;

/**
 * What a screen reader learns of a QColorLuminancePicker: a slider named
 * "Value" from 0 to 100 percent in steps of 1, whose description and value
 * text are the whole colour, such as "#3d99cc, hue 200°, saturation 70%,
 * value 80%", with how to use it as its help; its one child is the colour
 * in words (see ColorReadingAccessible), which takes the accessible focus
 * after every change. Setting a percentage through the interface picks the
 * value of 0 to 255 nearest to it as the user would, newHsv() included.
 * Stored values beyond 0 to 255 are reported as the nearest end.
 */
class QColorLuminancePickerAccessible : public QAccessibleWidget,
                                        public QAccessibleValueInterface,
                                        public ColorReadingOwner
{
public:
    explicit QColorLuminancePickerAccessible(QColorLuminancePicker *picker);

    void *interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    QColorLuminancePicker *picker() const;
};

} // namespace RVL

#endif
