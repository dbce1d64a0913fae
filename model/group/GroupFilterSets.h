#pragma once
// The filters (FLTR), filter sheets (FLTS) and saved selections ('SEL ') of the group. Masks
// are stored as criteria lists built against the group's own categories, affectations and
// payment modes, so that a group mask matches the operations of every account by name.

#include "model/account/AccountFilterSets.h"
#include "model/account/VRLSelectionMaskSet.h"

#include <cstdint>

class VRLUserPreferences;

// The group's sets that the criteria lists name records of.
struct VRLGroupMaskSets {
    CPResourceSet& categories;
    CPResourceSet& affectations;
    CPResourceSet& modes;
};

// A mask's criteria list built against these sets (a new handle for the caller), and the mask
// read back from one: false, the mask unchanged, for a list that does not validate.
void EncodeGroupMask(const VRLSelectionMask& mask, Handle& criteria, const VRLGroupMaskSets& sets);
bool DecodeGroupMask(Handle criteria, VRLSelectionMask& mask, const VRLGroupMaskSets& sets);

class VRLUserFiltersSet : public VRLSortedMaskSet {
public:
    VRLUserFiltersSet(VRLUserPreferences& group, CPResourceStorage& storage, const VRLGroupMaskSets& sets);
    using VRLSortedMaskSet::EditRecord;
    bool EditRecord(Str255& name, VRLSelectionMask& mask) override;

protected:
    void Encode(const VRLSelectionMask& mask, Handle& criteria) override;
    bool Decode(Handle criteria, VRLSelectionMask& mask) override;

private:
    VRLUserPreferences& mGroup;
    VRLGroupMaskSets mSets;
};

class VRLUserOpSelectionsSet : public VRLSortableMaskSet {
public:
    VRLUserOpSelectionsSet(VRLUserPreferences& group, CPResourceStorage& storage, CPResourceSet& orderSet,
                           const VRLGroupMaskSets& sets);
    using VRLSortableMaskSet::EditRecord;
    bool EditRecord(Str255& name, VRLSelectionMask& mask) override;

protected:
    void Encode(const VRLSelectionMask& mask, Handle& criteria) override;
    bool Decode(Handle criteria, VRLSelectionMask& mask) override;

private:
    VRLUserPreferences& mGroup;
    VRLGroupMaskSets mSets;
};

class VRLUserFiltersSetsSet : public VRLFilterSheetsSet {
public:
    VRLUserFiltersSetsSet(VRLUserPreferences& group, CPResourceStorage& storage, CPResourceSet& orderSet,
                          CPResourceSet& filters)
        : VRLFilterSheetsSet(storage, orderSet, filters)
    {
    }
};
