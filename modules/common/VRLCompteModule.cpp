/*
 * Keeps a running count and totals of one account's operations and relays the account's changes to
 * the module's own listeners. ListenToMessage unpacks each account message and calls the matching
 * virtual handler, which updates the figures before it broadcasts, so listeners that ask for them
 * get the new ones. The figures can also be cleared, set from outside or built by walking through
 * the account. Commands go from the module to its base class, then to the account and last to the
 * current group.
 */
#include "modules/common/VRLCompteModule.h"

#include "model/account/OperationRecord.h"
#include "model/account/OperationStoreMessages.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLOperationModelObject.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "platform/window/VRLWindow.h"

namespace {

// The number fixes what the message's parameter points to: nothing for 1 and 2, an int32_t for 3,
// an ExtMontantSet for 4, and the matching VRLOperation or VRLSousOperation structure for 5 to 10.
constexpr int32_t kMsgTotalsCleared = 1;
constexpr int32_t kMsgTotalsRecomputed = 2;
constexpr int32_t kMsgCountSet = 3;
constexpr int32_t kMsgTotalsSet = 4;
constexpr int32_t kMsgOperationAddedToModule = 5;
constexpr int32_t kMsgOperationModifiedInModule = 6;
constexpr int32_t kMsgOperationDeletedFromModule = 7;
constexpr int32_t kMsgSousOperationAddedToModule = 8;
constexpr int32_t kMsgSousOperationModifiedInModule = 9;
constexpr int32_t kMsgSousOperationDeletedFromModule = 10;

} // namespace

// `compte` must not be null: it is dereferenced already in the initialiser list. AddDocListener
// enters the module in the list that GetModuleIndex searches, and the destructor takes it out
// again.
VRLCompteModule::VRLCompteModule(VRLCompte* compte, int16_t kind)
    : VRLModule(*compte, &compte->GetPageSetupSet(), kind), CPLifeDependant(compte), mCompte(compte)
{
    compte->AddDocListener(this);
}

// The account is still called here, so it must be alive when the module is destroyed.
VRLCompteModule::~VRLCompteModule()
{
    mCompte->RemoveDocListener(this);
}

// The container and the current group may be absent and are then skipped; the account is required.
// Listening to the account is what feeds ListenToMessage, and so keeps the totals current.
void VRLCompteModule::AttachToCompte()
{
    Refresh();
    if (TheContainer != nullptr)
        TheContainer->AddListener(this, false);
    if (CurrentGroupe != nullptr) {
        CurrentGroupe->AddListener(this, false);
        CurrentGroupe->GetDevisesSet().AddListener(this, false);
    }
    mCompte->AddListener(this, false);
    MarkTitleWithGroupe();
}

// The cast gives null both for a missing window and for one of another class, and the title is
// then left alone.
void VRLCompteModule::MarkTitleWithGroupe()
{
    auto* window = dynamic_cast<VRLWindow*>(GetWindow());
    if (window != nullptr && TheContainer != nullptr)
        window->SetTitleMark(TheContainer->OtherGroupeTitleMark(mCompte));
}

// Adds to the present count and totals without resetting them, so ClearTotals must come first when
// the figures are to start from zero.
void VRLCompteModule::RecomputeTotals()
{
    OperationRecord record;
    InitOperationForCompte(record, *mCompte, false);
    int32_t position = 0;
    for (bool more = mCompte->GetFirstOperation(record, position); more;
         more = mCompte->GetNextOperation(record, position)) {
        // Goes through the virtual handler, so overrides run and one "added" message leaves for
        // each operation. Three operations without split lines give three messages 5, then one
        // message 2.
        OperationAdded(position, &record);
        const int16_t splitCount = record.splitCount;
        // Operations without split lines skip the inner walk; `continue` still runs the loop's
        // GetNextOperation.
        if (splitCount <= 0)
            continue;
        SousOperationRecord sous;
        InitSousOperationOf(sous, record);
        int32_t sousPosition = 0;
        const int32_t number = record.header.number;
        for (bool line = mCompte->GetFirstSousOperation(number, sous, sousPosition); line;
             line = mCompte->GetNextSousOperation(number, sous, sousPosition))
            SousOperationAdded(position, &record, sousPosition, &sous);
    }
    Broadcast(kMsgClassCompteModule, kMsgTotalsRecomputed, nullptr);
}

