/*
 * Ties one account's cash-flow module to its account: the constructor takes the stored settings,
 * copies the treasury curve of the account's totals and registers the module as a listener. From
 * then on ListenToMessage keeps that private copy and the simulation items in step with the
 * account. Items are built late, when simulations are first shown, and stay for the module's life.
 * A rebuild of the totals takes two messages: the first marks the copy stale, the second has it
 * copied and projected again. Commands are described by FindCommandStatus and carried out by
 * ObeyCommand under the same conditions.
 */
#include "modules/treasury/VRLCompteTresor.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/PeriodArithmetic.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/account/VRLCompteTotaux.h"
#include "model/totals/VRLTotaux.h"
#include "modules/register/VRLAdjustDatesActions.h"
#include "modules/register/VRLCompteAction.h"
#include "modules/treasury/VRLCompteTresorPanes.h"
#include "ui/dialogs/CPDialogLongTextItem.h"
#include "ui/views/CPWindow.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int16_t kTitleList = 359;
constexpr int16_t kTresorTitleIndex = 12; // 35912 "^1 (Trésorerie)"
constexpr FourCharCode kCodeTresor = FourCharLo("eTre");
// A date a day over the simulation horizon.
constexpr uint32_t kHorizonDates = uint32_t(kTresorHorizonSeconds / 86400) + 1;

} // namespace

VRLCompteTresor::VRLCompteTresor(VRLCompte* compte, bool owner)
    : VRLCompteModule(compte, kCompteTresorKind), mOwner(owner)
{
    VRLCompteTresorPrefs stored;
    InitModulePeriodPrefsD(stored);
    compte->GetTresorPrefs(stored);
    TakeSettings(stored);
    // An account without totals leaves the simulation curve empty, and no totals message will be
    // heard. Otherwise the room asked for is the present dates plus 1826 (157680000 / 86400 = 1825
    // days, plus one because both ends count): a curve of 400 dates reserves 2226.
    if (VRLCompteTotaux* totaux = compte->GetTotaux()) {
        // With room for a date a day over the horizon, the items' projections usually file
        // their dates without moving the copied curve.
        mSimulation.Reserve(totaux->GetTresorCumul().GetCount() + kHorizonDates);
        // A copy, not a reference: the items' amounts are added to this curve and must not reach
        // the account's own balances.
        mSimulation = totaux->GetTresorCumul();
        totaux->AddListener(this, false);
    }
    if (owner)
        compte->SetTresorModule(this);
    ListenToSets();
}

// The account must outlive the module, since the owner still writes its settings to it here.
VRLCompteTresor::~VRLCompteTresor()
{
    VRLCompte* compte = GetCompte();
    if (mOwner) {
        StoreSettings();
        // The account's pointer is cleared only while it still designates this module, so another
        // one registered since then stays in place.
        if (compte->GetTresorModule() == this)
            compte->SetTresorModule(nullptr);
    }
}

// ListenToMessage compares the sender with these same three sets to tell which kind of item a
// message concerns.
void VRLCompteTresor::ListenToSets()
{
    VRLCompte& compte = *GetCompte();
    compte.GetSimulationsSet().AddListener(this, false);
    compte.GetOpAutosSet().AddListener(this, false);
    compte.GetCategoriesSet().AddListener(this, false);
}

void VRLCompteTresor::StoreSettings()
{
    GetCompte()->SetTresorPrefs(SettingsToStore());
}

// Unlike StoreSettings, this does nothing for a module that is not the owner, or when
// SettingsToHand answers false.
void VRLCompteTresor::SettingsChanged()
{
    if (mOwner && SettingsToHand(SettingsToStore()))
        GetCompte()->SetTresorPrefs(mPrefs);
}

void VRLCompteTresor::OpenWindow()
{
    AttachToCompte();
    if (CPWindow* window = GetWindow()) {
        Str255 title = Str255::FromStringTable(kTitleList, kTresorTitleIndex), name;
        GetCompte()->GetFileName(name);
        ReplacePlaceholder(title.GetPtr(), 1, name.GetPtr());
        window->SetTitle(title);
    }
    mWindowOpen = true;
    BuildTresorSimuColumns(*this);
    // The flag is set to the opposite of the stored choice so that ShowSimulations sees a change.
    // With a displaySwitch of 1 it becomes false, ShowSimulations(true) differs from it, and the
    // panes are shown and laid out; with equal values that work would be skipped.
    mSimulationsShown = !(mPrefs.displaySwitch != 0);
    ShowSimulations(mPrefs.displaySwitch != 0);
    RecomputeCurve();
    PlaceCursor(GetCurrentDateTime());
    BroadcastCursorMoved();
    StartCursorBlink();
}

