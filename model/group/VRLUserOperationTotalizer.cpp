/*
 * Sorts set messages into those that call for a recomputation, and remembers which group record
 * has the same name as an account's record. The lookup starts in the inline Find; Look runs when
 * that shortcut has no answer, fills the entry and sets the shortcut up again.
 */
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
    // Additions are left out here, whereas IsKeyChange counts them and leaves out writes: changing
    // a key record's contents under the same name is no key change.
    return messageClass == FourCharHi("RSRC") &&
           (message == kMsgResourceWritten || message == kMsgResourceRenamed ||
            message == kMsgResourceRemoved);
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

int16_t NamesakeMap::Look(CPResourceSet* groupe, CPResourceSet& own, int16_t id)
{
    if (id == 0)
        return GroupeNamesake(groupe, own, id);
    // The entry used last is tried first, and both its index and its sets are checked, since Clear
    // empties the entries without resetting mLast.
    auto entry = mLast < mEntries.size() && mEntries[mLast].groupe == groupe && mEntries[mLast].own == &own
                     ? mEntries.begin() + std::ptrdiff_t(mLast)
                     : std::find_if(mEntries.begin(), mEntries.end(),
                                    [&](const Entry& e) { return e.groupe == groupe && e.own == &own; });
    if (entry == mEntries.end())
        entry = mEntries.insert(mEntries.end(), Entry{groupe, &own, {}, {}});
    mLast = size_t(entry - mEntries.begin());
    // The entries may have moved (a new one) and the small ids grown: `Find` reads them again.
    ForgetLast();
    // Id 5 on an empty `small` grows it to 6 slots and fills slot 5; id 3 then fits but still
    // reads kNotLookedUp, so it gets its own lookup.
    if (id > 0 && id < kSmallIds) {
        if (size_t(id) >= entry->small.size())
            entry->small.resize(size_t(id) + 1, kNotLookedUp);
        int32_t& found = entry->small[size_t(id)];
        if (found == kNotLookedUp)
            found = GroupeNamesake(groupe, own, id);
        // Taken after the resize, which may have moved the buffer that Find reads directly.
        mLastGroupe = groupe;
        mLastOwn = &own;
        mLastSmall = entry->small.data();
        mLastSmallCount = entry->small.size();
        return int16_t(found);
    }
    // Negative ids and those from 4096 up come here; they leave the shortcut empty, so Find passes
    // each of them on to Look.
    const auto found = entry->others.find(id);
    if (found != entry->others.end())
        return found->second;
    return entry->others.emplace(id, GroupeNamesake(groupe, own, id)).first->second;
}

} // namespace UserTotalizer
