#include "model/group/VRLUserOperationTotalizer_T.h"

#include "foundation/CPResourceSet.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserAffectationsTotaux.h"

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

int16_t NamesakeMap::Find(CPResourceSet* groupe, CPResourceSet& own, int16_t id)
{
    if (id <= 0)
        return GroupeNamesake(groupe, own, id);
    auto entry = std::find_if(mEntries.begin(), mEntries.end(),
                              [&](const Entry& e) { return e.groupe == groupe && e.own == &own; });
    if (entry == mEntries.end())
        entry = mEntries.insert(mEntries.end(), Entry{groupe, &own, {}});
    if (size_t(id) >= entry->ids.size())
        entry->ids.resize(size_t(id) + 1, int16_t(-1));
    int16_t& found = entry->ids[size_t(id)];
    if (found < 0)
        found = GroupeNamesake(groupe, own, id);
    return found;
}

} // namespace UserTotalizer
