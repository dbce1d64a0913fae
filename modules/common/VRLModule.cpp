/*
 * Gives module windows their shared behaviour: a display currency, a stored page setup, command
 * answers and a small object model. When a group opens, the module links to it and its currency
 * set, then ShowDefault passes GetDevise to SetDevise, which broadcasts the code to the listening
 * views; a change in the currency set takes the same path. Amounts are converted through
 * CurrentGroupe, with the reference currency as the middle step, and mostly come back unchanged
 * when no group is open. An mDevise of 0 means that no currency is chosen yet.
 */
#include "modules/common/VRLModule.h"

#include "foundation/CPResourceSet.h"
#include "foundation/MemoryHandles.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/group/ConvertedAmountRounding.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/PrintFormatRecords.h"
#include "ui/views/CPWindow.h"

#include <cstdio>

namespace {

// Commands a module window shows disabled unless the module's own class answers them first.
constexpr int32_t kDisabledCommands[] = {kCmdImport, kCmdExport, kCmdBackup, kCmdClear,
                                         kCmdCopy,   kCmdCut,    kCmdPaste,  kCmdSelectAll};

bool IsDisabledCommand(int32_t command)
{
    for (const int32_t disabled : kDisabledCommands)
        if (disabled == command)
            return true;
    return false;
}

} // namespace

VRLModule::VRLModule(CPModelObject& parent, VRLPageSetupSet* pageSetups, int16_t kindId)
    : CPCustomModelObject(parent, kModuleClass), mUndoHandler(this)
{
    // The qualified name shows that an override in a subclass is not reached from here: the
    // subclass part does not exist yet during construction.
    VRLModule::AttachPrintFormatStore(pageSetups, kindId);
}

VRLModule::~VRLModule()
{
    // An exception leaving a destructor would end the program, so both steps catch their own.
    // Separate blocks let the dependants be deleted even when storing fails. The set must still
    // exist here unless SavePrintFormat(true) has detached it.
    try {
        SavePrintFormat(false);
    } catch (...) {
        std::fprintf(stderr, "Virelle: storing a module's page setup failed\n");
    }
    try {
        DeleteAllDependants();
    } catch (...) {
        std::fprintf(stderr, "Virelle: closing a module's preview failed\n");
    }
}

void VRLModule::SetShownStates(bool, bool, bool)
{
    Broadcast(kMsgClassModule, kMsgModuleChanged, nullptr);
}

void VRLModule::StartListening()
{
    if (CurrentGroupe != nullptr) {
        CurrentGroupe->AddListener(this, false);
        CurrentGroupe->GetDevisesSet().AddListener(this, false);
    }
    ShowDefault();
}

void VRLModule::AttachPrintFormatStore(VRLPageSetupSet* pageSetups, int16_t kindId)
{
    mKindId = kindId;
    mPageSetups = pageSetups;
    if (pageSetups != nullptr)
        ReadPrintFormatRecord(*pageSetups, kindId, *this);
    // Taken after the read, so a format just loaded counts as already stored and PageSetupEnded
    // writes only a real change.
    mStoredPrintFormat = PrintFormatImage(*this);
}

void VRLModule::SavePrintFormat(bool detach)
{
    // Refused: said, and the format chosen stays the module's, stored again at its next change
    // or at the close.
    if (mPageSetups != nullptr && StorePrintFormatRecord(*mPageSetups, mKindId, *this))
        mStoredPrintFormat = PrintFormatImage(*this);
    // Detaches even after a refused store, but not when the store throws. Once detached, later
    // saves, the destructor's included, do nothing.
    if (detach)
        mPageSetups = nullptr;
}

void VRLModule::PageSetupEnded()
{
    if (mPageSetups == nullptr || PrintFormatImage(*this) == mStoredPrintFormat)
        return;
    try {
        SavePrintFormat(false);
    } catch (...) {
        std::fprintf(stderr, "Virelle: storing a module's page setup failed\n");
    }
}

