// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#include "metaobjecttable.h"

#include <QtCore/QMetaProperty>

namespace {

// Both sides of the comparison go through here, so equal text means equal access, kind and
// signature: a public slot clear() becomes "public slot clear()".
QByteArray describe(QMetaMethod::Access access, QMetaMethod::MethodType type, const QByteArray &signature)
{
    // Indexed by the enum values themselves, so the order of both arrays must stay that of
    // QMetaMethod's MethodType and Access.
    static const char *const types[] = { "method", "signal", "slot", "constructor" };
    static const char *const accesses[] = { "private", "protected", "public" };
    return QByteArray(accesses[access]) + ' ' + types[type] + ' ' + signature;
}

} // namespace

// Returns a message for the first difference found, or an empty string if there is none; later
// checks don't run after a mismatch.
QString metaObjectMismatch(const QMetaObject &meta, const MetaObjectTable &table)
{
    if (table.className != meta.className())
        return QStringLiteral("class name %1, expected %2")
            .arg(QString::fromLatin1(meta.className()), QString::fromLatin1(table.className));
    // Compares the addresses of the meta-objects, so a different base of the same name still
    // fails. Null stands for no base.
    if (meta.superClass() != table.superClass) {
        return QStringLiteral("base %1, expected %2")
            .arg(QString::fromLatin1(meta.superClass() ? meta.superClass()->className() : "none"),
                QString::fromLatin1(table.superClass ? table.superClass->className() : "none"));
    }

    QList<QByteArray> methods;
    // Starting at the offset leaves out inherited methods.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        methods << describe(meta.method(i).access(), meta.method(i).methodType(), meta.method(i).methodSignature());
    QList<QByteArray> expectedMethods;
    for (const MetaObjectTable::Method &method : table.methods)
        expectedMethods << describe(method.access, method.type, method.signature);
    // Order counts too: the same methods in another sequence are a mismatch.
    if (methods != expectedMethods) {
        return QStringLiteral("methods\n  %1\nexpected\n  %2")
            .arg(QString::fromLatin1(methods.join("\n  ")), QString::fromLatin1(expectedMethods.join("\n  ")));
    }

    QList<QByteArray> properties;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        properties << QByteArray(meta.property(i).typeName()) + ' ' + meta.property(i).name();
    if (properties != table.properties) {
        return QStringLiteral("properties %1, expected %2")
            .arg(QString::fromLatin1(properties.join(", ")), QString::fromLatin1(table.properties.join(", ")));
    }
    // Count and offset are equal when the class adds none; inherited ones raise both alike.
    if (meta.enumeratorCount() != meta.enumeratorOffset() || meta.classInfoCount() != meta.classInfoOffset())
        return QStringLiteral("enumerators or class infos of its own");
    return QString();
}
