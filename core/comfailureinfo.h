#ifndef QT_RAVLIN_CORE_COMFAILUREINFO_H
#define QT_RAVLIN_CORE_COMFAILUREINFO_H

#include <qt_ravlin_core/qt_ravlin_core_export.h>

#include <QtCore/QString>

/**
 * Describes why an undo step failed. A forbidden failure means the step was
 * refused and nothing changed; any other failure is an error.
 */
class QT_RAVLIN_CORE_EXPORT COMFailureInfo
{
public:
    /** No failure: not forbidden, empty message. */
    COMFailureInfo();
    COMFailureInfo(bool forbidden, const QString &message);

    bool forbidden() const;
    QString message() const;

private:
    bool m_forbidden;
    QString m_message;
};

#endif
