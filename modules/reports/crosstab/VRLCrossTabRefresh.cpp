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
    if (messageClass != kMsgClassTotaux)
        return;
    if (message == kMsgTotalizerCell) {
        // One change of an operation touches several cells: a buffer already stale stays so until
        // it is read, and its views were told at the first cell (the rows never depend on cells).
        CPTableBuffer* buffer = nullptr;
        if (mTable.GetBuffer(buffer) && !mTable.IsBufferValid())
            return;
        mTable.Invalidate();
    } else if (message == kMsgTotalizerComputed || message == kMsgTotalizerCompte) {
        mTable.Invalidate();
    }
}
