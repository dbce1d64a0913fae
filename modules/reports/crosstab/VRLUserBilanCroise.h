#pragma once
// The cross balance of the group ("Bilan croisé", command 2027): the group's categories by its
// allocations over the open accounts ticked for its balances, matched by name (what the group
// does not name counts under "Non défini"), in the reference currency. Settings: the group's
// cross balance record, stored by the window the group records; page setups and table
// settings under 1035.

#include "model/group/VRLUserAffectationsTotaux.h"
#include "modules/common/VRLUserModule.h"
#include "modules/reports/crosstab/VRLBilanCroiseModule_T.h"

#include <cstdint>

constexpr int16_t kUserBilanCroiseKind = 1035;
constexpr int32_t kCmdUserBilanCroiseEdit = 4700;
constexpr int32_t kCmdUserBilanCroiseRename = 4701;
constexpr int32_t kCmdUserBilanCroiseMerge = 4702;
constexpr int32_t kCmdUserBilanCroiseCategories = 4710;
constexpr int32_t kCmdUserBilanCroiseSortCategories = 4711;
constexpr int32_t kCmdUserBilanCroiseAffectations = 4712;
constexpr int32_t kCmdUserBilanCroiseSortAffectations = 4713;
constexpr int32_t kCmdOpenUserBilanCroise = 2027;

using VRLUserBilanCroiseTable = VRLBilanCroiseTable;
using VRLUserBilanCroiseColumns = VRLBilanCroiseHeader;
using VRLUserBilanCroiseRows = VRLBilanCroiseHeader;
using VRLUserBilanCroiseTopLeft = VRLBilanCroiseTopLeft;

class VRLUserBilanCroise : public VRLBilanCroiseModule_T<VRLUserModule, VRLUserBilanCroiseTotaux> {
public:
    VRLUserBilanCroise(VRLUserPreferences* groupe, bool registered);
    ~VRLUserBilanCroise() override;

    virtual void SetUpWindow();

    FourCharCode GetRowDevise() override { return 0; }
    VRLDetailFilter* MakeCroiseFilter(const VRLBilanCroiseFilterRequest& request) override;
    FourCharCode GetModuleCode() override { return FourCharLo("eBiA"); }

    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;

protected:
    void HandPrefsBack() override;
    void ModifyRecord(bool categories, int16_t id) override;
    void RenameRecord(bool categories, int16_t id, const Str255& name) override;
    // Renamed onto the target's name: the open accounts' namesakes merge, then the record goes.
    void MergeRecord(bool categories, int16_t id, int16_t target) override;
    bool IsRecordUsed(bool categories, int16_t id) override;
    Str255& GetOwnerName(Str255& name) override;
    bool CanShowPanes() override;
    void ShowPane(bool categories) override;
};
