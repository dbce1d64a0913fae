#pragma once
// Keeps a report table up with a cross-tab totalizer: recomputed, an account posted or taken
// back, or one cell changed ('TOTO' 2, 20, 21) mark the table's values stale; they are refilled
// once, when next read, however many cells one change of an operation touched, and the table
// tells its views once (a cell changed while the values are stale tells nothing more).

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
