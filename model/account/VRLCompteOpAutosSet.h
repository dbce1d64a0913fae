#pragma once
// The automatic operations of the account (AUTO), each with its split-line id list in the AUSO
// set and its investment or loan in the PLEM set.

#include "model/account/AccountResourceSets.h"
#include "model/account/VRLOwnedSplitLinesSet_T.h"

class VRLCompteOpAutosSet : public VRLOwnedSplitLinesSet_T<OperationAuto> {
public:
    VRLCompteOpAutosSet(VRLCompte& account, CPResourceStorage& storage, CPResourceSet& orderSet,
                        CPResourceSet& splitLines, CPResourceSet& placements)
        : VRLOwnedSplitLinesSet_T(account, storage, orderSet, kOrderOpAutos, splitLines, &placements)
    {
    }
    Str255& GetKindName(Str255& name) override;
    Str255& GetUntitledName(Str255& name) override;

protected:
    bool RunDialog(Str255& name, OperationAuto& record, Owned& owned) override;
};

// The predefined operations of the account (PDEF), each with its split-line id list in PDSO.
class VRLCompteOpPredsSet : public VRLOwnedSplitLinesSet_T<OpPredefinie> {
public:
    VRLCompteOpPredsSet(VRLCompte& account, CPResourceStorage& storage, CPResourceSet& orderSet,
                        CPResourceSet& splitLines)
        : VRLOwnedSplitLinesSet_T(account, storage, orderSet, kOrderOpPreds, splitLines, nullptr)
    {
    }
    Str255& GetKindName(Str255& name) override;
    Str255& GetUntitledName(Str255& name) override;

protected:
    bool RunDialog(Str255& name, OpPredefinie& record, Owned& owned) override;
};
