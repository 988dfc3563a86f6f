#include "peernames.h"

#include "kernelservices.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QRegularExpression>

namespace PeerNames {

QString sessionSuffix()
{
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    return QLatin1Char('-') + QString::number(session, 16);
}

QString serverName(const QString &appId, bool derivedId)
{
    QString prefix = derivedId ? appId.section(QLatin1Char('/'), -1, -1) : appId;
    prefix.remove(QRegularExpression(QStringLiteral("[^a-zA-Z]")));
    prefix.truncate(6);
    const QByteArray bytes = appId.toUtf8();
    return QLatin1String("qtsingleapp-") + prefix + QLatin1Char('-') + QString::number(checksum(bytes), 16)
        + sessionSuffix();
}

quint16 checksum(const QByteArray &bytes)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return qChecksum(bytes);
#else
    return qChecksum(bytes.constData(), uint(bytes.size()));
#endif
}

QString lockFilePath(const QString &name)
{
    return QDir(QDir::tempPath()).absolutePath() + QLatin1Char('/') + name + QLatin1String("-lockfile");
}

QString uniqueId(const QString &tag)
{
    static int counter = 0;
    return tag + QLatin1Char('-') + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-')
        + QString::number(++counter) + QLatin1Char('-') + QString::number(QDateTime::currentMSecsSinceEpoch());
}

} // namespace PeerNames
