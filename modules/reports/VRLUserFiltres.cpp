/*
 * Builds the group's filter report window on the shared filter module and supplies what that
 * module asks for: the record sets, the stored settings, the totals and the detail filters. The
 * constructor checks the record sets, loads the settings and, for a registered window, takes the
 * group's slot; the destructor of such a window writes the settings back. Open starts the module
 * before it titles the window and shows the filters.
 */
#include "modules/reports/VRLUserFiltres.h"

#include "foundation/CPException.h"
#include "model/group/GroupFilterSets.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"
#include "model/group/VRLUserTotaux.h"
#include "modules/reports/VRLUserDetailFilter.h"
#include "ui/views/CPWindow.h"

namespace {

constexpr int16_t kTitleList = 359;
constexpr int16_t kTitleFiltres = 23; // 35923 "^1 (Filtres globaux)"
constexpr int32_t kCmdOpenFiltresGlobaux = 2013;
constexpr uint8_t kBothParts = 2;

FiltresPrefs StoredPrefs(VRLUserPreferences& groupe)
{
    // The defaults are filled in first and passed to the group, whose answer is what the module
    // starts with.
    FiltresPrefs prefs;
    InitModulePeriodPrefsB(prefs);
    return groupe.GetFiltresPrefs(prefs);
}

// Filters and filter sheets must both exist, or code 2 is raised. The constructor calls this while
// it builds the base class, so a group without them fails before the window takes the slot.
VRLUserRecordSets& Sets(VRLUserPreferences& groupe)
{
    VRLUserRecordSets* sets = groupe.GetRecordSets();
    if (sets == nullptr || !sets->filters || !sets->filterSheets)
        throw CPException(2);
    return *sets;
}

} // namespace

VRLUserFiltres::VRLUserFiltres(VRLUserPreferences* groupe, bool registered)
    : VRLFiltresModule_T<VRLUserModule>(*Sets(*groupe).filters, *Sets(*groupe).filterSheets, &groupe->GetTotaux(),
                                        registered, StoredPrefs(*groupe), groupe, kUserFiltresModuleKind,
                                        kUserFiltresPageSetup)
{
    if (mRegistered)
        groupe->SetModuleSlot(GroupeModuleSlot::kFiltres, this);
}

VRLUserFiltres::~VRLUserFiltres()
{
    VRLUserPreferences* groupe = GetGroupe();
    if (mRegistered)
        groupe->SetFiltresPrefs(GetPrefsToStore());
    // The slot is cleared only if it still holds this window, so closing one does not unhook
    // another that has taken its place.
    if (groupe->GetFiltresModule() == this)
        groupe->SetModuleSlot(GroupeModuleSlot::kFiltres, nullptr);
}

void VRLUserFiltres::HandPrefsBack()
{
    const FiltresPrefs prefs = GetPrefsToStore();
    if (SettingsToHand(prefs))
        GetGroupe()->SetFiltresPrefs(prefs);
}

void VRLUserFiltres::Open()
{
    Start();
    if (CPWindow* window = GetWindow()) {
        Str255 title = Str255::FromStringTable(kTitleList, kTitleFiltres), name;
        ReplacePlaceholder(title.GetPtr(), 1, GetOwnerName(name).GetPtr());
        window->SetTitle(title);
    }
    OpenFiltres();
}

VRLTotaux* VRLUserFiltres::GetReportTotaux()
{
    return &GetGroupe()->GetTotaux();
}

VRLDetailFilter* VRLUserFiltres::MakeFiltreFilter(const VRLFiltresFilterRequest& r)
{
    VRLUserPreferences& g = *GetGroupe();
    if (r.months)
        return new VRLUserFiltresFiltreMonthsDetailFilter(g, this, false, r.states, r.sign, r.filter, r.firstMonth,
                                                          r.firstYear, r.lastMonth, r.lastYear, kBothParts);
    return new VRLUserFiltresFiltreMonthDetailFilter(g, this, false, r.states, r.sign, r.filter, r.firstMonth,
                                                     r.firstYear, kBothParts);
}

FourCharCode VRLUserFiltres::GetModuleCode()
{
    return FourCharLo("eFil");
}

int32_t VRLUserFiltres::GetOpenCommand()
{
    return kCmdOpenFiltresGlobaux;
}

Str255& VRLUserFiltres::GetOwnerName(Str255& name)
{
    name = GetGroupe()->GetGroupeFileName();
    return name;
}
