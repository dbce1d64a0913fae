#pragma once
// The selection dialog over a mask of operations: its twelve criterion items, the mask loaded
// into them and read back, the stored selections ("Mémoriser", "Renommer", the pop-up) and the
// run loop. The caller's mask changes only on "OK"; stored selections are written at once.

#include "modules/editdialogs/VRLSelectionMaskDialog.h"

#include <memory>

class VRLCompte;
class VRLSelectionHandler;
class VRLSelectionMaskSet;
class VRLSelMaskDateItem;
class VRLSelMaskDepRecItem;
class VRLSelMaskLibelleItem;
class VRLSelMaskMonthItem;
class VRLSelMaskNoPieceItem;
class VRLSelMaskReleveItem;
class VRLSelMaskResItem;
class VRLSelMaskSearchItem;
class VRLSelMaskStatusOpItem;
class VRLUserPreferences;
struct VRLSelectionMask;

class VRLOpSelectionMaskDialog : public VRLSelectionMaskDialog {
public:
    ~VRLOpSelectionMaskDialog() override;

    // The mask held from the first "Tout", "RAZ" or stored selection chosen, that "Personnalisée"
    // brings back.
    virtual void RestoreCustomMask();
    virtual void KeepCustomMask();
    CPVariablesProvider* GetVariablesProvider() override;
    CPResourceSet* GetDictionarySet() override;
    // Stores the criteria as a named selection; `name` becomes the stored name.
    virtual bool MemorizeMask(Str255& name);
    // False, the items untouched, for a selection gone or unreadable.
    virtual bool LoadSavedMask(int16_t id);
    virtual void LoadMask(const VRLSelectionMask& mask, bool splitDefault);
    virtual void StoreMask(VRLSelectionMask& mask);
    virtual bool Run(Str255& name, VRLSelectionMask& mask, bool listModes, bool splitOption,
                     bool splitDefault);

    bool HoldsCustomMask() const { return mCustomMask != nullptr; }

protected:
    VRLOpSelectionMaskDialog(VRLSelectionHandler& handler, bool renameMode);
    // The twelve items, in row order.
    void BuildItems();

private:
    void ResetAllItems();
    // The stored selection of that name, 0 for none.
    int16_t SelectionNamed(const Str255& name);
    bool AskSelectionName(Str255& name);

    VRLSelectionMaskSet& mSelections;
    VRLSelectionHandler& mHandler;
    std::unique_ptr<VRLSelectionMask> mCustomMask;
    // Whether the items show the user's own criteria, rather than "Tout" or a stored selection
    // as chosen: only those are kept for "Personnalisée".
    bool mItemsAreCustom = true;

    VRLSelMaskLibelleItem* mLabel = nullptr;
    VRLSelMaskDepRecItem* mAmount = nullptr;
    VRLSelMaskDateItem* mDate = nullptr;
    VRLSelMaskNoPieceItem* mPiece = nullptr;
    VRLSelMaskResItem* mModes = nullptr;
    VRLSelMaskResItem* mCategories = nullptr;
    VRLSelMaskResItem* mAffectations = nullptr;
    VRLSelMaskMonthItem* mMonths = nullptr;
    VRLSelMaskStatusOpItem* mStatus = nullptr;
    VRLSelMaskDateItem* mPointedDate = nullptr;
    VRLSelMaskReleveItem* mStatement = nullptr;
    VRLSelMaskSearchItem* mSearch = nullptr;
};

class VRLDizoroDelectionMaskDialog : public VRLOpSelectionMaskDialog {
public:
    VRLDizoroDelectionMaskDialog(VRLCompte& account, VRLSelectionHandler& handler, bool renameMode);
};

class VRLUserSelectionMaskDialog : public VRLOpSelectionMaskDialog {
public:
    VRLUserSelectionMaskDialog(VRLUserPreferences& group, VRLSelectionHandler& handler, bool renameMode);
};
