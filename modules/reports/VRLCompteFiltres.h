#pragma once
// The filter report ("Filtres") of an account: each filter of the current filter sheet, month by
// month, from the account's totals, in the account's currency converted to the display currency.
// The settings are the account's filter report record (1009, also the page setup and the table's
// display settings), stored only by the window the account records.

#include "modules/common/VRLCompteModule.h"
#include "modules/reports/VRLFiltresModule_T.h"

#include <cstdint>

constexpr int16_t kFiltresKind = 1009;

using VRLCompteFiltresTable = VRLFiltresTable;
using VRLCompteFiltresColumns = VRLFiltresColumns;
using VRLCompteFiltresRows = VRLFiltresRows;
using VRLCompteFiltresTopLeft = VRLFiltresTopLeft;

class VRLCompteFiltres : public VRLFiltresModule_T<VRLCompteModule> {
public:
    // `isMain`: the account's own report, which it points to and whose settings it keeps.
    VRLCompteFiltres(VRLCompte* compte, bool isMain);
    ~VRLCompteFiltres() override;

    // Once the window and its views exist: started, titled, the stored sheet shown.
    virtual void Open();

    VRLTotaux* GetReportTotaux() override;
    // Shown in another currency than the account's (and not the reference), the cells sum each
    // line converted once into the reference currency, as the group's reports count the same
    // operations; they are then in the reference currency.
    FourCharCode GetRowDevise() override;
    void GetFiltreCells(VRLTotaux& totaux, int16_t filter, uint16_t firstMonth, uint16_t firstYear,
                        uint16_t lastMonth, uint16_t lastYear, CPArray_T<FiltreTotalItem>& cells,
                        ExtMontantSet& sum) override;
    VRLDetailFilter* MakeFiltreFilter(const VRLFiltresFilterRequest& request) override;
    FourCharCode GetModuleCode() override;

protected:
    void HandPrefsBack() override;
    int32_t GetOpenCommand() override;
    Str255& GetOwnerName(Str255& name) override;
};
