#pragma once
// The cross balance of an account ("Bilan croisé", command 1120): the account's categories by
// its allocations over a period, beside the same months one and two years before. Amounts are
// in the account's currency and shown in the module's. Settings: the account's record 1039,
// stored by the window the account records; page setups and table settings under 1033.

#include "model/totals/VRLCompteReportTotaux.h"
#include "modules/common/VRLCompteModule.h"
#include "modules/reports/crosstab/VRLBilanCroiseModule_T.h"

#include <cstdint>

constexpr int16_t kCompteBilanCroiseKind = 1033;
constexpr int32_t kCmdCompteBilanCroiseEdit = 4600;
constexpr int32_t kCmdCompteBilanCroiseRename = 4601;
constexpr int32_t kCmdCompteBilanCroiseMerge = 4602;
constexpr int32_t kCmdCompteBilanCroiseCategories = 4610;
constexpr int32_t kCmdCompteBilanCroiseSortCategories = 4611;
constexpr int32_t kCmdCompteBilanCroiseAffectations = 4612;
constexpr int32_t kCmdCompteBilanCroiseSortAffectations = 4613;

using VRLCompteBilanCroiseTable = VRLBilanCroiseTable;
using VRLCompteBilanCroiseColumns = VRLBilanCroiseHeader;
using VRLCompteBilanCroiseRows = VRLBilanCroiseHeader;
using VRLCompteBilanCroiseTopLeft = VRLBilanCroiseTopLeft;

class VRLCompteBilanCroise : public VRLBilanCroiseModule_T<VRLCompteModule, VRLCompteBilanCroiseTotaux> {
public:
    VRLCompteBilanCroise(VRLCompte* compte, bool registered);
    ~VRLCompteBilanCroise() override;

    // Once the window and its views exist: started, titled, display mode applied.
    virtual void SetUpWindow();

    // Shown in another currency than the account's (and not the reference), the totals post each
    // line converted once into the reference currency, as the group's cross balance counts the
    // same operations; the cells are then in the reference currency.
    FourCharCode GetRowDevise() override;
    VRLOperation2ResTotalizer& GetCroiseTotaux(int16_t yearsBack) override;
    void SetDevise(FourCharCode code) override;
    VRLDetailFilter* MakeCroiseFilter(const VRLBilanCroiseFilterRequest& request) override;
    FourCharCode GetModuleCode() override { return FourCharLo("eBiA"); }

    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;

protected:
    void HandPrefsBack() override;
    // Gives the totals the conversion the shown currency asks for; those it changes are computed
    // again, with one walk of the account. Whether the cells are converted.
    bool SyncConversion();
    void ModifyRecord(bool categories, int16_t id) override;
    void RenameRecord(bool categories, int16_t id, const Str255& name) override;
    void MergeRecord(bool categories, int16_t id, int16_t target) override;
    bool IsRecordUsed(bool categories, int16_t id) override;
    Str255& GetOwnerName(Str255& name) override;
    bool CanShowPanes() override;
    void ShowPane(bool categories) override;
};
