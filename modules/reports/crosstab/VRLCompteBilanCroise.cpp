/*
 * Crosses an account's categories with its allocations, using three totals: the period and the
 * same months one and two years earlier. SyncConversion gives the three the same conversion, and
 * the reads of currency and totals go through it, so that figures set side by side are in one
 * currency. The record commands receive a flag choosing between categories and allocations, which
 * lets one handler serve both rows and columns. Settings and the module slot follow the life of a
 * registered report.
 */
#include "modules/reports/crosstab/VRLCompteBilanCroise.h"

#include "model/account/AccountResourceSets.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/VRLAccountModuleServices.h"
#include "model/account/VRLCompte.h"
#include "model/group/ConvertedAmountRounding.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/AccountPrintPages.h"
#include "modules/reports/crosstab/VRLBilanCroiseDetailFilter.h"
#include "modules/reports/crosstab/VRLReportWindowPage.h"

namespace {

constexpr int16_t kCategoriesPane = 4;
constexpr int16_t kCompteBilanCroiseAffectationsPane = 5;
// Filled by position: the order must follow the fields of VRLBilanCroiseCommands, since the
// command ids are plain integers and two swapped ones would still compile.
constexpr VRLBilanCroiseCommands kCompteBilanCroiseCommands{VRLCompte::kCmdOpenBilanCroise,
                                                            kCmdCompteBilanCroiseEdit,
                                                            kCmdCompteBilanCroiseRename,
                                                            kCmdCompteBilanCroiseMerge,
                                                            kCmdCompteBilanCroiseCategories,
                                                            kCmdCompteBilanCroiseSortCategories,
                                                            kCmdCompteBilanCroiseAffectations,
                                                            kCmdCompteBilanCroiseSortAffectations,
                                                            10}; // 35910 "^1 (Bilan croisé)"

// Called for a base class argument, so it can rely on the account alone and on no member of the
// report.
VRLCompteBilanCroisePrefs CompteBilanCroiseStoredPrefs(VRLCompte& compte)
{
    VRLCompteBilanCroisePrefs prefs;
    InitModulePeriodPrefs(prefs.period);
    return compte.GetBilanCroisePrefs(prefs);
}

} // namespace

// The order of the two sets matters: the categories make the rows, the allocations the columns. No
// refresh object is needed here, as the table itself listens to the three totals.
VRLCompteBilanCroise::VRLCompteBilanCroise(VRLCompte* compte, bool registered)
    : VRLBilanCroiseModule_T<VRLCompteModule, VRLCompteBilanCroiseTotaux>(
          *compte, compte->GetCategoriesSet(), compte->GetAffectationsSet(), registered,
          CompteBilanCroiseStoredPrefs(*compte), kCompteBilanCroiseCommands, compte, kCompteBilanCroiseKind)
{
    if (mRegistered)
        compte->SetBilanCroiseModule(this);
}

VRLCompteBilanCroise::~VRLCompteBilanCroise()
{
    VRLCompte* compte = GetCompte();
    // Stored here without asking SettingsToHand: this is the report's last chance to leave its
    // settings with the account.
    if (mRegistered)
        compte->SetBilanCroisePrefs(GetBilanCroisePrefsToStore());
    // The slot may belong to another report by now, which must not be unhooked.
    if (compte->GetBilanCroiseModule() == this)
        compte->SetBilanCroiseModule(nullptr);
}

void VRLCompteBilanCroise::HandPrefsBack()
{
    const VRLCompteBilanCroisePrefs prefs = GetBilanCroisePrefsToStore();
    if (SettingsToHand(prefs))
        GetCompte()->SetBilanCroisePrefs(prefs);
}

void VRLCompteBilanCroise::SetUpWindow()
{
    AttachToCompte();
    UpdateTitle();
    SetDisplayMode(GetDisplayMode());
}

// Each of the three totals is given the same conversion, or null for the account's own amounts,
// and those that report a change are gathered so that they can be computed together. When a USD
// account passes from USD to GBP with EUR as reference, the three change and count reaches 3; on
// the next call nothing changes and count stays 0.
bool VRLCompteBilanCroise::SyncConversion()
{
    ReferenceConversion conversion;
    const bool converts = ConvertsEachLine(GetCompte()->GetDeviseCode(), conversion);
    // One place for each of the totals in the loop below: adding a fourth there means enlarging
    // this array too.
    VRLCompteBilanCroiseTotaux::Layer* changed[3] = {};
    size_t count = 0;
    for (VRLCompteBilanCroiseTotaux* totaux : {&mTotauxN, &mTotauxN1, &mTotauxN2})
        if (totaux->SetConversion(converts ? &conversion : nullptr))
            changed[count++] = totaux;
    VRLCompteBilanCroiseTotaux::Layer::RecomputeTogether({changed, count});
    return converts;
}