void VRLCompteTresor::CloseWindow()
{
    StopCursorBlink();
    // The divider's place was kept as it was dragged (SetDividerPosition); the chart's height now
    // may be less, in a window too short for it.
    GetCompte()->SetTresorPrefs(mPrefs);
    // The items and the curve are kept: mItemsBuilt stays set, so a later opening does not build
    // them again.
    mWindowOpen = false;
}

void VRLCompteTresor::ShowSimulations(bool show)
{
    // The items must exist before the panes and the curve are shown. Hiding leaves them in place,
    // so this happens once.
    if (show && !mItemsBuilt)
        BuildSimulationItems();
    if (show != mSimulationsShown) {
        mSimulationsShown = show;
        ShowTresorSimulationPanes(*this, show);
        LayoutPanes(true);
        RecomputeCurve();
    }
    mPrefs.displaySwitch = show ? 1 : 0;
    SettingsChanged();
}

void VRLCompteTresor::SetDividerPosition(int16_t height)
{
    mPrefs.int22 = height < 1 ? int16_t(200) : height;
    SettingsChanged();
    LayoutPanes(true);
}

// The font and the size live in the module only; neither is written to mPrefs, so no settings are
// stored here.
void VRLCompteTresor::SetSimuListFont(int16_t font)
{
    mSimuFont = font;
    ApplyTresorSimuTextStyle(*this);
    Broadcast(kMsgClassTresor, kMsgTresorSimuFont);
}

void VRLCompteTresor::SetSimuListSize(int16_t size)
{
    mSimuSize = size;
    ApplyTresorSimuTextStyle(*this);
    // The message is the same as for a change of font, so a listener has to read both values
    // again.
    Broadcast(kMsgClassTresor, kMsgTresorSimuFont);
}

void VRLCompteTresor::RedrawChart()
{
    RedrawTresorChart(*this);
}

void VRLCompteTresor::RedrawSimulationList()
{
    RedrawTresorSimulationList(*this);
}

void VRLCompteTresor::SetShownStates(bool prevu, bool engage, bool pointe)
{
    ApplyShownStates(prevu, engage, pointe);
}

void VRLCompteTresor::SetDevise(FourCharCode code)
{
    ApplyDevise(code);
}

FourCharCode VRLCompteTresor::GetDevise()
{
    // None chosen yet: the account's own, the currency its figures are in.
    return mPrefs.currency != 0 ? FourCharCode(mPrefs.currency) : GetCompte()->GetDeviseCode();
}

VRLTotaux* VRLCompteTresor::GetTresorTotaux()
{
    return GetCompte()->GetTotaux();
}

// The display currency differs from the account's: amounts are converted where they are written.
bool VRLCompteTresor::ConvertsAmounts()
{
    const FourCharCode display = GetDevise();
    return display != 0 && display != GetCompte()->GetDeviseCode();
}

double VRLCompteTresor::ConvertShown(double amount)
{
    return ConvertAmount(GetCompte()->GetDeviseCode(), amount, 0, 0.0);
}

FourCharCode VRLCompteTresor::GetSymbolDevise()
{
    return GetDevise() != 0 ? GetDevise() : GetCompte()->GetDeviseCode();
}

FourCharCode VRLCompteTresor::GetModuleCode()
{
    return kCodeTresor;
}

// True means the command is known, not that it is enabled: Clear with the simulations hidden gives
// true with enabled false, and the search stops there. Either pointer may be null.
bool VRLCompteTresor::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    const auto answer = [&](bool on, bool mark) {
        if (enabled != nullptr)
            *enabled = on;
        if (checked != nullptr)
            *checked = mark;
        return true;
    };
    switch (command) {
    case kCmdTresorAdjustPointage:
    case kCmdTresorAdjustPrevues:
        return answer(true, false);
    case kCmdTresorSimulations:
        return answer(true, mSimulationsShown);
    case kCmdTresorNewSimulation:
        return answer(mSimulationsShown, false);
    case kCmdClear:
        return answer(mSimulationsShown && HasSimulationSelection(), false);
    default:
        break;
    }
    return FindTresorCommandStatus(command, enabled, checked) ||
           VRLCompteModule::FindCommandStatus(command, enabled, checked);
}

