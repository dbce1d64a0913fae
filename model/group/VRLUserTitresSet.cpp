/*
 * Shows the securities of several accounts as one list whose items only point to an account and an
 * id inside it. Rebuild empties the list, walks the group's accounts and starts listening to their
 * securities sets; a change in one of these leads back to a rebuild, directly or through the group
 * totals. Reads translate a position into the account's own id and go through LiveCompte, which
 * turns away closed accounts. Positions can shift at a rebuild, so none should be kept across one.
 */
#include "model/group/VRLUserTitresSet.h"

#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserTotaux.h"

// The object passes itself as the storage of its own record set, so CPResourceStorage has to
// remain the first base: it is constructed before CPResourceSet_T receives the reference.
VRLUserTitresSet::VRLUserTitresSet(VRLUserPreferences& owner)
    : CPResourceStorage(), CPResourceSet_T<Titre>(*this, Titre::kResourceType), mOwner(owner)
{
}

VRLUserTitresSet::~VRLUserTitresSet() = default;

// --- Items ---

VRLCompte* VRLUserTitresSet::LiveCompte(int16_t index) const
{
    // Items count from 1. With three items, 1 to 3 pass while 0 and 4 give null; 0 needs the first
    // test because it would pass the second.
    if (index < 1 || uint32_t(index) > mItems.GetCount())
        return nullptr;
    VRLCompte* compte = mItems.GetItem(uint32_t(index)).compte;
    return compte != nullptr && !compte->IsClosed() ? compte : nullptr;
}

bool VRLUserTitresSet::GetItemCompte(int16_t index, VRLCompte*& compte) const
{
    int16_t titreId = 0;
    return GetItem(index, compte, titreId);
}

bool VRLUserTitresSet::GetItemTitreId(int16_t index, int16_t& titreId) const
{
    VRLCompte* compte = nullptr;
    return GetItem(index, compte, titreId);
}

bool VRLUserTitresSet::GetItem(int16_t index, VRLCompte*& compte, int16_t& titreId) const
{
    // Unlike LiveCompte, this also returns the item of a closed account, so callers that read the
    // account must test for that. On a bad index the outputs keep their former values.
    if (index < 1 || uint32_t(index) > mItems.GetCount())
        return false;
    const UserTitre item = mItems.GetItem(uint32_t(index));
    compte = item.compte;
    titreId = item.titreId;
    return true;
}

// Both parts must match, since two accounts can use the same security id. The index is written
// only on success.
bool VRLUserTitresSet::FindItem(VRLCompte* compte, int16_t titreId, int16_t& index) const
{
    const UserTitre wanted{compte, titreId};
    for (uint32_t n = 1; n <= mItems.GetCount(); ++n) {
        if (mItems.GetItem(n) == wanted) {
            index = int16_t(n);
            return true;
        }
    }
    return false;
}

// --- Rebuild ---

void VRLUserTitresSet::Rebuild()
{
    // The list is emptied and the change announced before the closing test, so a closing group
    // ends with an empty list.
    mItems.RemoveAll();
    Broadcast(kMsgClassResourceSet, kMsgResourceSetChanged);
    // A closing group's references may already be gone: it lists nothing more.
    if (mOwner.IsClosing())
        return;
    const int16_t count = mOwner.GetCompteCount();
    for (int16_t position = 1; position <= count; ++position) {
        VRLCompte* compte = nullptr;
        UserCompte record;
        InitUserCompte(record);
        if (!mOwner.FindOpenCompteDocument(position, compte, false) || compte == nullptr)
            continue;
        if (!mOwner.ReadCompteRefAt(position, record) || record.portefeuille == 0 || compte->IsClosed())
            continue;
        TakeCompte(*compte);
    }
}

void VRLUserTitresSet::TakeCompte(VRLCompte& compte)
{
    VRLCompteTitresSet& titres = compte.GetTitresSet();
    // Listening starts before the count is looked at, so an account with no securities yet is
    // followed too and its first one triggers a rebuild.
    titres.AddListener(this, true);
    const int16_t count = titres.Count();
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t titreId = titres.IdAt(position, true);
        Str255 name;
        titres.GetName(titreId, name);
        const UserTitre item{&compte, titreId};
        // Appended before the announcement, so a listener that looks the item up in answer finds
        // it.
        mItems.AppendItem(item);
        // Announces the item only: the storage keeps nothing.
        AddRecord(titreId, name, static_cast<const void*>(&item), int32_t(sizeof(item)), nullptr);
    }
}

void VRLUserTitresSet::ForgetCompte(VRLCompte* document)
{
    for (uint32_t n = 1; n <= mItems.GetCount(); ++n) {
        if (mItems.GetItem(n).compte == document) {
            // One match is enough, because the rebuild covers every account. The return is needed:
            // the list being scanned has just been replaced.
            Rebuild();
            return;
        }
    }
}

// --- The record set ---

int16_t VRLUserTitresSet::Count()
{
    return int16_t(mItems.GetCount());
}

bool VRLUserTitresSet::Exists(int16_t id)
{
    VRLCompte* compte = LiveCompte(id);
    return compte != nullptr && compte->GetTitresSet().Exists(mItems.GetItem(uint32_t(id)).titreId);
}

bool VRLUserTitresSet::NameExists(const Str255& name)
{
    for (uint32_t n = 1; n <= mItems.GetCount(); ++n) {
        VRLCompte* compte = LiveCompte(int16_t(n));
        if (compte != nullptr && compte->GetTitresSet().NameExists(name))
            return true;
    }
    return false;
}

void VRLUserTitresSet::ReadRecord(int16_t id, Titre& record)
{
    // When the position is invalid or its account is closed the record is left untouched, so the
    // caller should initialise it first.
    VRLCompte* compte = LiveCompte(id);
    if (compte != nullptr)
        compte->GetTitresSet().ReadRecord(mItems.GetItem(uint32_t(id)).titreId, record);
}

Str255& VRLUserTitresSet::GetName(int16_t id, Str255& name)
{
    VRLCompte* compte = LiveCompte(id);
    if (compte != nullptr)
        compte->GetTitresSet().GetName(mItems.GetItem(uint32_t(id)).titreId, name);
    return name;
}

void VRLUserTitresSet::ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t, void*)
{
    if (messageClass != kMsgClassResourceSet)
        return;
    // Attached group totals refill the set themselves, so that they rebuild their securities
    // once for the whole refill rather than at each of its messages.
    VRLUserTotaux& totaux = mOwner.GetTotaux();
    if (totaux.IsAttached())
        totaux.RefreshTitresSet();
    else
        Rebuild();
}
