#pragma once
// The destination accounts of transfers (DEST): each record holds the id of a file alias of the
// same storage pointing at the destination's ".CPT" file, and is named after that file. The
// editor asks for the file and never accepts the account's own file.

#include "model/account/AccountResourceSets.h"

class VRLCompteTargetsSet : public VRLReferencedResourceSet_T<CompteTarget> {
public:
    VRLCompteTargetsSet(VRLCompte& account, CPResourceStorage& storage, CPResourceSet& orderSet,
                        VRLRecordReferences* references = nullptr)
        : VRLReferencedResourceSet_T(account, storage, orderSet, kOrderTargets, references)
    {
    }
    using VRLReferencedResourceSet_T::EditRecord;
    Str255& GetKindName(Str255& name) override;
    Str255& GetUntitledName(Str255& name) override;
    // The record goes first, then its alias, so a failed removal loses neither.
    void RemoveRecord(int16_t id, int16_t position) override;
    bool EditRecord(Str255& name, CompteTarget& record) override;

private:
    // One round of the editor: false when the user cancels or the alias cannot be stored;
    // `ownFile` tells that the account's own file was chosen and nothing was stored.
    bool ChooseFile(CompteTarget& record, CPFileSpec& chosen, bool& ownFile);
};
