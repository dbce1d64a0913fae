/*
 * Gives the group's record sets their names, editing and removal rules, and reads or writes one
 * amount inside an account reference. Editing goes through the edit dialog services. The currency
 * set also keeps looked-up values per code, reached through FindKept and Keep, until a message it
 * broadcasts empties them.
 */
#include "model/group/GroupResourceSets.h"

#include "foundation/CPFileSpec.h"
#include "model/account/RecordSetTexts.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/group/VRLUserPreferences.h"

#include <cstring>

Str255& VRLUserDizorodSet::GetKindName(Str255& name)
{
    return RecordSetText(kTextDizorod, name);
}

Str255& VRLUserDizorodSet::GetUntitledName(Str255& name)
{
    return RecordSetText(kTextNewCompte, name);
}

bool VRLUserDizorodSet::EditRecord(Str255& name, UserCompte& record)
{
    CPFileSpec groupFile;
    mGroup.GetFileSpec(groupFile);
    return GetEditDialogServices().EditUserCompte(name, GetStorage(), groupFile, record);
}

VRLUserDevisesSet::VRLUserDevisesSet(VRLUserPreferences& group, CPResourceStorage& storage,
                                     CPResourceSet& orderSet)
    : CPSortableResourceSet_T<Devise>(storage, orderSet, kOrderDevises), mGroup(group)
{
    AddListener(&mDropper);
}

// The pointer leads into mKept, so a later Keep that appends, or a broadcast that clears the
// vector, can leave it dangling.
VRLUserDevisesSet::KeptDevise* VRLUserDevisesSet::FindKept(int32_t code)
{
    for (KeptDevise& kept : mKept)
        if (kept.code == code)
            return &kept;
    return nullptr;
}

VRLUserDevisesSet::KeptDevise& VRLUserDevisesSet::Keep(int32_t code)
{
    if (KeptDevise* kept = FindKept(code))
        return *kept;
    // A new entry starts with hasId and hasRate false, so its zero id and rate don't count as
    // looked up.
    return mKept.emplace_back(KeptDevise{code});
}

Str255& VRLUserDevisesSet::GetKindName(Str255& name)
{
    return RecordSetText(kTextDevises, name);
}

Str255& VRLUserDevisesSet::GetUntitledName(Str255& name)
{
    return RecordSetText(kTextNewDevise, name);
}

bool VRLUserDevisesSet::CanRemoveRecord(int16_t id)
{
    return id != kReferenceDeviseId && !mGroup.IsDeviseUsed(id);
}

bool VRLUserDevisesSet::EditRecord(Str255& name, Devise& record)
{
    // The setting comes from CurrentGroupe, not mGroup; with no current group it is false.
    const bool thousands = CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
    return GetEditDialogServices().EditDevise(name, record, thousands);
}

VRLUserColumnsSet::VRLUserColumnsSet(CPResourceStorage& storage)
    : VRLColumnLayoutsSet(storage, kUserColumnsType, kTextUserColumns)
{
}

VRLUserListColumnsSet::VRLUserListColumnsSet(CPResourceStorage& storage)
    : VRLColumnLayoutsSet(storage, kListColumnsType, kTextUserListColumns)
{
}

namespace {

// Shared by both accessors: the double fills bytes 346 to 353. As 346 is no multiple of 8, memcpy
// is used rather than a double pointer, which could be misaligned.
constexpr size_t kCardSpendingOffset = 346;

} // namespace

double GetCompteRefCardSpending(const UserCompte& record)
{
    double amount = 0.0;
    std::memcpy(&amount, reinterpret_cast<const uint8_t*>(&record) + kCardSpendingOffset, sizeof amount);
    return amount;
}

void SetCompteRefCardSpending(UserCompte& record, double amount)
{
    std::memcpy(reinterpret_cast<uint8_t*>(&record) + kCardSpendingOffset, &amount, sizeof amount);
}
