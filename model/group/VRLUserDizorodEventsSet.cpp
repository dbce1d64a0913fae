/*
 * Listens to the references set from construction to destruction and answers its resource-set
 * messages by sweeping out the records left without a reference.
 */
#include "model/group/VRLUserDizorodEventsSet.h"

#include <vector>

VRLUserDizorodEventsSet::VRLUserDizorodEventsSet(CPResourceStorage& storage, CPResourceSet& references)
    : VRLResourceSetArray_T(storage), mReferences(references)
{
    mReferences.AddListener(this);
}

VRLUserDizorodEventsSet::~VRLUserDizorodEventsSet()
{
    mReferences.RemoveListener(this);
}

void VRLUserDizorodEventsSet::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t,
                                              void*)
{
    // The message number is not looked at, so every message of this class from the references
    // starts a sweep.
    if (sender == &mReferences && messageClass == kMsgClassResourceSet) {
        RemoveOrphans();
    }
}

void VRLUserDizorodEventsSet::RemoveOrphans()
{
    // Ids are gathered before anything is removed, because a removal inside the loop would change
    // Count() and the positions still to be walked.
    std::vector<int16_t> orphans;
    for (int16_t position = 1; position <= Count(); ++position) {
        const int16_t id = IdAt(position, false);
        if (!mReferences.Exists(id)) {
            orphans.push_back(id);
        }
    }
    for (int16_t id : orphans) {
        RemoveRecordById(id);
    }
}