// The figures are reset before the message leaves, so a listener that asks for them finds them
// empty.
void VRLCompteModule::ClearTotals()
{
    mOperationCount = 0;
    mTotals.Clear();
    Broadcast(kMsgClassCompteModule, kMsgTotalsCleared, nullptr);
}

// Replaces the count and leaves the totals as they are. The message points to this call's own
// parameter, so a listener that needs the number later must copy it.
int32_t VRLCompteModule::SetOperationCount(int32_t count)
{
    mOperationCount = count;
    Broadcast(kMsgClassCompteModule, kMsgCountSet, &count);
    return count;
}

// Copies the caller's set, which must not be null. Listeners and the return value get the caller's
// pointer, not the module's member.
ExtMontantSet* VRLCompteModule::SetTotals(ExtMontantSet* totals)
{
    mTotals = *totals;
    Broadcast(kMsgClassCompteModule, kMsgTotalsSet, totals);
    return totals;
}

ExtMontantSet* VRLCompteModule::GetTotals(ExtMontantSet* totals)
{
    *totals = mTotals;
    return totals;
}

// `sign` is 1.0 to count a record and -1.0 to take it back. The side comes from the record's own
// amount, not from the signed one: taking back -50 adds +50 with the flag false, on the side where
// -50 was counted. Testing the signed amount would put it on the other side. A zero amount has the
// flag false.
void VRLCompteModule::CountOperation(const OperationRecord& record, double sign)
{
    const double amount = record.amount;
    mTotals.AddAtState(record.state, sign * amount, amount > 0.0);
}

void VRLCompteModule::OperationAdded(int32_t position, const OperationRecord* record)
{
    CountOperation(*record, 1.0);
    ++mOperationCount;
    VRLOperationAdded message{position, record};
    Broadcast(kMsgClassCompteModule, kMsgOperationAddedToModule, &message);
}

// Takes the old record back in full and counts the new one, which also covers a change of state or
// side. From +100 in one state to -30 in another, the first state loses 100 and the second
// receives -30. The number of operations does not change.
void VRLCompteModule::OperationModified(int32_t position, const OperationRecord* previous,
                                        const OperationRecord* current)
{
    CountOperation(*previous, -1.0);
    CountOperation(*current, 1.0);
    VRLOperationModified message{position, previous, current};
    Broadcast(kMsgClassCompteModule, kMsgOperationModifiedInModule, &message);
}

// Needs the record as it was last counted, since its amount and state decide what is subtracted.
void VRLCompteModule::OperationDeleted(int32_t position, const OperationRecord* record)
{
    CountOperation(*record, -1.0);
    --mOperationCount;
    VRLOperationDeleted message{position, record};
    Broadcast(kMsgClassCompteModule, kMsgOperationDeletedFromModule, &message);
}

// Split lines are only relayed: the count and totals follow whole operations.
void VRLCompteModule::SousOperationAdded(int32_t position, const OperationRecord* record,
                                         int32_t sousPosition, const SousOperationRecord* sousRecord)
{
    VRLSousOperationAdded message{position, record, sousPosition, sousRecord};
    Broadcast(kMsgClassCompteModule, kMsgSousOperationAddedToModule, &message);
}

// Listeners receive a plain void*, so they are handed a copy; the caller's const structure stays
// out of their reach.
void VRLCompteModule::SousOperationModified(const VRLSousOperationModified& change)
{
    VRLSousOperationModified message = change;
    Broadcast(kMsgClassCompteModule, kMsgSousOperationModifiedInModule, &message);
}

void VRLCompteModule::SousOperationDeleted(const VRLSousOperationDeleted& change)
{
    VRLSousOperationDeleted message = change;
    Broadcast(kMsgClassCompteModule, kMsgSousOperationDeletedFromModule, &message);
}

bool VRLCompteModule::GetModuleIndex(int32_t& index)
{
    return mCompte->FindDocListener(this, index);
}

FourCharCode VRLCompteModule::GetDefaultDevise()
{
    return mCompte->GetDeviseCode();
}

