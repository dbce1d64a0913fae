/*
 * Binds the shared allocation report to the whole group instead of one account: rows, settings,
 * names and record commands come from the group's preferences object. The totals are built on the
 * group and feed the table through mRefresh, which marks its values stale when they change. A
 * registered report holds the group's allocation slot while it lives and stores its settings there
 * at the end. Requests for detail become filters over the group, limited by allocation, by months
 * or by both.
 */
#include "modules/reports/crosstab/VRLUserAffectations.h"

#include "model/group/GroupListSets.h"
#include "model/group/GroupPrefsPane.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/AccountPrintPages.h"
#include "modules/reports/crosstab/VRLAffectationsDetailFilter.h"
#include "modules/reports/crosstab/VRLReportWindowPage.h"
#include "ui/views/CPWindow.h"

namespace {

constexpr int16_t kUserAffectationsTitleList = 359;
constexpr int16_t kTitleAffectations = 21; // 35921 "^1 (Bilan global des affectations)"
constexpr uint8_t kUserAffectationsBothParts = 2;
constexpr uint8_t kAffectationsDizorod = 23; // the accounts ticked for the group's balances
// Positional, so the order must match the fields of VRLBilanCommands; the ids are the group
// report's own, distinct from those of the account's report.
constexpr VRLBilanCommands kCommands{kCmdUserAffectationsEdit,
                                     kCmdUserAffectationsRename,
                                     kCmdUserAffectationsMerge,
                                     kCmdUserAffectationsPane,
                                     kCmdUserAffectationsSort,
                                     kAffectationsTextList,
                                     true};

// The period defaults go in before the group is asked, since it is given this value to answer
// from. It runs ahead of the base constructor and so uses only its argument.
AffectationsPrefs UserAffectationsStoredPrefs(VRLUserPreferences& groupe)
{
    AffectationsPrefs prefs;
    InitModulePeriodPrefs(prefs.period);
    return groupe.GetAffectationsPrefs(prefs);
}

} // namespace

// mRefresh registers itself with mTotaux at once, so mTotaux has to be built before it, which
// depends on their order in the class.
VRLUserAffectations::VRLUserAffectations(VRLUserPreferences* groupe, bool registered)
    : VRLAffectationsModule_T<VRLUserModule>(groupe->GetAffectationsSet(), registered,
                                             UserAffectationsStoredPrefs(*groupe), kCommands, groupe,
                                             kAffectationsDizorod, kUserAffectationsKind),
      mTotaux(groupe), mRefresh(mTotaux, mTable)
{
    // Only a registered report takes the slot; others can exist beside it without replacing it.
    if (mRegistered)
        groupe->SetModuleSlot(GroupeModuleSlot::kAffectations, this);
}

VRLUserAffectations::~VRLUserAffectations()
{
    VRLUserPreferences* groupe = GetGroupe();
    if (mRegistered)
        groupe->SetAffectationsPrefs(GetAffectationsPrefsToStore());
    // Cleared only if it still points to this report, so that a later holder stays reachable
    // through the group.
    if (groupe->GetModuleSlot(GroupeModuleSlot::kAffectations) == this)
        groupe->SetModuleSlot(GroupeModuleSlot::kAffectations, nullptr);
}

// Stores on condition that SettingsToHand agrees, whereas the destructor looks only at
// mRegistered.
void VRLUserAffectations::HandPrefsBack()
{
    const AffectationsPrefs prefs = GetAffectationsPrefsToStore();
    if (SettingsToHand(prefs))
        GetGroupe()->SetAffectationsPrefs(prefs);
}

void VRLUserAffectations::SetUpWindow()
{
    Start();
    if (CPWindow* window = GetWindow()) {
        Str255 title = Str255::FromStringTable(kUserAffectationsTitleList, kTitleAffectations), name;
        // ^1 becomes the group's file name: "Famille" gives "Famille (Bilan global des
        // affectations)".
        ReplacePlaceholder(title.GetPtr(), 1, GetOwnerName(name).GetPtr());
        window->SetTitle(title);
    }
    // Applies the current mode to the views now that they exist; the mode itself does not change.
    SetDisplayMode(GetDisplayMode());
}

