#pragma once
// The group schedule (CEVT): at most one record per account reference, under the reference's
// id, holding the schedule of that account as items. It follows the references set and drops
// the schedules whose reference is gone.

#include "foundation/CPListener.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLResourceSetArray_T.h"

#include <cstdint>

class VRLUserDizorodEventsSet : public VRLResourceSetArray_T<VRLUserEcheancierHeader, VRLUserEcheancierItem>,
                                public CPListener {
public:
    VRLUserDizorodEventsSet(CPResourceStorage& storage, CPResourceSet& references);
    ~VRLUserDizorodEventsSet() override;

    // Removes, in position order, every schedule whose id the references set does not have.
    void RemoveOrphans();
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

private:
    CPResourceSet& mReferences;
};
