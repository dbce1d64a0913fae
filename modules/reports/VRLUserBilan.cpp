/*
 * Runs the category balance window of a group in four kinds, numbered 0 to 3, which index the
 * module codes, opening commands, title strings and module slots. The shared balance template
 * calls back here for totals, categories, category edits and detail filters, which are answered
 * from the group. Settings are read from the group while the base is constructed and go back on
 * destruction or through HandPrefsBack. A registered window also occupies the group's slot for its
 * kind.
 */
#include "modules/reports/VRLUserBilan.h"

#include "foundation/DateFunctions.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupPrefsPane.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserTotaux.h"
#include "modules/common/AccountPrintPages.h"
#include "modules/reports/VRLUserDetailFilter.h"
#include "port/sys/Beep.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintBands.h"
#include "ui/views/CPPrintable.h"
#include "ui/views/CPWindow.h"

namespace {

constexpr int16_t kTitleList = 359;
constexpr int16_t kTitleGeneral = 17; // 35917 "^1 (Bilan global)" … 35920
constexpr uint8_t kBothParts = 2;
constexpr FourCharCode kModuleCodes[] = {FourCharLo("eBil"), FourCharLo("eBiD"), FourCharLo("eBiR"),
                                         FourCharLo("eBiE")};
constexpr VRLBilanCommands kUserCommands{kCmdUserBilanEdit, kCmdUserBilanRename, kCmdUserBilanMerge,
                                         kCmdUserBilanCategories, kCmdUserBilanSort};
// The position in the list is the kind, in step with kModuleCodes: command 2018 gives kind 2.
constexpr int32_t kOpenCommands[] = {2012, 2017, 2018, 2019};

BilanPrefs StoredPrefs(VRLUserPreferences& groupe, uint8_t kind)
{
    BilanPrefs prefs;
    InitModulePeriodPrefs(prefs);
    return groupe.GetBilanPrefs(kind, prefs);
}

// Relies on the four balance slots being consecutive from kBilan, in kind order.
GroupeModuleSlot SlotOf(uint8_t kind)
{
    return GroupeModuleSlot(int(GroupeModuleSlot::kBilan) + kind);
}

} // namespace

// The group is dereferenced in the base initializers, so it can't be null. The slot is filled in
// the body, once the base is built and mRegistered and mKind are set.
VRLUserBilan::VRLUserBilan(VRLUserPreferences* groupe, uint8_t kind, CPResourceSet& rowSet, bool registered)
    : VRLBilanModule_T<VRLUserModule>(rowSet, &groupe->GetTotaux(), kind, registered,
                                      StoredPrefs(*groupe, kind), kUserCommands, groupe, kUserBilanModuleKind,
                                      kUserBilanPageSetup)
{
    if (mRegistered)
        groupe->SetModuleSlot(SlotOf(mKind), this);
}

// The slot is cleared just when it still points to this window: another window of the same kind
// may hold it, and closing this one must not empty it.
VRLUserBilan::~VRLUserBilan()
{
    VRLUserPreferences* groupe = GetGroupe();
    if (mRegistered)
        groupe->SetBilanPrefs(mKind, GetPrefsToStore());
    if (groupe->GetBilanModule(mKind) == this)
        groupe->SetModuleSlot(SlotOf(mKind), nullptr);
}

void VRLUserBilan::HandPrefsBack()
{
    const BilanPrefs prefs = GetPrefsToStore();
    if (SettingsToHand(prefs))
        GetGroupe()->SetBilanPrefs(mKind, prefs);
}

// Start comes before the window is asked for; without a window the title alone is skipped. Kind 2
// takes string 17 + 2 = 19 of the list, and the group's name goes into placeholder 1.
void VRLUserBilan::SetUpWindow()
{
    Start();
    if (CPWindow* window = GetWindow()) {
        Str255 title = Str255::FromStringTable(kTitleList, int16_t(kTitleGeneral + mKind));
        Str255 name;
        ReplacePlaceholder(title.GetPtr(), 1, GetOwnerName(name).GetPtr());
        window->SetTitle(title);
    }
    ClassifyUntypedCategories();
    SetDisplayMode(GetDisplayMode());
}

VRLTotaux* VRLUserBilan::GetReportTotaux()
{
    return &GetGroupe()->GetTotaux();
}

