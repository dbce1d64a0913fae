#pragma once
// Keeps a report table up with a cross-tab totalizer: recomputed or an account posted or taken
// back ('TOTO' 2, 20) mark the table's values stale; one cell changed ('TOTO' 21, its key the
// month, year and resource) marks its resource's row stale. They are refilled once, when next
// read, however many cells one change of an operation touched, and the table tells its views
// once (a cell changed while the values are stale tells nothing more).

#include "foundation/CPListener.h"

class CPTable;
class VRLOperationTotalizer;

class VRLCrossTabRefresh : public CPListener {
public:
    VRLCrossTabRefresh(VRLOperationTotalizer& totalizer, CPTable& table);
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

private:
    CPTable& mTable;
};
