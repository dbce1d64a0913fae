/*
 * Ties the cash-flow display shared with the account windows to the group: it supplies the group
 * totals, the currency conversion and the stored settings, and passes commands, scale, cursor and
 * printing on to VRLTresorDisplay. Settings are read in the constructor, changed through the Apply
 * methods and handed back by the owner instance, on a change and again at destruction. OpenWindow
 * has to run once the window and panes exist, and computes the curve before it places the cursor.
 * Detail windows are opened from the selected period or the cursor date through a filter.
 */
#include "modules/treasury/VRLUserTresor.h"

#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"
#include "model/group/VRLUserTotaux.h"
#include "modules/reports/VRLDetailOpener.h"
#include "modules/reports/VRLUserDetailFilter.h"
#include "modules/treasury/VRLCompteTresorPanes.h"
#include "ui/views/CPWindow.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int16_t kTresorTitleList = 359;
constexpr int16_t kUserTresorTitleIndex = 24; // 35924 "^1 (Trésorerie globale)"
constexpr FourCharCode kCodeTresor = FourCharLo("eTre");
constexpr int16_t kPointeOnly = 4;
constexpr uint8_t kDetailTresor = 7;

} // namespace

VRLUserTresor::VRLUserTresor(VRLUserPreferences* groupe, bool owner)
    : VRLUserModule(groupe, kCompteKindTresor, kUserTresorKind), mOwner(owner)
{
    VRLCompteTresorPrefs stored;
    // Defaults first, so the record is fully set before the group fills in what it has stored.
    InitModulePeriodPrefsD(stored);
    groupe->GetTresorPrefs(stored);
    TakeSettings(stored);
    if (owner)
        groupe->SetModuleSlot(GroupeModuleSlot::kTresor, this);
}

VRLUserTresor::~VRLUserTresor()
{
    VRLUserPreferences* groupe = GetGroupe();
    if (mOwner) {
        groupe->SetTresorPrefs(SettingsToStore());
        // The slot is emptied only if it still names this module; a later owner that has taken it
        // over stays registered.
        if (groupe->GetModuleSlot(GroupeModuleSlot::kTresor) == this)
            groupe->SetModuleSlot(GroupeModuleSlot::kTresor, nullptr);
    }
}

void VRLUserTresor::SettingsChanged()
{
    if (mOwner && SettingsToHand(SettingsToStore()))
        GetGroupe()->SetTresorPrefs(mPrefs);
}

void VRLUserTresor::OpenWindow()
{
    Start();
    if (CPWindow* window = GetWindow()) {
        Str255 title = Str255::FromStringTable(kTresorTitleList, kUserTresorTitleIndex);
        const Str255 name = GetGroupe()->GetGroupeFileName();
        ReplacePlaceholder(title.GetPtr(), 1, name.GetPtr());
        window->SetTitle(title);
    }
    if (VRLTotaux* totaux = GetTresorTotaux())
        totaux->AddListener(this, false);
    RecomputeCurve();
    PlaceCursor(GetCurrentDateTime());
    BroadcastCursorMoved();
    StartCursorBlink();
}

VRLTotaux* VRLUserTresor::GetTresorTotaux()
{
    return &GetGroupe()->GetTotaux();
}

void VRLUserTresor::RecomputeCurve()
{
    // A stored step outside 1 to kTresorMaxPixelsPerDay is brought into range before the scale is
    // computed.
    mPrefs.step1 = std::clamp<int16_t>(mPrefs.step1, 1, kTresorMaxPixelsPerDay);
    ComputeScale(GetGroupe()->GetTotaux(), nullptr);
    // A step a scroll unit down, without the account's tenth.
    const double unit = std::trunc(mScale.pixelsPerUnit * mScale.step);
    // The clamp keeps the scroll unit usable and within int16_t: 0.4 truncates to 0 and becomes 1,
    // 50000 becomes 32000.
    UpdateTresorPanes(*this, int16_t(std::clamp(unit, 1.0, 32000.0)));
}

void VRLUserTresor::OpenSelectionDetail()
{
    int32_t start = 0, end = 0;
    VRLUserPreferences& groupe = *GetGroupe();
    VRLDetailFilter* filter = nullptr;
    // With no period selected, start alone goes to the filter, as the cursor date.
    if (GetSelectedDates(start, end))
        filter = new VRLUserTresorDetailFilter(groupe, this, false, false, kPointeOnly, 2, start, end);
    else
        filter = new VRLUserTresorDetailFilter(groupe, this, false, false, kPointeOnly, 2, start);
    OpenDetail(filter);
}

void VRLUserTresor::OpenDetail(VRLDetailFilter* filter)
{
    if (filter == nullptr)
        return;
    VRLUserPreferences& groupe = *GetGroupe();
    VRLUserRecordSets* sets = groupe.GetRecordSets();
    GetDetailOpener().CreateUserDetailModule(
        groupe, *this, filter, FourCharCode(groupe.GetReferenceDeviseCode()), GetDevise(), kDetailTresor,
        sets != nullptr ? sets->pageSetups.get() : nullptr, true);
}

// The curves are in the group's reference currency: another display currency converts.
bool VRLUserTresor::ConvertsAmounts()
{
    // Currency 1 is the group's reference, so its amounts are drawn as the totals hold them.
    return GetDeviseId() != 1;
}

double VRLUserTresor::ConvertShown(double amount)
{
    return ConvertFromReference(amount);
}

FourCharCode VRLUserTresor::GetSymbolDevise()
{
    // The qualified call passes over this class's GetDevise, so a currency kept in mPrefs is not
    // looked at here.
    return VRLModule::GetDevise();
}

void VRLUserTresor::SetShownStates(bool prevu, bool engage, bool pointe)
{
    ApplyShownStates(prevu, engage, pointe);
}

void VRLUserTresor::SetDevise(FourCharCode code)
{
    ApplyDevise(code);
}

FourCharCode VRLUserTresor::GetDevise()
{
    // A stored 0 means no currency of its own: the base class decides.
    return mPrefs.currency != 0 ? FourCharCode(mPrefs.currency) : VRLModule::GetDevise();
}

FourCharCode VRLUserTresor::GetModuleCode()
{
    return kCodeTresor;
}

bool VRLUserTresor::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    return FindTresorCommandStatus(command, enabled, checked) ||
           VRLUserModule::FindCommandStatus(command, enabled, checked);
}

bool VRLUserTresor::ObeyCommand(int32_t command)
{
    // The display gets the command first; the base module sees it only when ObeyTresorCommand
    // returns false.
    return ObeyTresorCommand(command) || VRLUserModule::ObeyCommand(command);
}

void VRLUserTresor::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    CountTresorPages(pageRect, across, down, acrossFirst);
}

void VRLUserTresor::DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    DrawTresorPage(job, page, env, pageRect, GetGroupe()->GetGroupeFileName());
}
