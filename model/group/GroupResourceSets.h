#pragma once
// The stored record sets of the group file with no larger rules of their own: order and
// settings records, account references, currencies, dictionary, column layouts and dialog
// positions. The group's storage layer builds them over the group's resource storage after the
// order set (HIER), which it destroys last.

#include "foundation/CPHierResourceSet_T.h"
#include "foundation/CPResourceSet_T.h"
#include "foundation/CPSortableResourceSet_T.h"
#include "foundation/CPSortedResourceSet.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/ResourceSetRecords.h"

#include <cstdint>

class VRLUserPreferences;

constexpr uint32_t kUserColumnsType = FourCharLo("UCOL");
constexpr uint32_t kDialogPositionsType = FourCharLo("DPOS");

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
    VRLUserDevisesSet(CPResourceStorage& storage, CPResourceSet& orderSet)
        : CPSortableResourceSet_T<Devise>(storage, orderSet, kOrderDevises)
    {
    }
    using CPSortableResourceSet_T::EditRecord;
    Str255& GetKindName(Str255& name) override;
    Str255& GetUntitledName(Str255& name) override;
    bool CanRemoveRecord(int16_t id) override;
    bool EditRecord(Str255& name, Devise& record) override;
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