FourCharCode VRLModule::GetDefaultDevise()
{
    return CurrentGroupe != nullptr ? FourCharCode(CurrentGroupe->GetReferenceDeviseCode()) : 0;
}

void VRLModule::SetDevise(FourCharCode code)
{
    // Set before the broadcast, so a listener that asks for the currency meanwhile gets the new
    // code.
    mDevise = code;
    // Listeners receive the address of this local copy: it is valid only during the call, and
    // writing to it does not alter mDevise.
    FourCharCode parameter = code;
    Broadcast(kMsgClassModule, kMsgModuleDevise, &parameter);
}

int16_t VRLModule::GetDeviseId()
{
    // Tests mDevise itself, not GetDevise: with no currency chosen the answer is 0, although
    // GetDevise would give the reference code.
    if (mDevise == 0 || CurrentGroupe == nullptr)
        return 0;
    return CurrentGroupe->FindDeviseId(int32_t(mDevise));
}

FourCharCode VRLModule::GetDevise()
{
    if (mDevise != 0 || CurrentGroupe == nullptr)
        return mDevise;
    return FourCharCode(CurrentGroupe->GetDeviseCode(kReferenceDeviseId));
}

Str255& VRLModule::GetDeviseName(Str255& name)
{
    name = Str255();
    if (CurrentGroupe != nullptr)
        CurrentGroupe->GetDeviseNameOfCode(int32_t(mDevise), name.GetPtr());
    return name;
}

void VRLModule::ShowDefault()
{
    // With nothing chosen and a group open, GetDevise gives the reference code and SetDevise then
    // keeps it in mDevise. Otherwise the same code is broadcast again, which makes the views
    // recompute.
    SetDevise(GetDevise());
}

bool VRLModule::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    // Answering true with enabled false ends the search here and shows the command disabled. The
    // caller may pass null for enabled, and checked is left as it was.
    if (command == kCmdWindowHook) {
        if (enabled != nullptr)
            *enabled = false;
        return true;
    }
    if (IsDisabledCommand(command)) {
        if (enabled != nullptr)
            *enabled = false;
        return true;
    }
    if (command == CPActionHandler::kCmdUndo)
        return mUndoHandler.FindCommandStatus(command, enabled, checked);
    return CPPrintableWindowOwner::FindCommandStatus(command, enabled, checked);
}

bool VRLModule::ObeyCommand(int32_t command)
{
    // Unlike the disabled commands below, which answer false, this one counts as obeyed although
    // nothing is done.
    if (command == kCmdWindowHook)
        return true;
    if (IsDisabledCommand(command))
        return false;
    if (command == CPActionHandler::kCmdUndo)
        return mUndoHandler.ObeyCommand(command);
    return CPPrintableWindowOwner::ObeyCommand(command);
}

Str255& VRLModule::GetName(Str255& name)
{
    name = Str255();
    if (CPWindow* window = GetWindow())
        window->GetTitle(name);
    return name;
}

bool VRLModule::CountElements(int32_t classCode, int32_t& count)
{
    if (classCode != kWindowClass)
        return false;
    count = 1;
    return true;
}

bool VRLModule::GetElementByIndex(int32_t classCode, int32_t index, CPModelObjectPtr& node)
{
    CPWindow* window = GetWindow();
    // Indexes start at 1, and the window is the only element.
    if (classCode != kWindowClass || index != 1 || window == nullptr)
        return false;
    node = CPModelObjectPtr(window);
    return true;
}

bool VRLModule::GetProperty(FourCharCode property, CPPropertyValue& value)
{
    if (property != kPropertyType)
        return CPCustomModelObject::GetProperty(property, value);
    value = CPPropertyValue::Text(Str255::FromFourCharCode(GetModuleCode()));
    return true;
}

