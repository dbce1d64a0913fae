#pragma once
// The stored record sets of the group file with no larger rules of their own: order and
// settings records, account references, currencies, dictionary, column layouts and dialog
// positions. The group's storage layer builds them over the group's resource storage after the
// order set (HIER), which it destroys last.

#include "foundation/CPHierResourceSet_T.h"
#include "foundation/CPListener.h"
#include "foundation/CPResourceSet_T.h"
#include "foundation/CPSortableResourceSet_T.h"
#include "foundation/CPSortedResourceSet.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/ResourceSetRecords.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class VRLUserPreferences;

constexpr uint32_t kUserColumnsType = FourCharLo("UCOL");
constexpr uint32_t kDialogPositionsType = FourCharLo("DPOS");

#pragma pack(push, 1)
// A file the group knows as one of its accounts' files other than the one its reference names,
// or an account's own identity ('CPTF'): the reference's record id, the id of the file's alias
// ('FILR') in the group's storage (0: none), then, past the two fields older code reads, what the
// file is and the identities that tell it. A record whose account identity is known belongs to
// the account of that identity, whatever reference names it now (an account taken out of the
// group and added back finds its files again).
struct FormerCompteFile {
    static constexpr uint32_t kResourceType = FourCharLo("CPTF");
    int16_t referenceId = 0;
    int16_t aliasId = 0;
    uint8_t kind = 0; // kOtherCompteFile…
    uint8_t pad5 = 0;
    CompteIdentity identity;       // the file's
    CompteIdentity compteIdentity; // the account's it is a file of (an own record: the same)
};
#pragma pack(pop)
static_assert(sizeof(FormerCompteFile) == 38);
static_assert(offsetof(FormerCompteFile, aliasId) == 2);
static_assert(offsetof(FormerCompteFile, kind) == 4);
static_assert(offsetof(FormerCompteFile, identity) == 6);
static_assert(offsetof(FormerCompteFile, compteIdentity) == 22);

// Records written before files carried identities: a replaced file or a copy, known by name only.
constexpr uint8_t kOtherCompteFile = 0;
// The file a conversion with "Utiliser le compte converti" replaced: it names the account.
constexpr uint8_t kReplacedCompteFile = 1;
// A copy of the account ("Sauvegarder…", a conversion not used, a copy of a copy): it is none.
constexpr uint8_t kCopyCompteFile = 2;
// The account's own identity, beside the file name its reference holds (no alias of its own).
constexpr uint8_t kOwnCompteFile = 3;
// An account taken out of the group, at its place (no reference): a file elsewhere with its
// identity is a copy of it.
constexpr uint8_t kApartCompteFile = 4;

using FormerCompteFilesSet = CPResourceSet_T<FormerCompteFile>;

class VRLUserResIndexesSet : public VRLUntypedResourceSet {
public:
    explicit VRLUserResIndexesSet(CPResourceStorage& storage)
        : VRLUntypedResourceSet(storage, kResIndexesType, false)
    {
    }
};

class VRLUserPreferencesSet : public VRLUntypedResourceSet {
public:
    explicit VRLUserPreferencesSet(CPResourceStorage& storage)
        : VRLUntypedResourceSet(storage, kPreferencesType, false)
    {
    }
};

// The outstanding card spending a reference keeps for its account while it is closed (a double
// in the reference's reserved bytes).
double GetCompteRefCardSpending(const UserCompte& record);
void SetCompteRefCardSpending(UserCompte& record, double amount);

// The references to the group's account files, as a tree.
class VRLUserDizorodSet : public CPHierResourceSet_T<UserCompte> {
public:
    VRLUserDizorodSet(VRLUserPreferences& group, CPResourceStorage& storage, CPResourceSet& orderSet)
        : CPHierResourceSet_T<UserCompte>(storage, orderSet, kOrderCompteRefs), mGroup(group)
    {
    }
    using CPHierResourceSet_T::EditRecord;
    Str255& GetKindName(Str255& name) override;
    Str255& GetUntitledName(Str255& name) override;
    bool EditRecord(Str255& name, UserCompte& record) override;

private:
    VRLUserPreferences& mGroup;
};

// The currencies of the group; id 1 is the reference currency and stays.
class VRLUserDevisesSet : public CPSortableResourceSet_T<Devise> {
public:
    VRLUserDevisesSet(VRLUserPreferences& group, CPResourceStorage& storage, CPResourceSet& orderSet);
    using CPSortableResourceSet_T::EditRecord;
    Str255& GetKindName(Str255& name) override;
    Str255& GetUntitledName(Str255& name) override;
    // The reference currency and a currency an account of the group is kept in stay: their
    // amounts would be counted in another currency.
    bool CanRemoveRecord(int16_t id) override;
    bool EditRecord(Str255& name, Devise& record) override;

    // What the group's conversions looked up per currency code (id in the set, rate towards
    // the reference currency), kept until the set next broadcasts a change: the set is its
    // own first listener, so every other listener of a change already reads fresh values. Each
    // half is kept on its own: a rate looked up says nothing of the id.
    struct KeptDevise {
        int32_t code = 0;
        bool hasId = false;
        int16_t id = 0;
        bool hasRate = false;
        double rate = 0.0;
    };
    KeptDevise* FindKept(int32_t code);
    KeptDevise& Keep(int32_t code);

private:
    class KeptDropper : public CPListener {
    public:
        explicit KeptDropper(std::vector<KeptDevise>& kept) : mKept(kept) {}
        void ListenToMessage(CPBroadcaster*, FourCharCode, int32_t, void*) override { mKept.clear(); }

    private:
        std::vector<KeptDevise>& mKept;
    };
    VRLUserPreferences& mGroup;
    std::vector<KeptDevise> mKept;
    KeptDropper mDropper{mKept};
};

// The group's dictionary: words only.
class VRLUserDicoSet : public VRLDicoSet {
public:
    using VRLDicoSet::VRLDicoSet;
};

// Column layouts of the group's windows and of its lists.
class VRLUserColumnsSet : public VRLColumnLayoutsSet {
public:
    explicit VRLUserColumnsSet(CPResourceStorage& storage);
};

class VRLUserListColumnsSet : public VRLColumnLayoutsSet {
public:
    explicit VRLUserListColumnsSet(CPResourceStorage& storage);
};

// Remembered dialog positions of the group.
using VRLDialogPositionsSet = CPResourceSet_T<CPPoint>;
