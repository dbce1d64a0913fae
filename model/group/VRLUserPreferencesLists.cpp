// The group's categories, affectations and payment modes kept in step with its open accounts, by
// name: use across the accounts, renaming and merging, removal, and the merge of an account's
// lists into the group's.

#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupListCommand.h"
#include "model/group/GroupListSets.h"
#include "model/group/VRLUserPreferences.h"

#include <cstring>
#include <vector>

namespace {

// One of the three lists that the group and each account keep.
struct ListKind {
    // Ids belong to one list alone: the same entry may have another id in the group and in each
    // account, and only its name links them.
    CPResourceSet& (*groupList)(VRLUserPreferences& group);
    CPResourceSet& (*compteList)(VRLCompte& compte);
    // Takes the account's own id, found by name, never the group's.
    bool (VRLCompte::*isUsed)(int16_t id);
    void (VRLCompte::*rename)(int16_t id, const Str255& name);
    // Takes ids of the group's list; a `newId` of 0 means that nothing takes the entry's place.
    void (VRLUserPreferences::*replaced)(int16_t oldId, int16_t newId);
};

const ListKind kCategories{
    [](VRLUserPreferences& group) -> CPResourceSet& { return group.GetCategoriesSet(); },
    [](VRLCompte& compte) -> CPResourceSet& { return compte.GetCategoriesSet(); },
    &VRLCompte::IsCategorieUsed, &VRLCompte::RenameCategorie, &VRLUserPreferences::CategorieReplaced};

const ListKind kAffectations{
    [](VRLUserPreferences& group) -> CPResourceSet& { return group.GetAffectationsSet(); },
    [](VRLCompte& compte) -> CPResourceSet& { return compte.GetAffectationsSet(); },
    &VRLCompte::IsAffectationUsed, &VRLCompte::RenameAffectation, &VRLUserPreferences::AffectationReplaced};

const ListKind kModes{[](VRLUserPreferences& group) -> CPResourceSet& { return group.GetModesSet(); },
                      [](VRLCompte& compte) -> CPResourceSet& { return compte.GetModesSet(); },
                      &VRLCompte::IsModeUsed, &VRLCompte::RenameMode, &VRLUserPreferences::ModeReplaced};

// Calls `action` on each open account of the group, in reference order, until it answers true.
template <typename Action> void ForEachOpenCompte(VRLUserPreferences& group, Action action)
{
    // Taken once, so the action should not add or remove account references while the visit runs.
    const int16_t count = group.GetCompteCount();
    for (int16_t position = 1; position <= count; ++position) {
        VRLCompte* document = nullptr;
        if (group.FindOpenCompteDocument(position, document, false) && document != nullptr &&
            action(*document))
            return;
    }
}

// The name of group entry `id`; false when the list does not hold it.
bool GroupEntryName(CPResourceSet& list, int16_t id, Str255& name)
{
    // Id 0 is refused before the list is asked, so it can be neither renamed, merged nor removed
    // through these functions.
    if (id == 0 || !list.Exists(id))
        return false;
    list.GetName(id, name);
    return true;
}

// Goes from the group's id to the name, then to each account's own id. Closed accounts are not
// consulted, so false means only that no open account uses the entry.
bool IsUsed(VRLUserPreferences& group, const ListKind& kind, int16_t id)
{
    Str255 name;
    if (!GroupEntryName(kind.groupList(group), id, name))
        return false;
    bool used = false;
    ForEachOpenCompte(group, [&](VRLCompte& compte) {
        CPResourceSet& own = kind.compteList(compte);
        // The name is tested first so that IdByName is asked only for an entry the account holds.
        // The answer is returned as the stop signal, ending the visit at the first account that
        // uses it.
        used = own.NameExists(name) && (compte.*kind.isUsed)(own.IdByName(name));
        return used;
    });
    return used;
}

// A new name held by another entry turns the renaming into a merge. Renaming entry 5 to the name
// of entry 8 calls `replaced` with 5 and 8, renames the entry in the open accounts, then removes
// entry 5 from the group.
void Rename(VRLUserPreferences& group, const ListKind& kind, int16_t id, const Str255& newName)
{
    CPResourceSet& list = kind.groupList(group);
    Str255 oldName;
    // An unnamed entry would be purged from the accounts, clearing every operation that uses it.
    if (newName.GetLength() == 0 || !GroupEntryName(list, id, oldName))
        return;
    const int16_t taken = list.NameExists(newName) ? list.IdByName(newName) : 0;
    // The name already leads to this very entry; going on would replace the entry by itself and
    // then remove it.
    if (taken == id)
        return;
    // Opened after the refusals, so a call that changes nothing opens no command; its destructor
    // closes it when the function is left.
    const GroupListCommand command(group);
    if (taken == 0) {
        Str255 name = newName;
        list.RenameRecord(id, name);
    } else {
        (group.*kind.replaced)(id, taken);
    }
    // The accounts are still searched under the old name, which is why it was read before the
    // group's entry was renamed.
    ForEachOpenCompte(group, [&](VRLCompte& compte) {
        CPResourceSet& own = kind.compteList(compte);
        if (own.NameExists(oldName))
            (compte.*kind.rename)(own.IdByName(oldName), newName);
        return false;
    });
    // Removed last, once the group and the open accounts have been moved to the surviving entry.
    if (taken != 0)
        list.RemoveRecordById(id);
}

// Relies on Rename finding the target's name taken. The target must exist and differ from `id`;
// Rename itself checks that `id` exists.
void Merge(VRLUserPreferences& group, const ListKind& kind, int16_t id, int16_t target)
{
    Str255 name;
    if (id != target && GroupEntryName(kind.groupList(group), target, name))
        Rename(group, kind, id, name);
}

// Clears the group's own uses, then drops the entry from each open account that no longer needs
// it. This function does not itself remove the record from the group's list; it needs that record
// at the start to learn the name.
void RemoveFromDizorod(VRLUserPreferences& group, const ListKind& kind, int16_t id)
{
    Str255 name;
    if (!GroupEntryName(kind.groupList(group), id, name))
        return;
    const GroupListCommand command(group);
    (group.*kind.replaced)(id, 0);
    ForEachOpenCompte(group, [&](VRLCompte& compte) {
        CPResourceSet& own = kind.compteList(compte);
        if (!own.NameExists(name))
            return false;
        const int16_t ownId = own.IdByName(name);
        // An entry still in use stays in its account, so the same name can survive in one account
        // and go from another.
        if (!(compte.*kind.isUsed)(ownId))
            own.RemoveRecordById(ownId);
        return false;
    });
}

} // namespace

