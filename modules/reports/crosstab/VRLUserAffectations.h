#pragma once
// The allocation report of the group ("Bilan par affectations", command 2026): the group's
// allocations by month over the open accounts ticked for its balances, matched by name (an
// account allocation the group does not name counts under "Non défini"), in the reference
// currency. Settings: the group's allocation record, stored by the window the group records;
// page setups and table settings under 1034.

#include "model/group/VRLUserAffectationsTotaux.h"
#include "modules/common/VRLUserModule.h"
#include "modules/reports/crosstab/VRLAffectationsModule_T.h"
#include "modules/reports/crosstab/VRLCrossTabRefresh.h"

#include <cstdint>

constexpr int16_t kUserAffectationsKind = 1034;
constexpr int32_t kCmdUserAffectationsEdit = 4500;
constexpr int32_t kCmdUserAffectationsRename = 4501;
constexpr int32_t kCmdUserAffectationsMerge = 4502;
constexpr int32_t kCmdUserAffectationsPane = 4510;
constexpr int32_t kCmdUserAffectationsSort = 4511;
constexpr int32_t kCmdOpenUserAffectations = 2026;

using VRLUserAffectationsTable = VRLBilanTable;
using VRLUserAffectationsColumns = VRLBilanColumns;
using VRLUserAffectationsRows = VRLBilanRows;
using VRLUserAffectationsTopLeft = VRLBilanTopLeft;

class VRLUserAffectations : public VRLAffectationsModule_T<VRLUserModule> {
public:
    VRLUserAffectations(VRLUserPreferences* groupe, bool registered);
    ~VRLUserAffectations() override;

    virtual void SetUpWindow();

    VRLOperationResTimeTotalizer& GetAffectationsTotaux() override { return mTotaux; }
    FourCharCode GetRowDevise() override { return 0; }
    VRLDetailFilter* MakeBilanFilter(const VRLBilanFilterRequest& request) override;

    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;

protected:
    void HandPrefsBack() override;
    int16_t OpenCommandKind(int32_t command) override;
    CPResourceSet& GetAllCategories() override;
    void RenameOwnerCategorie(int16_t id, const Str255& name) override;
    void ModifyOwnerCategorie(int16_t id) override;
    // Renamed onto the target's name: the open accounts' allocations merge, then the record goes.
    void MergeOwnerCategorie(int16_t id, int16_t target) override;
    bool IsOwnerCategorieUsed(int16_t id) override;
    Str255& GetOwnerName(Str255& name) override;
    bool CanShowOwnerCategories() override;
    void ShowOwnerCategories() override;

private:
    VRLUserAffectationsTotaux mTotaux;
    VRLCrossTabRefresh mRefresh;
};
