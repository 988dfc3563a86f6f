// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_TESTS_METAOBJECTTABLE_H
#define QT_RAVLIN_TESTS_METAOBJECTTABLE_H

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMetaMethod>
#include <QtCore/QString>

// What a class adds to the meta-object system, written out as a table:
// its name, its base, its own methods in order and its own properties.
struct MetaObjectTable
{
    struct Method
    {
        QByteArray signature;
        QMetaMethod::MethodType type;
        QMetaMethod::Access access = QMetaMethod::Public;
    };

    QByteArray className;
    const QMetaObject *superClass = nullptr;
    QList<Method> methods;
    // "type name", e.g. "int currentIndex".
    QList<QByteArray> properties;
};

// Empty when meta has exactly what the table lists (and no enumerators or
// class infos of its own); otherwise says what differs.
QString metaObjectMismatch(const QMetaObject &meta, const MetaObjectTable &table);

#endif
