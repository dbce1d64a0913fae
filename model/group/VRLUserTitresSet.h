#pragma once
// The securities of every open portfolio account of the group as one 'TITR' record set. The set
// stores nothing: it is its own empty storage, holds one item {account, security id} per
// security and reads each record through the account that owns it. Ids are the 1-based item
// positions, valid until the next rebuild. Used by the group securities module and the totals.

#include "foundation/CPArray.h"
#include "foundation/CPListener.h"
#include "foundation/CPResourceSet_T.h"
#include "foundation/CPResourceStorage.h"
#include "model/account/AccountRecords.h"

#include <cstdint>

class VRLCompte;
class VRLUserPreferences;

// One security of the group: its account and its id in that account's securities set.
struct UserTitre {
    VRLCompte* compte = nullptr;
    int16_t titreId = 0;

    bool operator==(const UserTitre& other) const
    {
        return compte == other.compte && titreId == other.titreId;
    }
};

class VRLUserTitresSet : public CPResourceStorage, public CPResourceSet_T<Titre>, public CPListener {
public:
    explicit VRLUserTitresSet(VRLUserPreferences& owner);
    ~VRLUserTitresSet() override;

    // Refills the items from the group's open, not closed, accounts whose reference has the
    // portfolio flag, in reference order then each account's own order.
    void Rebuild();
    // Rebuilds when an item belongs to `document` (an account leaving the group's open
    // accounts), so that no item outlives its account.
    void ForgetCompte(VRLCompte* document);

    bool GetItemCompte(int16_t index, VRLCompte*& compte) const;
    bool GetItemTitreId(int16_t index, int16_t& titreId) const;
    bool GetItem(int16_t index, VRLCompte*& compte, int16_t& titreId) const;
    bool FindItem(VRLCompte* compte, int16_t titreId, int16_t& index) const;

    // --- The record set ---
    using CPResourceSet_T::ReadRecord;
    int16_t Count() override;
    int16_t NewUniqueId() override { return 0; }
    // Names are the accounts' own: an announced name is never made unique.
    bool NamesMustBeUnique() override { return false; }
    bool Exists(int16_t id) override;
    bool NameExists(const Str255& name) override;
    void ReadRecord(int16_t id, Titre& record) override;
    Str255& GetName(int16_t id, Str255& name) override;
    int16_t IdByName(const Str255&) override { return 0; }
    int16_t IdAt(int16_t position, bool) override { return position; }

    // A message of class 'RSRC' from an account's securities set rebuilds the whole set.
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    using CPResourceStorage::Count;
    using CPResourceStorage::Exists;
    using CPResourceStorage::GetName;
    using CPResourceStorage::IdAt;
    using CPResourceStorage::IdByName;
    using CPResourceStorage::NewUniqueId;

private:
    // The item's account when the index is valid and the account is still open.
    VRLCompte* LiveCompte(int16_t index) const;
    void TakeCompte(VRLCompte& compte);

    CPArray_T<UserTitre> mItems;
    VRLUserPreferences& mOwner;
};
