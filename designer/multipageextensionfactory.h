// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_DESIGNER_MULTIPAGEEXTENSIONFACTORY_H
#define QT_RAVLIN_DESIGNER_MULTIPAGEEXTENSIONFACTORY_H

#include <QtDesigner/QExtensionFactory>

// Makes the container extension for every MultiPageWidget on a form.
class MultiPageExtensionFactory : public QExtensionFactory
{
    Q_OBJECT

public:
    explicit MultiPageExtensionFactory(QExtensionManager *parent);
    ~MultiPageExtensionFactory() override;

protected:
    QObject *createExtension(QObject *object, const QString &iid, QObject *parent) const override;
};

#endif
