#include "modules/reports/crosstab/VRLCrossTabRefresh.h"

#include "model/totals/VRLOperationTotalizer.h"
#include "model/totals/VRLTotaux.h"
#include "ui/views/CPTable.h"
#include "ui/views/CPTableHeader.h"

VRLCrossTabRefresh::VRLCrossTabRefresh(VRLOperationTotalizer& totalizer, CPTable& table) : mTable(table)
{
    totalizer.AddListener(this);
}

void VRLCrossTabRefresh::ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message,
                                         void* parameter)
{
    if (messageClass != kMsgClassTotaux)
        return;
    if (message == kMsgTotalizerCell) {
        // One change of an operation touches several cells: a buffer already stale stays so until
        // it is read, and its views were told at the first cell (the rows never depend on cells).
        CPTableBuffer* buffer = nullptr;
        if (mTable.GetBuffer(buffer) && !mTable.IsBufferValid())
            return;
        // A cell (month, year, resource) is read by its resource's row alone: only that row is
        // refilled, with the Total lines. A resource without a row of its own stales them all.
        const auto* key = static_cast<const int16_t*>(parameter);
        CPTableHeader* rows = mTable.GetRowsHeader();
        const int16_t row = key != nullptr && rows != nullptr ? rows->FindLineOfId(key[2]) : 0;
        if (row >= 1 && row <= rows->CountItems())
            mTable.InvalidateRow(row);
        else
            mTable.Invalidate();
    } else if (message == kMsgTotalizerComputed || message == kMsgTotalizerCompte) {
        mTable.Invalidate();
    }
}
