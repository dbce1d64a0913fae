#pragma once
// What the selection dialog needs of the document it runs for: its record sets, its dictionary
// and its formula variables. The account's and the group's handlers live on the stack of the
// run (RunDialog), which builds the dialog over them.

#include "foundation/Str255.h"
#include "model/account/VRLDicoVariables.h"

class CPResourceSet;
class CPVariablesProvider;
class VRLCompte;
class VRLSelectionMaskSet;
class VRLUserPreferences;
struct VRLSelectionMask;

class VRLSelectionHandler {
public:
    virtual ~VRLSelectionHandler() = default;

    virtual CPResourceSet& GetModesSet() = 0;
    virtual CPResourceSet& GetCategoriesSet() = 0;
    virtual CPResourceSet& GetAffectationsSet() = 0;
    virtual CPResourceSet& GetDictionarySet() = 0;
    virtual CPVariablesProvider& GetVariablesProvider() = 0;
    virtual VRLSelectionMaskSet& GetSelectionsSet() = 0;
};

// The account's sets; its variables are the dictionary's words, then the account's own.
class VRLDizoroDelectionHandler : public VRLSelectionHandler {
public:
    explicit VRLDizoroDelectionHandler(VRLCompte& account);

    CPResourceSet& GetModesSet() override;
    CPResourceSet& GetCategoriesSet() override;
    CPResourceSet& GetAffectationsSet() override;
    CPResourceSet& GetDictionarySet() override;
    CPVariablesProvider& GetVariablesProvider() override;
    VRLSelectionMaskSet& GetSelectionsSet() override;

    // The selection dialog on the account: true on "OK" with `name` and `mask` changed; the mask
    // is left as it was otherwise (stored selections may have been written).
    static bool RunDialog(VRLCompte& account, Str255& name, VRLSelectionMask& mask, bool renameMode,
                          bool listModes, bool splitOption, bool splitDefault);

    VRLCompte& GetCompte() { return mAccount; }

private:
    VRLCompte& mAccount;
    VRLDicoVariables mVariables;
};

// The group's sets and its own variables. A group without its record sets (not stored) cannot
// run the dialog.
class VRLUserSelectionHandler : public VRLSelectionHandler {
public:
    explicit VRLUserSelectionHandler(VRLUserPreferences& group);

    bool HasSets() const;
    CPResourceSet& GetModesSet() override;
    CPResourceSet& GetCategoriesSet() override;
    CPResourceSet& GetAffectationsSet() override;
    CPResourceSet& GetDictionarySet() override;
    CPVariablesProvider& GetVariablesProvider() override;
    VRLSelectionMaskSet& GetSelectionsSet() override;

    static bool RunDialog(VRLUserPreferences& group, Str255& name, VRLSelectionMask& mask, bool renameMode,
                          bool listModes, bool splitOption, bool splitDefault);

private:
    VRLUserPreferences& mGroup;
};
