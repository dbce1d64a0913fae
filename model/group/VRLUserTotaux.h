#pragma once
// The totals of the whole group: the totals engine fed from every open account of the group
// that a group module includes, amounts brought into the reference currency and categories
// mapped to the group's by name. Owned by the group document; never stored.

#include "model/totals/VRLTotaux.h"

#include <cstdint>

class VRLUserPreferences;

class VRLUserTotaux : public VRLTotaux {
public:
    explicit VRLUserTotaux(VRLUserPreferences& group);
    ~VRLUserTotaux() override;

    // Takes the group's sets, fills the securities set and listens to the group and its sets; once.
    void AttachGroupe();

    CPResourceSet* GetCategoriesSet() override;
    CPResourceSet* GetAffectationsSet() override;
    CPResourceSet* GetModesSet() override;
    VRLUserPostesSet* GetPostesSet() override;
    VRLSelectionMaskSet* GetFiltersSet() override;
    CPResourceSet* GetFilterSheetsSet() override;
    CPResourceSet* GetTitresSet() override;
    void UpdateSoldes() override;
    void AccumulateTitreOperation(VRLCompte* account, int16_t titreId, int32_t date, uint8_t state,
                                  bool purchase, double quantity, double amount, bool batch) override;

    VRLUserPreferences& GetGroupe() const { return mGroup; }

private:
    VRLUserPreferences& mGroup;
    bool mAttached = false;
};