// Returns a new filter for the caller to take over, or null for a kind outside the switch. The
// cases all pass false for separate VAT and ask for both parts.
VRLDetailFilter* VRLUserBilan::MakeBilanFilter(const VRLBilanFilterRequest& r)
{
    VRLUserPreferences& g = *GetGroupe();
    switch (r.kind) {
    case VRLBilanFilterRequest::kCatMonth:
        return new VRLUserBilanCatMonthDetailFilter(g, false, r.states, r.sign, r.categorie, r.firstMonth,
                                                    r.firstYear, kBothParts);
    case VRLBilanFilterRequest::kCatMonths:
        return new VRLUserBilanCatMonthsDetailFilter(g, false, r.states, r.sign, r.categorie, r.firstMonth,
                                                     r.firstYear, r.lastMonth, r.lastYear, kBothParts);
    case VRLBilanFilterRequest::kMonth:
        return new VRLUserBilanMonthDetailFilter(g, false, r.states, r.sign, r.firstMonth, r.firstYear,
                                                 kBothParts);
    case VRLBilanFilterRequest::kMonths:
        return new VRLUserBilanMonthsDetailFilter(g, false, r.states, r.sign, r.firstMonth, r.firstYear,
                                                  r.lastMonth, r.lastYear, kBothParts);
    case VRLBilanFilterRequest::kCatsMonth:
        return new VRLUserBilanCatsMonthDetailFilter(g, false, r.states, r.sign, r.categorieType,
                                                     r.firstMonth, r.firstYear, kBothParts);
    // The category type comes after the period here but before the month in the kCatsMonth case;
    // these are integer parameters, so a swapped order would still compile.
    case VRLBilanFilterRequest::kCatsMonths:
        return new VRLUserBilanCatsMonthsDetailFilter(g, false, r.states, r.sign, r.firstMonth, r.firstYear,
                                                      r.lastMonth, r.lastYear, r.categorieType, kBothParts);
    }
    return nullptr;
}

void VRLUserBilan::ObjectifRefused(int16_t)
{
    port::Beep();
}

FourCharCode VRLUserBilan::GetModuleCode()
{
    return kModuleCodes[mKind];
}

int16_t VRLUserBilan::OpenCommandKind(int32_t command)
{
    for (int16_t kind = 0; kind < 4; ++kind)
        if (command == kOpenCommands[kind])
            return kind;
    return -1;
}

CPResourceSet& VRLUserBilan::GetAllCategories()
{
    return GetGroupe()->GetCategoriesSet();
}

// The scope object has to last through ModifyRecord, hence the named local; name and position are
// filled for the call and dropped afterwards.
void VRLUserBilan::ModifyOwnerCategorie(int16_t id)
{
    VRLUserPreferences::ShownDeviseScope shown(*GetGroupe(), int32_t(GetDevise()));
    Str255 name;
    int16_t position = 0;
    mRowSet.ModifyRecord(id, name, &position);
}

void VRLUserBilan::RenameOwnerCategorie(int16_t id, const Str255& name)
{
    GetGroupe()->RenameCategorie(id, name);
}

void VRLUserBilan::MergeOwnerCategorie(int16_t id, int16_t target)
{
    GetGroupe()->MergeCategorie(id, target);
}

bool VRLUserBilan::IsOwnerCategorieUsed(int16_t id)
{
    return GetGroupe()->IsCategorieUsed(id);
}

Str255& VRLUserBilan::GetOwnerName(Str255& name)
{
    name = GetGroupe()->GetGroupeFileName();
    return name;
}

bool VRLUserBilan::CanShowOwnerCategories()
{
    return GetGroupe()->CanShowPreferences();
}

void VRLUserBilan::ShowOwnerCategories()
{
    GetGroupe()->SetPreferencesPane(GroupPrefsPane::kCategories);
    GetGroupe()->RunPreferencesDialog(0);
}

void VRLUserBilan::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    CountAccountPages(GetTableView(), pageRect, across, down, acrossFirst);
}

void VRLUserBilan::DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    Str255 title;
    if (CPWindow* window = GetWindow())
        window->GetTitle(title);
    DrawTitledPage(title, this, GetTableView(), job, page, env, pageRect);
}

// Bases are built in the order the class lists them, so mCategories exists before VRLUserBilan
// receives it as its row set, and it is destroyed after VRLUserBilan's destructor has run.
VRLUserSubBilan::VRLUserSubBilan(VRLUserPreferences* groupe, uint8_t kind, bool registered)
    : VRLUserBilanCategoriesHolder(groupe->GetCategoriesSet(), kind),
      VRLUserBilan(groupe, kind, mCategories, registered)
{
}

VRLUserSubBilan::~VRLUserSubBilan() = default;