bool VRLCompteTresor::ObeyCommand(int32_t command)
{
    switch (command) {
    case kCmdTresorAdjustPointage:
        PostCompteAction(GetUndoHandler(),
                         std::make_unique<VRLCompteAdjustDatesPointageAction>(*GetCompte()));
        return true;
    case kCmdTresorAdjustPrevues:
        PostCompteAction(GetUndoHandler(), std::make_unique<VRLCompteAdjustOpPrevuesAction>(*GetCompte()));
        return true;
    case kCmdTresorSimulations:
        ShowSimulations(!mSimulationsShown);
        return true;
    case kCmdTresorNewSimulation:
        // The condition is tested again, as the command may arrive without its status having been
        // asked. It counts as handled even when nothing is done.
        if (mSimulationsShown)
            NewSimulation();
        return true;
    case kCmdClear:
        if (mSimulationsShown && HasSimulationSelection())
            DeleteSelectedSimulations();
        return true;
    default:
        break;
    }
    return ObeyTresorCommand(command) || VRLCompteModule::ObeyCommand(command);
}

void VRLCompteTresor::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                      void* parameter)
{
    VRLCompte& compte = *GetCompte();
    const bool fromAccount = sender == static_cast<CPBroadcaster*>(&compte);
    // Once this is set, DefersTotalsMove no longer holds back a move of the totals: this module's
    // turn has come, and waiting for it again would leave the move undrawn.
    if (fromAccount)
        mAccountMessageHeard = true;
    // The range test relies on the four resource messages having consecutive values, with Added
    // the lowest and Removed the highest.
    if (messageClass == kMsgClassResourceSet && message >= kMsgResourceAdded &&
        message <= kMsgResourceRemoved) {
        // Stays -1 when the sender is none of the three sets, and the message is then ignored
        // here.
        int8_t kind = -1;
        if (sender == static_cast<CPBroadcaster*>(&compte.GetSimulationsSet()))
            kind = kSimuItemSimulation;
        else if (sender == static_cast<CPBroadcaster*>(&compte.GetOpAutosSet()))
            kind = kSimuItemOpAuto;
        else if (sender == static_cast<CPBroadcaster*>(&compte.GetCategoriesSet()))
            kind = kSimuItemCategorie;
        // Before the first build the items do not exist yet: the build reads every set.
        if (kind >= 0 && mItemsBuilt) {
            // The parameter must point to a 16-bit record id; a null one is read as id 0.
            const int16_t id = parameter != nullptr ? *static_cast<const int16_t*>(parameter) : int16_t(0);
            switch (message) {
            case kMsgResourceAdded:
                AddItemForRecord(uint8_t(kind), id, true);
                break;
            case kMsgResourceWritten:
                UpdateItemForRecord(uint8_t(kind), id);
                break;
            case kMsgResourceRenamed:
                // A new name moves no amount, so the list is painted again and the curve is left
                // alone.
                RedrawSimulationList();
                break;
            case kMsgResourceRemoved:
                PurgeItems();
                break;
            default:
                break;
            }
        }
    }
    if (messageClass == kMsgClassTotaux && sender == static_cast<CPBroadcaster*>(compte.GetTotaux())) {
        VRLCompteTotaux* totaux = compte.GetTotaux();
        switch (message) {
        case kMsgTotauxReset:
            // Nothing is copied yet, because the totals are still to be rebuilt. RecomputeCurve
            // also looks at this flag and resyncs first if it is called in between.
            mCurveStale = true;
            break;
        case kMsgTotauxFinished:
            if (mCurveStale) {
                // Clears mCurveStale, so the RecomputeCurve that follows only has to work out the
                // scale and update the panes.
                ResyncSimulationCurve();
                RecomputeCurve();
            }
            break;
        // A stale curve is skipped, since its resync copies the whole final curve, opening
        // included.
        case kMsgTotauxTresor:
            // The opening balances may have changed: the simulation curve opens as the final one.
            if (!mCurveStale)
                mSimulation.SetOpening(totaux->GetTresorCumul().GetOpening());
            break;
        default:
            break;
        }
    }
    // Must come before the test below: an operation handled on the way may move the simulation
    // curve, and SimulationMoved then draws and clears mTotalsMovePending. Testing first would
    // draw the curves twice for one change.
    VRLCompteModule::ListenToMessage(sender, messageClass, message, parameter);
    // The totals' move that this message caused, when the simulation curve did not move with it.
    if (fromAccount && mTotalsMovePending) {
        mTotalsMovePending = false;
        CurvesMoved();
    }
}
