/*
 * Runs the window of group balances: one settings record holds the display currency and the simple
 * or detailed mode, and commands and account messages become refreshes of the table. A change is
 * written to mPrefs first, then offered to the group through SettingsChanged, then shown, so that
 * code asking the module for its mode or currency gets the new one. Accounts are subscribed to in
 * AddCompte and released in CompteClosed. A command not settled here goes to the table view, then
 * to the base class.
 */
#include "modules/treasury/VRLUserSoldes.h"

#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLCompteReleves.h"
#include "ui/views/CPTableView.h"

namespace {

constexpr int16_t kTitleSoldes = 16; // 35916 "^1 (Solde global)"
constexpr int16_t kModeSimple = 1;
constexpr int16_t kModeDetailed = 2;

SoldesPrefs StoredPrefs(VRLUserPreferences& groupe)
{
    SoldesPrefs prefs;
    return groupe.GetSoldesPrefs(prefs);
}

} // namespace

// The table registers as a listener of this module while the members are still being built, which
// works because the base class is already complete. mPrefs is initialised before mTable, so mode
// and currency are known before the table can ask for them.
VRLUserSoldes::VRLUserSoldes(VRLUserPreferences* groupe, bool mainInstance)
    : VRLUserTableModule(groupe, kCompteKindSoldes, kUserSoldesKind, mainInstance),
      mPrefs(StoredPrefs(*groupe)), mTable(*groupe, *this), mTopLeft(&mTable), mColumns(&mTable),
      mRows(*groupe, &mTable)
{
    if (mainInstance)
        groupe->SetModuleSlot(GroupeModuleSlot::kSoldes, this);
}

VRLUserSoldes::~VRLUserSoldes()
{
    VRLUserPreferences* groupe = GetGroupe();
    if (!IsMainInstance())
        return;
    groupe->SetSoldesPrefs(mPrefs);
    // The slot is emptied only while it still names this module, so another module recorded there
    // meanwhile stays registered.
    if (groupe->GetSoldesModule() == this)
        groupe->SetModuleSlot(GroupeModuleSlot::kSoldes, nullptr);
}

void VRLUserSoldes::SettingsChanged()
{
    // A secondary window keeps its changes to itself; the main instance passes them on only when
    // SettingsToHand agrees.
    if (IsMainInstance() && SettingsToHand(mPrefs))
        GetGroupe()->SetSoldesPrefs(mPrefs);
}

void VRLUserSoldes::Open()
{
    Start();
    SetWindowTitle(kTitleSoldes);
    // Setting the mode to its present value is not idle: it gives the view its number of lines per
    // row and refreshes the table.
    SetDetailedDisplay(IsDetailedDisplay());
}

void VRLUserSoldes::SetDetailedDisplay(bool detailed)
{
    mPrefs.flag = detailed ? kModeDetailed : kModeSimple;
    SettingsChanged();
    // The detailed display needs three lines per row, one for each value kind 1 to 3.
    if (CPTableView* view = GetTableView())
        view->SetLinesPerRow(detailed ? 3 : 1);
    mTable.TableChanged();
}

bool VRLUserSoldes::IsDetailedDisplay()
{
    // A stored flag other than 2 reads as the simple display.
    return mPrefs.flag == kModeDetailed;
}

void VRLUserSoldes::AddCompte(VRLCompte* compte)
{
    if (compte == nullptr)
        return;
    compte->AddListener(this);
    mTable.TableChanged();
}

void VRLUserSoldes::CompteOpened(VRLCompte* compte)
{
    AddCompte(compte);
}

void VRLUserSoldes::CompteClosed(VRLCompte* compte)
{
    if (compte == nullptr)
        return;
    compte->RemoveListener(this);
    // The mark is set just around TableChanged: whatever the table computes inside that call
    // passes over the live document and uses the recorded balances. It is cleared at once so that
    // no pointer to the departed account remains.
    mTable.SetLeavingCompte(compte);
    mTable.TableChanged();
    mTable.SetLeavingCompte(nullptr);
}

void VRLUserSoldes::SetDevise(FourCharCode code)
{
    mPrefs.value = int32_t(code);
    SettingsChanged();
    // The base class comes after the store, so GetDevise already answers with the new code during
    // this call.
    VRLUserTableModule::SetDevise(code);
    ShowDeviseInPopup(code);
}

FourCharCode VRLUserSoldes::GetDevise()
{
    return FourCharCode(mPrefs.value);
}

FourCharCode VRLUserSoldes::GetModuleCode()
{
    return FourCharLo("eSol");
}

void VRLUserSoldes::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                    void* parameter)
{
    if (messageClass == kMsgClassCompte &&
        (message == kMsgOperationAdded || message == kMsgOperationModified ||
         message == kMsgOperationDeleted || message == kMsgCompteReportChanged ||
         message == kMsgComptePlusValues))
        mTable.TableChanged();
    VRLUserTableModule::ListenToMessage(sender, messageClass, message, parameter);
}

bool VRLUserSoldes::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    switch (command) {
    case kCmdSoldeGlobal:
        // The group opens the window; here only the mark of the active window.
        if (checked != nullptr)
            *checked = IsWindowActive();
        if (enabled != nullptr)
            *enabled = true;
        // The base class receives the same pointers last, so it can still replace the two answers
        // set above.
        return VRLUserTableModule::FindCommandStatus(command, enabled, checked);
    case kCmdSoldesDetailed:
        if (enabled != nullptr)
            *enabled = true;
        if (checked != nullptr)
            *checked = IsDetailedDisplay();
        return true;
    case kCmdDevisesChosen:
        if (enabled != nullptr)
            *enabled = true;
        return true;
    default:
        break;
    }
    CPTableView* view = GetTableView();
    if (view != nullptr && view->FindCommandStatus(command, enabled, checked))
        return true;
    return VRLUserTableModule::FindCommandStatus(command, enabled, checked);
}

bool VRLUserSoldes::ObeyCommand(int32_t command)
{
    switch (command) {
    case kCmdSoldesDetailed:
        SetDetailedDisplay(!IsDetailedDisplay());
        return true;
    case kCmdDevisesChosen:
        SetDevise(GetPopupDevise());
        return true;
    default:
        break;
    }
    CPTableView* view = GetTableView();
    if (view != nullptr && view->ObeyCommand(command))
        return true;
    return VRLUserTableModule::ObeyCommand(command);
}