// The module's own commands are answered first, then the base class, the account and the group are
// asked in turn until one knows the command.
bool VRLCompteModule::FindCommandStatus(int32_t command, bool* enabled, bool* checked)
{
    // Either output pointer may be null. Without a `mark`, `checked` is left untouched.
    auto set = [&](bool on, const bool* mark) {
        if (enabled != nullptr)
            *enabled = on;
        if (checked != nullptr && mark != nullptr)
            *checked = *mark;
        return true;
    };
    switch (command) {
    case kCmdShowPrevu: {
        const bool shown = IsPrevuShown();
        return set(true, &shown);
    }
    case kCmdShowEngage: {
        const bool shown = IsEngageShown();
        return set(true, &shown);
    }
    case kCmdShowPointe: {
        const bool shown = IsPointeShown();
        return set(true, &shown);
    }
    case kCmdShowAll:
        // Enabled while at least one of the three states is hidden; with all three shown there is
        // nothing left to do.
        return set(!(IsPrevuShown() && IsEngageShown() && IsPointeShown()), nullptr);
    case kCmdBackup:
        return set(true, nullptr);
    default:
        break;
    }
    if (VRLModule::FindCommandStatus(command, enabled, checked))
        return true;
    if (mCompte->FindCommandStatus(command, enabled, checked))
        return true;
    return CurrentGroupe != nullptr && CurrentGroupe->FindCommandStatus(command, enabled, checked);
}

// Each state command sends all three flags with its own one reversed. With prevu and pointe shown
// and engage hidden, 1901 sends (true, true, true).
bool VRLCompteModule::ObeyCommand(int32_t command)
{
    switch (command) {
    case kCmdShowPrevu:
        BroadcastChanged(!IsPrevuShown(), IsEngageShown(), IsPointeShown());
        return true;
    case kCmdShowEngage:
        BroadcastChanged(IsPrevuShown(), !IsEngageShown(), IsPointeShown());
        return true;
    case kCmdShowPointe:
        BroadcastChanged(IsPrevuShown(), IsEngageShown(), !IsPointeShown());
        return true;
    case kCmdShowAll:
        BroadcastChanged(true, true, true);
        return true;
    default:
        break;
    }
    // The backup is the account's: the module only enables it.
    if (command != kCmdBackup && VRLModule::ObeyCommand(command))
        return true;
    if (mCompte->ObeyCommand(command))
        return true;
    return CurrentGroupe != nullptr && CurrentGroupe->ObeyCommand(command);
}

// Only operations are counted here; another class gives 0 and false.
bool VRLCompteModule::CountElements(int32_t classCode, int32_t& count)
{
    if (classCode == kClassOperation) {
        count = mOperationCount;
        return true;
    }
    count = 0;
    return false;
}

void VRLCompteModule::ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                                      void* parameter)
{
    // The sender test keeps out other accounts' messages, and the cast makes both pointers refer
    // to the same base type for the comparison. The null test protects the handlers, which
    // dereference the parameter.
    if (messageClass == kMsgClassCompte && sender == static_cast<CPBroadcaster*>(mCompte) &&
        parameter != nullptr) {
        switch (message) {
        case kMsgOperationAdded: {
            const auto* added = static_cast<const VRLOperationAdded*>(parameter);
            OperationAdded(added->position, added->record);
            break;
        }
        case kMsgOperationModified: {
            const auto* modified = static_cast<const VRLOperationModified*>(parameter);
            OperationModified(modified->position, modified->oldRecord, modified->newRecord);
            break;
        }
        case kMsgOperationDeleted: {
            const auto* deleted = static_cast<const VRLOperationDeleted*>(parameter);
            OperationDeleted(deleted->position, deleted->oldRecord);
            break;
        }
        case kMsgSousOperationAdded: {
            const auto* added = static_cast<const VRLSousOperationAdded*>(parameter);
            SousOperationAdded(added->operationPosition, added->parent, added->position,
                               added->sousOperation);
            break;
        }
        case kMsgSousOperationModified:
            SousOperationModified(*static_cast<const VRLSousOperationModified*>(parameter));
            break;
        case kMsgSousOperationDeleted:
            SousOperationDeleted(*static_cast<const VRLSousOperationDeleted*>(parameter));
            break;
        default:
            break;
        }
    }
    // Tested apart from the block above because this message needs no parameter and must also work
    // when it is null.
    if (messageClass == kMsgClassCompte && sender == static_cast<CPBroadcaster*>(mCompte) &&
        message == kMsgCompteDeviseChanged)
        ShowDefault();
    // The mark depends on which group is active, so an opened or closed group may change it
    // although the account has not changed.
    if (messageClass == kMsgClassContainer && (message == kMsgGroupeOpened || message == kMsgGroupeClosed))
        MarkTitleWithGroupe();
    // The base class sees every message, including those handled above, and after the totals are
    // up to date.
    VRLModule::ListenToMessage(sender, messageClass, message, parameter);
}
