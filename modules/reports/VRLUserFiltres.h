#pragma once
// The filter report of the group ("Filtres globaux"): each filter of the group's current filter
// sheet, month by month, from the group totals over the accounts the group includes for its
// filters (selection 6), in the reference currency. The settings are the group's filter report
// record; page setup and placement under 1013; stored only by the window the group records.

#include "modules/common/VRLUserModule.h"
#include "modules/reports/VRLFiltresModule_T.h"

#include <cstdint>

constexpr int16_t kUserFiltresPageSetup = 1013;
constexpr uint8_t kUserFiltresModuleKind = 6;

using VRLUserFiltresTable = VRLFiltresTable;
using VRLUserFiltresColumns = VRLFiltresColumns;
using VRLUserFiltresRows = VRLFiltresRows;
using VRLUserFiltresTopLeft = VRLFiltresTopLeft;

class VRLUserFiltres : public VRLFiltresModule_T<VRLUserModule> {
public:
    // A group without its record sets raises code 2.
    VRLUserFiltres(VRLUserPreferences* groupe, bool registered);
    ~VRLUserFiltres() override;

    virtual void Open();

    VRLTotaux* GetReportTotaux() override;
    FourCharCode GetRowDevise() override { return 0; }
    VRLDetailFilter* MakeFiltreFilter(const VRLFiltresFilterRequest& request) override;
    FourCharCode GetModuleCode() override;

    // The sheet names of the group's report (its twin names them by sheet).
    void SelectSheet(int16_t id) { SelectFeuille(id); }
    void NewSheet() { NewFeuille(); }
    void DeleteSheet() { DeleteFeuille(); }
    void RefreshSheetChoice() { ShowCurrentFeuille(); }
    void CopyFilterToSheet() { MoveFilterToFeuille(true); }
    void MoveFilterToSheet() { MoveFilterToFeuille(false); }

protected:
    void HandPrefsBack() override;
    int32_t GetOpenCommand() override;
    Str255& GetOwnerName(Str255& name) override;
};