// The filters are given the group, not this module as in the account's report. A month kind reads
// only firstMonth and firstYear: for March to May 2020, kMonths passes both ends, while kMonth
// would cover March alone. The caller owns the new filter and must expect null for an unknown
// kind.
VRLDetailFilter* VRLUserAffectations::MakeBilanFilter(const VRLBilanFilterRequest& r)
{
    VRLUserPreferences& g = *GetGroupe();
    switch (r.kind) {
    case VRLBilanFilterRequest::kCatMonth:
        return new VRLUserAffectationsAffectationMonthDetailFilter(
            g, false, r.states, r.sign, r.categorie, r.firstMonth, r.firstYear, kUserAffectationsBothParts);
    case VRLBilanFilterRequest::kCatMonths:
        return new VRLUserAffectationsAffectationMonthsDetailFilter(g, false, r.states, r.sign, r.categorie,
                                                                    r.firstMonth, r.firstYear, r.lastMonth,
                                                                    r.lastYear, kUserAffectationsBothParts);
    case VRLBilanFilterRequest::kMonth:
        return new VRLUserAffectationsMonthDetailFilter(g, false, r.states, r.sign, r.firstMonth, r.firstYear,
                                                        kUserAffectationsBothParts);
    case VRLBilanFilterRequest::kMonths:
        return new VRLUserAffectationsMonthsDetailFilter(g, false, r.states, r.sign, r.firstMonth,
                                                         r.firstYear, r.lastMonth, r.lastYear,
                                                         kUserAffectationsBothParts);
    default:
        return nullptr;
    }
}

int16_t VRLUserAffectations::OpenCommandKind(int32_t command)
{
    return command == kCmdOpenUserAffectations ? 0 : -1;
}

CPResourceSet& VRLUserAffectations::GetAllCategories()
{
    // The rows already come from the group's own allocation set, so no second list is needed.
    return mRowSet;
}

void VRLUserAffectations::ModifyOwnerCategorie(int16_t id)
{
    // A named local, so that the report's currency stays shown on the group until the edit ends.
    // The name and position filled in by ModifyRecord are not used afterwards.
    VRLUserPreferences::ShownDeviseScope shown(*GetGroupe(), int32_t(GetDevise()));
    Str255 name;
    int16_t position = 0;
    mRowSet.ModifyRecord(id, name, &position);
}

void VRLUserAffectations::RenameOwnerCategorie(int16_t id, const Str255& name)
{
    GetGroupe()->RenameAffectation(id, name);
}

void VRLUserAffectations::MergeOwnerCategorie(int16_t id, int16_t target)
{
    // The whole merge is left to the group: unlike the account's report, nothing is removed from
    // mRowSet here.
    GetGroupe()->MergeAffectation(id, target);
}

bool VRLUserAffectations::IsOwnerCategorieUsed(int16_t id)
{
    return GetGroupe()->IsAffectationUsed(id);
}

Str255& VRLUserAffectations::GetOwnerName(Str255& name)
{
    // Copied into the caller's string and returned, so that the result can be used within the same
    // expression, as SetUpWindow does.
    name = GetGroupe()->GetGroupeFileName();
    return name;
}

bool VRLUserAffectations::CanShowOwnerCategories()
{
    return GetGroupe()->CanShowPreferences();
}

void VRLUserAffectations::ShowOwnerCategories()
{
    // The pane must be chosen before the dialog runs, so that it opens on the allocations.
    GetGroupe()->SetPreferencesPane(GroupPrefsPane::kAffectations);
    GetGroupe()->RunPreferencesDialog(0);
}

void VRLUserAffectations::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    // Counts from the same table view that DrawPrintPage draws, so both must keep using it for the
    // page count to fit the printed pages.
    CountAccountPages(GetTableView(), pageRect, across, down, acrossFirst);
}

void VRLUserAffectations::DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    DrawReportWindowPage(*this, GetTableView(), job, page, env, pageRect);
}
