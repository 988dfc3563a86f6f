#include "qtsessionlookup_p.h"

namespace QtLP_Private {

ProcessIdToSessionIdFunction lookUpProcessIdToSessionId()
{
    // The kernel-services layer always provides it: one number per user.
    return &::ProcessIdToSessionId;
}

} // namespace QtLP_Private
