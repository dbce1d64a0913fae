#pragma once
// The filters (FLTR, in name order), the filter sheets (FLTS, a tree whose leaves are the
// filters) and the saved selections ('SEL ', in the user's order) of an account. Masks are
// stored as criteria lists built against the account's categories, affectations and modes.

#include "foundation/CPHierarchicResourceSet.h"
#include "model/account/VRLSelectionMaskSet.h"

#include <cstdint>

class VRLCompte;

class VRLCompteFiltersSet : public VRLSortedMaskSet {
public:
    VRLCompteFiltersSet(VRLCompte& account, CPResourceStorage& storage);
    using VRLSortedMaskSet::EditRecord;
    bool EditRecord(Str255& name, VRLSelectionMask& mask) override;

protected:
    void Encode(const VRLSelectionMask& mask, Handle& criteria) override;
    bool Decode(Handle criteria, VRLSelectionMask& mask) override;

private:
    VRLCompte& mAccount;
};

class VRLDizoroDelectionsSet : public VRLSortableMaskSet {
public:
    VRLDizoroDelectionsSet(VRLCompte& account, CPResourceStorage& storage, CPResourceSet& orderSet);
    using VRLSortableMaskSet::EditRecord;
    bool EditRecord(Str255& name, VRLSelectionMask& mask) override;

protected:
    void Encode(const VRLSelectionMask& mask, Handle& criteria) override;
    bool Decode(Handle criteria, VRLSelectionMask& mask) override;

private:
    VRLCompte& mAccount;
};

// Filter sheets of an account or of the group: id 0 is the base sheet, which stays; a sheet is
// edited by its name only.
class VRLFilterSheetsSet : public CPHierarchicResourceSet {
public:
    VRLFilterSheetsSet(CPResourceStorage& storage, CPResourceSet& orderSet, CPResourceSet& filters);
    Str255& GetKindName(Str255& name) override;
    Str255& GetUntitledName(Str255& name) override;
    Str255& GetUndefinedName(Str255& name) override;
    Str255& GetName(int16_t id, Str255& name) override;
    bool CanRemoveRecord(int16_t id) override;
    bool EditRecord(Str255& name, void* data, int32_t size) override;
};

class VRLCompteFiltersSetsSet : public VRLFilterSheetsSet {
public:
    VRLCompteFiltersSetsSet(VRLCompte& account, CPResourceStorage& storage, CPResourceSet& orderSet,
                            CPResourceSet& filters)
        : VRLFilterSheetsSet(storage, orderSet, filters)
    {
    }
};