// Opens the group's command first, then one on a single account, the first open one in reference
// order. With no account open, only the group's command is opened.
GroupListCommand::GroupListCommand(VRLUserPreferences& group) : mGroup(group)
{
    mGroup.BeginCommand();
    ForEachOpenCompte(group, [this](VRLCompte& compte) {
        mCompte = &compte;
        // Stops the visit at once, so `mCompte` keeps the first open account rather than the last.
        return true;
    });
    if (mCompte != nullptr)
        BeginCompteCommand(*mCompte);
}

// Closes in the reverse order of the constructor, the account's command inside the group's. As a
// destructor it also runs when an exception leaves the scope, which keeps the begin and end calls
// paired.
GroupListCommand::~GroupListCommand()
{
    if (mCompte != nullptr)
        EndCompteCommand(*mCompte);
    mGroup.EndCommand();
}

bool VRLUserPreferences::IsCategorieUsed(int16_t id)
{
    return IsUsed(*this, kCategories, id);
}

bool VRLUserPreferences::IsAffectationUsed(int16_t id)
{
    return IsUsed(*this, kAffectations, id);
}

bool VRLUserPreferences::IsModeUsed(int16_t id)
{
    return IsUsed(*this, kModes, id);
}

void VRLUserPreferences::RenameCategorie(int16_t id, const Str255& name)
{
    Rename(*this, kCategories, id, name);
}

