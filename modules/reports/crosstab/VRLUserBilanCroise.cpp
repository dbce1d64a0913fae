/*
 * Shows the group's cross balance in a window that opens on the settings the group holds and
 * passes record edits back to it. The constructor reads those settings for the base template, and
 * the overrides supply what depends on the group: the detail filter, the renames and merges, the
 * preferences dialog and the printing. A registered window holds the group's slot for this report
 * while it lives, stores its settings on destruction and then lets the slot go. The categories
 * flag of the record overrides chooses between the two axes.
 */
#include "modules/reports/crosstab/VRLUserBilanCroise.h"

#include "model/group/GroupListSets.h"
#include "model/group/GroupPrefsPane.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/AccountPrintPages.h"
#include "modules/reports/crosstab/VRLBilanCroiseDetailFilter.h"
#include "modules/reports/crosstab/VRLReportWindowPage.h"

namespace {

constexpr uint8_t kBilanCroiseDizorod = 24; // the accounts ticked for the group's balances
// Matched by position, so the order has to follow that of VRLBilanCroiseCommands.
constexpr VRLBilanCroiseCommands kCommands{kCmdOpenUserBilanCroise,
                                           kCmdUserBilanCroiseEdit,
                                           kCmdUserBilanCroiseRename,
                                           kCmdUserBilanCroiseMerge,
                                           kCmdUserBilanCroiseCategories,
                                           kCmdUserBilanCroiseSortCategories,
                                           kCmdUserBilanCroiseAffectations,
                                           kCmdUserBilanCroiseSortAffectations,
                                           22}; // 35922 "^1 (Bilan global croise)"

// Runs among the base's constructor arguments, before the object exists, hence a free function.
// The period gets its defaults first, so the group's getter is never handed an uninitialised one.
BilanCroisePrefs StoredPrefs(VRLUserPreferences& groupe)
{
    BilanCroisePrefs prefs;
    InitModulePeriodPrefs(prefs.period);
    return groupe.GetBilanCroisePrefs(prefs);
}

} // namespace

VRLUserBilanCroise::VRLUserBilanCroise(VRLUserPreferences* groupe, bool registered)
    : VRLBilanCroiseModule_T<VRLUserModule, VRLUserBilanCroiseTotaux>(
          groupe, groupe->GetCategoriesSet(), groupe->GetAffectationsSet(), registered, StoredPrefs(*groupe),
          kCommands, groupe, kBilanCroiseDizorod, kUserBilanCroiseKind)
{
    if (mRegistered)
        groupe->SetModuleSlot(GroupeModuleSlot::kBilanCroise, this);
}

// The base is still alive here, so the settings can still be read. The slot is compared with this
// before it is cleared: an extra window that closes must leave the registered window's entry in
// place.
VRLUserBilanCroise::~VRLUserBilanCroise()
{
    VRLUserPreferences* groupe = GetGroupe();
    if (mRegistered)
        groupe->SetBilanCroisePrefs(GetBilanCroisePrefsToStore());
    if (groupe->GetModuleSlot(GroupeModuleSlot::kBilanCroise) == this)
        groupe->SetModuleSlot(GroupeModuleSlot::kBilanCroise, nullptr);
}

void VRLUserBilanCroise::HandPrefsBack()
{
    // One copy is both tested and stored, so the check and the record cannot differ.
    const BilanCroisePrefs prefs = GetBilanCroisePrefsToStore();
    if (SettingsToHand(prefs))
        GetGroupe()->SetBilanCroisePrefs(prefs);
}

void VRLUserBilanCroise::SetUpWindow()
{
    Start();
    UpdateTitle();
    SetDisplayMode(GetDisplayMode());
}

VRLDetailFilter* VRLUserBilanCroise::MakeCroiseFilter(const VRLBilanCroiseFilterRequest& r)
{
    const VRLBilanCroiseKeys keys{r.byCategorie, r.categorie, r.byAffectation, r.affectation};
    // No pointer is kept here, so the filter belongs to whoever asked for it.
    return new VRLUserBilanCroiseDetailFilter(*GetGroupe(), keys, r.states, r.sign, r.firstMonth, r.firstYear,
                                              r.lastMonth, r.lastYear);
}

void VRLUserBilanCroise::ModifyRecord(bool categories, int16_t id)
{
    // A named local, so that the report's currency stays in force until ModifyRecord returns; a
    // temporary would end on this line.
    VRLUserPreferences::ShownDeviseScope shown(*GetGroupe(), int32_t(GetDevise()));
    Str255 name;
    int16_t position = 0;
    SetOf(categories).ModifyRecord(id, name, &position);
}

void VRLUserBilanCroise::RenameRecord(bool categories, int16_t id, const Str255& name)
{
    if (categories)
        GetGroupe()->RenameCategorie(id, name);
    else
        GetGroupe()->RenameAffectation(id, name);
}

void VRLUserBilanCroise::MergeRecord(bool categories, int16_t id, int16_t target)
{
    if (categories)
        GetGroupe()->MergeCategorie(id, target);
    else
        GetGroupe()->MergeAffectation(id, target);
}

bool VRLUserBilanCroise::IsRecordUsed(bool categories, int16_t id)
{
    return categories ? GetGroupe()->IsCategorieUsed(id) : GetGroupe()->IsAffectationUsed(id);
}

Str255& VRLUserBilanCroise::GetOwnerName(Str255& name)
{
    name = GetGroupe()->GetGroupeFileName();
    return name;
}

bool VRLUserBilanCroise::CanShowPanes()
{
    return GetGroupe()->CanShowPreferences();
}

void VRLUserBilanCroise::ShowPane(bool categories)
{
    // The pane is chosen before the dialog runs, so that the dialog opens on the axis being
    // edited.
    GetGroupe()->SetPreferencesPane(categories ? GroupPrefsPane::kCategories : GroupPrefsPane::kAffectations);
    GetGroupe()->RunPreferencesDialog(0);
}

void VRLUserBilanCroise::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    CountAccountPages(GetTableView(), pageRect, across, down, acrossFirst);
}

void VRLUserBilanCroise::DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    DrawReportWindowPage(*this, GetTableView(), job, page, env, pageRect);
}