// The totals keep the account's own amounts, or each line converted into the reference currency.
FourCharCode VRLCompteBilanCroise::GetRowDevise()
{
    // The call has an effect besides its answer: on return the totals already hold the currency
    // named here.
    if (SyncConversion())
        return FourCharCode(CurrentGroupe->GetDeviseCode(kReferenceDeviseId));
    return GetCompte()->GetDeviseCode();
}

VRLOperation2ResTotalizer& VRLCompteBilanCroise::GetCroiseTotaux(int16_t yearsBack)
{
    // Settled before the reference is handed out, since the caller reads the amounts from it
    // directly.
    SyncConversion();
    return VRLBilanCroiseModule_T<VRLCompteModule, VRLCompteBilanCroiseTotaux>::GetCroiseTotaux(yearsBack);
}

// The totals take the new currency's conversion at once: the table hears of it.
void VRLCompteBilanCroise::SetDevise(FourCharCode code)
{
    // The new code must be in place before the sync, which chooses the conversion by it.
    VRLBilanCroiseModule_T<VRLCompteModule, VRLCompteBilanCroiseTotaux>::SetDevise(code);
    SyncConversion();
}

VRLDetailFilter* VRLCompteBilanCroise::MakeCroiseFilter(const VRLBilanCroiseFilterRequest& r)
{
    // The flags say whether a category or an allocation limits the detail. The id alone could not,
    // as 0 is the key of both the "Non défini" and the Total lines. One filter class is enough: a
    // single month is a range whose first and last months are equal.
    const VRLBilanCroiseKeys keys{r.byCategorie, r.categorie, r.byAffectation, r.affectation};
    return new VRLCompteBilanCroiseDetailFilter(*this, keys, r.states, r.sign, r.firstMonth, r.firstYear,
                                                r.lastMonth, r.lastYear);
}

void VRLCompteBilanCroise::ModifyRecord(bool categories, int16_t id)
{
    // Held to the end of the function, so that the record is edited with the account showing the
    // report's currency.
    VRLCompte::ShownDeviseScope shown(*GetCompte(), GetDevise());
    Str255 name;
    int16_t position = 0;
    SetOf(categories).ModifyRecord(id, name, &position);
}

// Renames through the account rather than in the set, as the categories and the allocations each
// have their own call there.
void VRLCompteBilanCroise::RenameRecord(bool categories, int16_t id, const Str255& name)
{
    if (categories)
        GetCompte()->RenameCategorie(id, name);
    else
        GetCompte()->RenameAffectation(id, name);
}

// Replaces the uses of id by target before removing the record, so that no use is left pointing to
// a missing one. The flag must choose the same list in both steps: ids of categories and
// allocations are separate, and a 7 may exist in each.
void VRLCompteBilanCroise::MergeRecord(bool categories, int16_t id, int16_t target)
{
    const CompteCommandScope command(*GetCompte());
    if (categories)
        GetCompte()->ReplaceCategorie(id, target);
    else
        GetCompte()->ReplaceAffectation(id, target);
    // Looked up again because the replacement may already have removed the record.
    if (SetOf(categories).Exists(id))
        SetOf(categories).RemoveRecordById(id);
}

bool VRLCompteBilanCroise::IsRecordUsed(bool categories, int16_t id)
{
    return categories ? GetCompte()->IsCategorieUsed(id) : GetCompte()->IsAffectationUsed(id);
}

Str255& VRLCompteBilanCroise::GetOwnerName(Str255& name)
{
    GetCompte()->GetFileName(name);
    return name;
}

bool VRLCompteBilanCroise::CanShowPanes()
{
    return GetAccountModuleServices().Offers(VRLAccountModule::kProperties);
}

void VRLCompteBilanCroise::ShowPane(bool categories)
{
    VRLCompte* compte = GetCompte();
    // Set before the properties are shown: pane 4 for the rows' categories, pane 5 for the
    // columns' allocations.
    compte->SetPropertiesPane(categories ? kCategoriesPane : kCompteBilanCroiseAffectationsPane);
    GetAccountModuleServices().ShowAccountProperties(*compte, nullptr);
}

void VRLCompteBilanCroise::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    CountAccountPages(GetTableView(), pageRect, across, down, acrossFirst);
}

void VRLCompteBilanCroise::DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    DrawReportWindowPage(*this, GetTableView(), job, page, env, pageRect);
}
