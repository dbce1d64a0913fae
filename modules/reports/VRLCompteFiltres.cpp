/*
 * Runs an account's filter report on top of the generic report code, supplying the account's
 * filters, totals, stored settings and currency. The constructor reads the settings and, for a
 * registered report, records the object in the account; Open then attaches it, titles its window
 * and shows the filters. The destructor stores the settings and clears the record, so the account
 * must still exist at that point.
 */
#include "modules/reports/VRLCompteFiltres.h"

#include "model/account/AccountFilterSets.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTotaux.h"
#include "model/group/ConvertedAmountRounding.h"
#include "model/group/VRLUserPreferences.h"
#include "model/totals/VRLTotaux.h"
#include "modules/reports/VRLCompteDetailFilter.h"
#include "ui/views/CPWindow.h"

namespace {

constexpr int16_t kTitleList = 359;
constexpr int16_t kTitleFiltres = 11; // 35911 "^1 (Filtres)"
constexpr uint8_t kBothParts = 2;

// A free function, so it can run while the base class is still being built. The defaults go in
// first so that the account is handed initialised settings.
VRLCompteFiltresPrefs StoredPrefs(VRLCompte& compte)
{
    VRLCompteFiltresPrefs prefs;
    InitModulePeriodPrefsB(prefs);
    return compte.GetFiltresPrefs(prefs);
}

} // namespace

VRLCompteFiltres::VRLCompteFiltres(VRLCompte* compte, bool isMain)
    : VRLFiltresModule_T<VRLCompteModule>(compte->GetFiltersSet(), compte->GetFiltersSetsSet(),
                                          compte->GetTotaux(), isMain, StoredPrefs(*compte), compte,
                                          kFiltresKind)
{
    if (mRegistered)
        compte->SetFiltresModule(this);
}

VRLCompteFiltres::~VRLCompteFiltres()
{
    VRLCompte* compte = GetCompte();
    if (mRegistered)
        compte->SetFiltresPrefs(GetPrefsToStore());
    // Compares before clearing: if the account has since recorded another report, closing this one
    // must not erase that entry.
    if (compte->GetFiltresModule() == this)
        compte->SetFiltresModule(nullptr);
}

void VRLCompteFiltres::HandPrefsBack()
{
    const VRLCompteFiltresPrefs prefs = GetPrefsToStore();
    if (SettingsToHand(prefs))
        GetCompte()->SetFiltresPrefs(prefs);
}

void VRLCompteFiltres::Open()
{
    AttachToCompte();
    if (CPWindow* window = GetWindow()) {
        Str255 title = Str255::FromStringTable(kTitleList, kTitleFiltres), name;
        ReplacePlaceholder(title.GetPtr(), 1, GetOwnerName(name).GetPtr());
        window->SetTitle(title);
    }
    OpenFiltres();
}

VRLTotaux* VRLCompteFiltres::GetReportTotaux()
{
    return GetCompte()->GetTotaux();
}

FourCharCode VRLCompteFiltres::GetRowDevise()
{
    ReferenceConversion lines;
    // Has to reach the same answer as GetFiltreCells, or the cells would be labelled with the
    // wrong currency. An account in USD shown in GBP, with EUR as reference, gives EUR; shown in
    // USD it gives USD.
    if (ConvertsEachLine(GetCompte()->GetDeviseCode(), lines))
        return FourCharCode(CurrentGroupe->GetDeviseCode(kReferenceDeviseId));
    return GetCompte()->GetDeviseCode();
}

void VRLCompteFiltres::GetFiltreCells(VRLTotaux& totaux, int16_t filter, uint16_t firstMonth, uint16_t firstYear,
                                      uint16_t lastMonth, uint16_t lastYear, CPArray_T<FiltreTotalItem>& cells,
                                      ExtMontantSet& sum)
{
    VRLCompte& compte = *GetCompte();
    ReferenceConversion lines;
    if (!ConvertsEachLine(compte.GetDeviseCode(), lines)) {
        // The qualified name picks the base version; a plain call would come back to this override
        // without end.
        VRLFiltresReport::GetFiltreCells(totaux, filter, firstMonth, firstYear, lastMonth, lastYear, cells, sum);
        return;
    }
    totaux.GetConvertedFiltreCells(compte, lines, filter, firstMonth, firstYear, lastMonth, lastYear, cells,
                                   sum);
}

VRLDetailFilter* VRLCompteFiltres::MakeFiltreFilter(const VRLFiltresFilterRequest& r)
{
    // For a single month, lastMonth and lastYear are not read. The new filter is not kept here, so
    // releasing it falls to whoever receives it.
    if (r.months)
        return new VRLCompteFiltresFiltreMonthsDetailFilter(*this, false, r.states, r.sign, r.filter, r.firstMonth,
                                                            r.firstYear, r.lastMonth, r.lastYear, kBothParts);
    return new VRLCompteFiltresFiltreMonthDetailFilter(*this, false, r.states, r.sign, r.filter, r.firstMonth,
                                                       r.firstYear, kBothParts);
}

FourCharCode VRLCompteFiltres::GetModuleCode()
{
    return FourCharLo("eFil");
}

int32_t VRLCompteFiltres::GetOpenCommand()
{
    return VRLCompte::kCmdOpenFiltres;
}

Str255& VRLCompteFiltres::GetOwnerName(Str255& name)
{
    GetCompte()->GetFileName(name);
    return name;
}
