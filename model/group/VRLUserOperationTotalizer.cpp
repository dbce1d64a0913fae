#include "model/group/VRLUserOperationTotalizer_T.h"

#include "foundation/CPResourceSet.h"
#include "model/group/GroupResourceSets.h"

namespace UserTotalizer {

CPBroadcaster& DevisesBroadcaster(VRLUserPreferences& groupe)
{
    return groupe.GetDevisesSet();
}

bool IsDevisesChange(FourCharCode messageClass, int32_t message)
{
    return messageClass == FourCharHi("RSRC") &&
           (message == kMsgResourceWritten || message == kMsgResourceRenamed || message == kMsgResourceRemoved);
}

bool IsKeyChange(FourCharCode messageClass, int32_t message)
{
    return messageClass == FourCharHi("RSRC") &&
           (message == kMsgResourceAdded || message == kMsgResourceRenamed || message == kMsgResourceRemoved);
}

CPBroadcaster* AsBroadcaster(CPResourceSet* set)
{
    return set;
}

} // namespace UserTotalizer
