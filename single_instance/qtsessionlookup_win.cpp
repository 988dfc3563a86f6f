#include "qtsessionlookup_p.h"

#include <QtCore/QLibrary>

namespace QtLP_Private {

ProcessIdToSessionIdFunction lookUpProcessIdToSessionId()
{
    // Resolved by name so that the library still loads on systems without it.
    return reinterpret_cast<ProcessIdToSessionIdFunction>(
        QLibrary::resolve(QStringLiteral("kernel32"), "ProcessIdToSessionId"));
}

} // namespace QtLP_Private