void VRLUserPreferences::RenameAffectation(int16_t id, const Str255& name)
{
    Rename(*this, kAffectations, id, name);
}

// Giving a mode the name of another one merges the two, as for the other lists.
void VRLUserPreferences::RenameMode(int16_t id, const Str255& name)
{
    Rename(*this, kModes, id, name);
}

void VRLUserPreferences::MergeCategorie(int16_t id, int16_t target)
{
    Merge(*this, kCategories, id, target);
}

void VRLUserPreferences::MergeAffectation(int16_t id, int16_t target)
{
    Merge(*this, kAffectations, id, target);
}

void VRLUserPreferences::RemoveCategorieFromDizorod(int16_t id)
{
    RemoveFromDizorod(*this, kCategories, id);
}

void VRLUserPreferences::RemoveAffectationFromDizorod(int16_t id)
{
    RemoveFromDizorod(*this, kAffectations, id);
}

void VRLUserPreferences::RemoveModeFromDizorod(int16_t id)
{
    RemoveFromDizorod(*this, kModes, id);
}

// Merging the accounts' lists into the group's.

void VRLUserPreferences::MergeOpenDizorodLists()
{
    ForEachOpenCompte(*this, [this](VRLCompte& compte) {
        MergeCompteLists(compte);
        return false;
    });
}

void VRLUserPreferences::MergeCompteLists(VRLCompte& document)
{
    // Comes before the test of the record sets, so the account's currency is taken even when the
    // lists have to wait.
    MergeCompteDevise(document);
    // A group whose files are not open yet takes the lists when it opens.
    if (GetRecordSets() == nullptr)
        return;
    // Serves twice: its initialised bytes are the starting value of each merged entry, and the
    // same memory is then the read buffer. It must therefore be initialised before the call.
    Categorie categorie;
    InitCategorie(categorie);
    MergeListFromCompte(Categorie::kResourceType, GetCategoriesSet(), document.GetCategoriesSet(), &categorie,
                        int32_t(sizeof categorie));
    Affectation affectation;
    InitAffectation(affectation);
    MergeListFromCompte(Affectation::kResourceType, GetAffectationsSet(), document.GetAffectationsSet(),
                        &affectation, int32_t(sizeof affectation));
    Mode mode;
    InitMode(mode);
    MergeListFromCompte(Mode::kResourceType, GetModesSet(), document.GetModesSet(), &mode,
                        int32_t(sizeof mode));
}

void VRLUserPreferences::MergeCompteDevise(VRLCompte& document)
{
    SetCompteDocumentDevise(&document, document.GetDeviseCode());
}

void VRLUserPreferences::MergeListFromCompte(FourCharCode type, CPResourceSet& groupList,
                                             CPResourceSet& compteList, void* record, int32_t size)
{
    // Each entry starts from the initial value, so a record stored short never keeps bytes of the
    // entry read before it.
    const std::vector<uint8_t> initial(static_cast<uint8_t*>(record), static_cast<uint8_t*>(record) + size);
    // Stays valid through the loop because the account's list is only read there; the purge that
    // may shorten it comes after.
    const int16_t count = compteList.Count();
    CPOrderChanges orderChanges(groupList);
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t id = compteList.IdAt(position, true);
        Str255 name;
        compteList.GetName(id, name);
        // Entries match by name alone, and one the group already has keeps its own record. A name
        // found twice in the account is added once, since the second finds the first already
        // there.
        if (name.GetLength() == 0 || groupList.NameExists(name))
            continue;
        std::memcpy(record, initial.data(), initial.size());
        compteList.ReadRecord(id, record, size);
        // Works on the buffer, between reading and adding, so the account's stored record is not
        // touched.
        AdjustMergedRecord(type, record, size);
        // The account's id may already belong to another entry of the group, so a new one is
        // drawn: entry 3 of an account may become entry 12 here.
        groupList.AddRecord(groupList.NewUniqueId(), name, record, size, nullptr);
    }
    orderChanges.End();
    PurgeUnnamedEntries(type, compteList);
}
