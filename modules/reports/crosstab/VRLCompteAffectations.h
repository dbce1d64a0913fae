#pragma once
// The allocation report of an account ("Bilan par affectations", command 1119): one line per
// allocation of the account, "Non défini", Total and Cumul; one column per month, then Total and,
// with the objectives, Moyenne, Objectif and Ecart. Amounts are in the account's currency and
// shown in the module's. Settings: the account's record 1038, stored by the window the account
// records; page setups and table settings under 1032.

#include "model/totals/VRLCompteReportTotaux.h"
#include "modules/common/VRLCompteModule.h"
#include "modules/reports/crosstab/VRLAffectationsModule_T.h"
#include "modules/reports/crosstab/VRLCrossTabRefresh.h"

#include <cstdint>

constexpr int16_t kCompteAffectationsKind = 1032;
constexpr int32_t kCmdCompteAffectationsEdit = 4400;
constexpr int32_t kCmdCompteAffectationsRename = 4401;
constexpr int32_t kCmdCompteAffectationsMerge = 4402;
constexpr int32_t kCmdCompteAffectationsPane = 4410;
constexpr int32_t kCmdCompteAffectationsSort = 4411;

using VRLCompteAffectationsTable = VRLBilanTable;
using VRLCompteAffectationsColumns = VRLBilanColumns;
using VRLCompteAffectationsRows = VRLBilanRows;
using VRLCompteAffectationsTopLeft = VRLBilanTopLeft;

class VRLCompteAffectations : public VRLAffectationsModule_T<VRLCompteModule> {
public:
    VRLCompteAffectations(VRLCompte* compte, bool registered);
    ~VRLCompteAffectations() override;

    // Once the window and its views exist: started, titled, display mode applied.
    virtual void SetUpWindow();

    VRLOperationResTimeTotalizer& GetAffectationsTotaux() override { return mTotaux; }
    FourCharCode GetRowDevise() override;
    // Shown in another currency than the account's (and not the reference), the totals post each
    // line converted once into the reference currency, as the group's allocation report counts
    // the same operations; the cells are then in the reference currency.
    FourCharCode GetCellsDevise() override;
    void GetRowCells(int16_t id, uint16_t firstMonth, uint16_t firstYear, uint16_t lastMonth,
                     uint16_t lastYear, CPArray_T<CatTotalItem>& cells, ExtMontantSet& sum) override;
    void SetDevise(FourCharCode code) override;
    VRLDetailFilter* MakeBilanFilter(const VRLBilanFilterRequest& request) override;

    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;

protected:
    void HandPrefsBack() override;
    int16_t OpenCommandKind(int32_t command) override;
    CPResourceSet& GetAllCategories() override;
    void RenameOwnerCategorie(int16_t id, const Str255& name) override;
    void ModifyOwnerCategorie(int16_t id) override;
    void MergeOwnerCategorie(int16_t id, int16_t target) override;
    bool IsOwnerCategorieUsed(int16_t id) override;
    Str255& GetOwnerName(Str255& name) override;
    bool CanShowOwnerCategories() override;
    void ShowOwnerCategories() override;
    // Gives the totals the conversion the shown currency asks for, computing them again when it
    // changed. Whether the cells are converted.
    bool SyncConversion();

private:
    VRLCompteAffectationsTotaux mTotaux;
    VRLCrossTabRefresh mRefresh;
};