void VRLModule::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message, void*)
{
    if (messageClass == kMsgClassContainer && message == kMsgGroupeOpened) {
        StartListening();
        return;
    }
    // Only the open group's own currency set counts; resource messages from another sender are
    // ignored.
    if (messageClass == kMsgClassResourceSet && CurrentGroupe != nullptr &&
        sender == static_cast<CPBroadcaster*>(&CurrentGroupe->GetDevisesSet()))
        ShowDefault();
}

double VRLModule::ConvertAmount(FourCharCode currency, double amount, FourCharCode originalCurrency,
                                double originalAmount)
{
    // The order matters. An amount already kept in the shown currency is returned as it is; next,
    // one entered in that currency returns its entered value, free of rounding. Only then is it
    // converted: if one unit of the kept currency is worth 2 reference units and one of the shown
    // currency 4, 100 becomes 200, then 50.
    if (GetDevise() == currency)
        return amount;
    if (originalCurrency != 0 && originalCurrency == mDevise)
        return originalAmount;
    if (CurrentGroupe == nullptr)
        return amount;
    return ConvertFromReference(CurrentGroupe->ConvertToReference(int32_t(currency), amount));
}

double VRLModule::AmountFromShown(FourCharCode currency, double shown)
{
    // Returning early when the currencies match spares the typed value a round trip through the
    // reference. With the rates 2 and 4 used for ConvertAmount, 50 typed becomes 200, then 100 to
    // store.
    if (!ConvertsFrom(currency) || CurrentGroupe == nullptr)
        return shown;
    return CurrentGroupe->ConvertFromReference(
        int32_t(currency), CurrentGroupe->ConvertToReference(int32_t(GetDevise()), shown));
}

bool VRLModule::ConvertsFrom(FourCharCode currency)
{
    FourCharCode shown = GetDevise();
    // The base GetDevise already falls back to the reference, but it is virtual: this covers an
    // override that answers 0.
    if (shown == 0 && CurrentGroupe != nullptr)
        shown = FourCharCode(CurrentGroupe->GetDeviseCode(kReferenceDeviseId));
    return shown != currency;
}

bool VRLModule::ConvertsEachLine(FourCharCode kept, ReferenceConversion& lines)
{
    // With the euro as reference and francs shown, dollars give true, while euros and francs give
    // false. On false, lines is left untouched, so callers must test the answer before using it.
    if (kept == 0 || CurrentGroupe == nullptr || !ConvertsFrom(kept) ||
        kept == FourCharCode(CurrentGroupe->GetDeviseCode(kReferenceDeviseId)))
        return false;
    lines = GetReferenceConversion(*CurrentGroupe, int32_t(kept));
    return true;
}

ConstPStr VRLModule::PrintedDeviseNote(Str255& name)
{
    if (CurrentGroupe == nullptr || !ConvertsFrom(GetDefaultDevise()))
        return nullptr;
    FourCharCode shown = GetDevise();
    if (shown == 0)
        shown = FourCharCode(CurrentGroupe->GetDeviseCode(kReferenceDeviseId));
    CurrentGroupe->GetDeviseNameOfCode(int32_t(shown), name.GetPtr());
    // A currency without a name is noted by its code instead; the buffer has room for the length
    // byte and kPStringMax characters.
    if (name.GetLength() == 0) {
        uint8_t code[kPStringMax + 1];
        name = Str255(VRLUserPreferences::DeviseCodeToPString(int32_t(shown), code));
    }
    // Points into the caller's name, so it is valid only while that string lives unchanged.
    return name.GetPtr();
}

double VRLModule::ConvertFromReference(double amount)
{
    return CurrentGroupe != nullptr ? CurrentGroupe->ConvertFromReference(int32_t(mDevise), amount) : amount;
}

double VRLModule::ConvertCompteAmount(VRLCompte& compte, double amount)
{
    // An original currency of 0 means no entered value, so ConvertAmount skips that shortcut and
    // the 0.0 is never returned.
    return ConvertAmount(compte.GetDeviseCode(), amount, 0, 0.0);
}
