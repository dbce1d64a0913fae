#include "modules/reports/crosstab/VRLCrossTabRefresh.h"

#include "model/totals/VRLOperationTotalizer.h"
#include "model/totals/VRLTotaux.h"
#include "ui/views/CPTable.h"

VRLCrossTabRefresh::VRLCrossTabRefresh(VRLOperationTotalizer& totalizer, CPTable& table) : mTable(table)
{
    totalizer.AddListener(this);
}

void VRLCrossTabRefresh::ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void*)
{
    if (messageClass == kMsgClassTotaux &&
        (message == kMsgTotalizerComputed || message == kMsgTotalizerCompte || message == kMsgTotalizerCell))
        mTable.Invalidate();
}
