#include "modules/register/VRLCompteAction.h"

#include "foundation/CPActionHandler.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPException.h"
#include "foundation/CPListener.h"
#include "foundation/CPNamedCommand.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/CounterpartMemory.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/group/VRLContainer.h"

#include <cstddef>
#include <cstring>
#include <exception>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

constexpr int16_t kRegisterActionsList = 407;
constexpr int16_t kTextChangedSince = 17;    // 40717
constexpr int16_t kTextCounterpartLeft = 18; // 40718
constexpr int16_t kTextCopiesUnlinked = 19;  // 40719
constexpr int16_t kTextCounterpartKept = 24; // 40724
constexpr int16_t kTextImportTakenBack = 25; // 40725

// Whether the change from `a` to `b` leaves the counterpart as it is: what a counterpart takes of
// its transfer (`MakeCounterpart`) is the same, ticking aside (the counterpart's own).
bool SameForCounterpart(const OperationRecord& a, const OperationRecord& b)
{
    const bool ticked = a.state == kStatePointe || b.state == kStatePointe;
    return std::memcmp(a.label, b.label, size_t(a.label[0]) + 1) == 0 && a.amount == b.amount &&
           a.tvaAmount == b.tvaAmount && a.entryCurrency == b.entryCurrency && a.entryAmount == b.entryAmount &&
           a.date == b.date && a.fictive == b.fictive && a.tvaId == b.tvaId && a.modeId == b.modeId &&
           a.categoryId == b.categoryId && a.affectationId == b.affectationId && a.month == b.month &&
           (ticked || a.state == b.state) && a.targetId == b.targetId && a.transferLink == b.transferLink &&
           a.splitCount == b.splitCount && a.splitSum == b.splitSum && a.splitTvaSum == b.splitTvaSum;
}

// Whether two sets of split lines give the counterpart the same lines (`FollowSplitLines`).
bool SameLinesForCounterpart(const std::vector<SousOperationRecord>& a, const std::vector<SousOperationRecord>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const SousOperationRecord& x = a[i];
        const SousOperationRecord& y = b[i];
        if (std::memcmp(x.label, y.label, size_t(x.label[0]) + 1) != 0 || x.amount != y.amount ||
            x.tvaAmount != y.tvaAmount || x.tvaId != y.tvaId || x.categoryId != y.categoryId ||
            x.affectationId != y.affectationId || x.month != y.month || x.entryCurrency != y.entryCurrency ||
            x.entryAmount != y.entryAmount)
            return false;
    }
    return true;
}

// Whether two sets of split lines are the same records, in the same order, as a person sees them
// (their time stamps aside).
bool SameLines(const std::vector<SousOperationRecord>& a, const std::vector<SousOperationRecord>& b)
{
    const auto comparable = [](SousOperationRecord line) {
        line.header.created = 0;
        line.header.modified = 0;
        // -0.0 + 0.0 is +0.0: a zero written either way compares alike.
        line.amount += 0.0;
        line.tvaAmount += 0.0;
        line.entryAmount += 0.0;
        return line;
    };
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const SousOperationRecord x = comparable(a[i]);
        const SousOperationRecord y = comparable(b[i]);
        if (std::memcmp(&x, &y, sizeof x) != 0)
            return false;
    }
    return true;
}

Str255 DestinationName(VRLCompte& account, int16_t destination)
{
    Str255 name;
    if (destination != 0 && account.GetTargetsSet().Exists(destination))
        account.GetTargetsSet().GetName(destination, name);
    return name;
}

} // namespace

std::vector<SousOperationRecord> SousOperationsOf(VRLCompte& account, int32_t number)
{
    std::vector<SousOperationRecord> lines;
    SousOperationRecord line;
    int32_t position = 0;
    for (bool more = account.GetFirstSousOperation(number, line, position); more;
         more = account.GetNextSousOperation(number, line, position))
        lines.push_back(line);
    return lines;
}

void TellCounterpartLeft(VRLCompte& account, const OperationRecord& transfer)
{
    Str255 text = Str255::FromStringTable(kRegisterActionsList, kTextCounterpartLeft);
    ReplacePlaceholder(text.GetPtr(), 1, Str255(transfer.label).GetPtr());
    ReplacePlaceholder(text.GetPtr(), 2, DestinationName(account, transfer.targetId).GetPtr());
    ShowAlert(text);
}

void TellCopiesUnlinked(VRLCompte& account, int16_t destination)
{
    Str255 text = Str255::FromStringTable(kRegisterActionsList, kTextCopiesUnlinked);
    ReplacePlaceholder(text.GetPtr(), 1, DestinationName(account, destination).GetPtr());
    ShowAlert(text);
}

VRLCompteRemiseChange::VRLCompteRemiseChange(VRLCompte& account, const RemiseSettings& settings)
    : VRLCompteActionExtra(account), newSettings(settings)
{
    InitRemiseSettings(previousSettings);
    Account().GetRemiseSettings(previousSettings);
    Account().SetRemiseSettings(newSettings);
}

void VRLCompteRemiseChange::Undo()
{
    Account().SetRemiseSettings(previousSettings);
}

void VRLCompteRemiseChange::Redo()
{
    Account().SetRemiseSettings(newSettings);
}

// Hears the container take the account's document out, and the account change its operations
// while no action is being done, undone or redone: a change no undo takes back.
class VRLCompteAction::AccountWatch : public CPListener {
public:
    explicit AccountWatch(VRLCompteAction& action) : mAction(action)
    {
        if (TheContainer != nullptr)
            TheContainer->AddListener(this, false);
        Watch(*action.mAccount);
    }
    void Watch(VRLCompte& account) { account.AddListener(this, false); }
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override
    {
        if (messageClass == kMsgClassContainer && message == kMsgDocumentRemoved && mAction.mAccount != nullptr &&
            parameter == static_cast<void*>(mAction.mAccount))
            mAction.AccountClosed();
        if (messageClass == kMsgClassCompte && message >= kMsgOperationAdded && message <= kMsgSousOperationDeleted &&
            !CPActionHandler::IsPerforming() && mAction.mAccount != nullptr &&
            sender == static_cast<CPBroadcaster*>(mAction.mAccount))
            mAction.mPassedBy = true;
    }

private:
    VRLCompteAction& mAction;
};

VRLCompteAction::VRLCompteAction(int16_t undoList, int16_t undoIndex, int16_t redoList, int16_t redoIndex,
                                 VRLCompte& account)
    : CPAction(undoList, undoIndex, redoList, redoIndex), mAccount(&account),
      mWatch(std::make_unique<AccountWatch>(*this))
{
    account.GetFileSpec(mAccountFile);
    mAccountDevise = account.GetDeviseCode();
}

VRLCompteAction::~VRLCompteAction() = default;

// The records and their numbers are the file's: the account opened again is checked as the one
// the action left, record by record, before any replay.
bool VRLCompteAction::IsOrphaned()
{
    if (mPassedBy)
        return true;
    if (mAccount != nullptr)
        return false;
    VRLCompte* reopened = nullptr;
    if (TheContainer == nullptr || !TheContainer->FindDocument(mAccountFile, reopened) || reopened == nullptr ||
        reopened->IsClosed())
        return true;
    // Converted into another currency meanwhile ("Utiliser le compte converti"): its amounts are
    // no longer those the action changed.
    if (reopened->GetDeviseCode() != mAccountDevise)
        return true;
    Rebind(*reopened);
    return false;
}

void VRLCompteAction::Rebind(VRLCompte& account)
{
    mAccount = &account;
    mWatch->Watch(account);
    for (VRLCompteActionItem& item : mLog)
        if (item.nestedItem != nullptr)
            item.nestedItem->Rebind(account);
}

VRLCompteActionItem VRLCompteAction::NewItem(int16_t kind) const
{
    VRLCompteActionItem item;
    InitOperationForCompte(item.operation, *mAccount, false);
    InitSousOperationOf(item.sousOperation, item.operation);
    item.kind = kind;
    return item;
}

void VRLCompteAction::LogAddOperation(OperationRecord* record, int32_t& position)
{
    VRLCompteActionItem item = NewItem(VRLCompteActionItem::kOperationAdded);
    item.operation = *record;
    mAccount->AddOperation(*record, position, false);
    // A redo adds the record again under the number it was given now, so that split lines and
    // later entries still name it.
    item.operation.header.number = record->header.number;
    item.operationNumber = position;
    NoteTransferSource(item.operation);
    mLog.push_back(std::move(item));
    NoteLeftAt(position);
}

void VRLCompteAction::LogModifyOperation(int32_t position, OperationRecord* record)
{
    VRLCompteActionItem item = NewItem(VRLCompteActionItem::kOperationModified);
    item.operationNumber = position;
    mAccount->GetOperationAt(position, item.operation);
    try {
        mAccount->ModifyOperation(position, *record);
    } catch (...) {
        NoteLeftAfterFailure(item.operation.header.number);
        throw;
    }
    mLog.push_back(std::move(item));
    NoteLeftAt(position);
}

void VRLCompteAction::LogDeleteOperation(int32_t position)
{
    VRLCompteActionItem item = NewItem(VRLCompteActionItem::kOperationDeleted);
    item.operationNumber = position;
    mAccount->GetOperationAt(position, item.operation);
    const int32_t number = item.operation.header.number;
    try {
        mAccount->DeleteOperation(position);
    } catch (...) {
        NoteLeftAfterFailure(number);
        throw;
    }
    NoteTransferSource(item.operation);
    mLog.push_back(std::move(item));
    NoteLeftGone(number);
}

void VRLCompteAction::LogAddSousOperation(int32_t operationPosition, SousOperationRecord* record,
                                          int32_t& position, bool parentInAction)
{
    VRLCompteActionItem item = NewItem(VRLCompteActionItem::kSousOperationAdded);
    item.operationNumber = operationPosition;
    item.parentInAction = parentInAction;
    try {
        mAccount->AddSousOperation(operationPosition, *record, position);
    } catch (...) {
        NoteLeftAfterFailure(uint16_t(record->parentNumber));
        throw;
    }
    item.sousOperationNumber = position;
    item.sousOperation = *record;
    mLog.push_back(std::move(item));
    NoteLeftAt(operationPosition, true);
}

void VRLCompteAction::LogModifySousOperation(int32_t operationPosition, SousOperationRecord* record,
                                             int32_t position, bool parentInAction)
{
    VRLCompteActionItem item = NewItem(VRLCompteActionItem::kSousOperationModified);
    item.operationNumber = operationPosition;
    item.sousOperationNumber = position;
    item.parentInAction = parentInAction;
    mAccount->GetSousOperationAt(position, item.sousOperation);
    try {
        mAccount->ModifySousOperation(operationPosition, *record, position);
    } catch (...) {
        NoteLeftAfterFailure(uint16_t(item.sousOperation.parentNumber));
        throw;
    }
    mLog.push_back(std::move(item));
    NoteLeftAt(operationPosition, true);
}

void VRLCompteAction::LogDeleteSousOperation(int32_t operationPosition, int32_t position, bool parentInAction)
{
    VRLCompteActionItem item = NewItem(VRLCompteActionItem::kSousOperationDeleted);
    item.operationNumber = operationPosition;
    item.sousOperationNumber = position;
    item.parentInAction = parentInAction;
    mAccount->GetSousOperationAt(position, item.sousOperation);
    try {
        mAccount->DeleteSousOperation(operationPosition, position);
    } catch (...) {
        NoteLeftAfterFailure(uint16_t(item.sousOperation.parentNumber));
        throw;
    }
    mLog.push_back(std::move(item));
    NoteLeftAt(operationPosition, true);
}

// --- The pair's rule, kept by every store of a command ---

VRLCompteAction::PairHold::PairHold(VRLCompteAction& action, bool ask)
    : mAction(action), mExceptions(std::uncaught_exceptions())
{
    mAction.HoldPair(ask);
}

VRLCompteAction::PairHold::~PairHold() noexcept(false)
{
    mAction.ReleasePair(std::uncaught_exceptions() == mExceptions);
}

void VRLCompteAction::HoldPair(bool ask)
{
    if (mHoldDepth++ == 0)
        mHoldAsks = ask;
}

// A command that fails is not stored (its accounts are read again from their files): nothing
// goes to the other account for a change the person was told failed.
void VRLCompteAction::ReleasePair(bool propagate)
{
    if (--mHoldDepth > 0)
        return;
    std::vector<ReplayedOperation> held;
    held.swap(mHeld);
    mHeldPlaces.clear();
    if (propagate)
        PropagateChanges(held, false, mHoldAsks);
}

void VRLCompteAction::NoteBeforeStore(int32_t position)
{
    ReplayedOperation operation;
    mAccount->GetOperationAt(position, operation.before);
    operation.number = operation.before.header.number;
    operation.existed = true;
    if (mHeldPlaces.emplace(operation.number, mHeld.size()).second)
        mHeld.push_back(operation);
}

void VRLCompteAction::NoteLinesBeforeStore(int32_t position)
{
    NoteBeforeStore(position);
    OperationRecord operation;
    mAccount->GetOperationAt(position, operation);
    const auto place = mHeldPlaces.find(operation.header.number);
    if (place == mHeldPlaces.end())
        return;
    ReplayedOperation& held = mHeld[place->second];
    if (held.existed && !held.lines) {
        held.lines = true;
        held.linesBefore = SousOperationsOf(*mAccount, held.number);
    }
}

void VRLCompteAction::NoteAdded(int32_t position)
{
    OperationRecord added;
    mAccount->GetOperationAt(position, added);
    if (!mHeldPlaces.emplace(added.header.number, mHeld.size()).second)
        return;
    ReplayedOperation operation;
    operation.number = added.header.number;
    mHeld.push_back(operation);
}

void VRLCompteAction::AddOperation(OperationRecord* record, int32_t& position)
{
    PairHold hold(*this);
    // One link, one transfer and one counterpart: a copy of a linked operation (pasted, split,
    // imported) is a new operation of its own.
    OperationRecord holder;
    int32_t at = 0;
    if (record->counterpartNumber != 0 && mAccount->FindOperationByLink(record->counterpartNumber, holder, at))
        record->counterpartNumber = 0;
    if (record->transferLink != 0 && (mAccount->FindOperationByTransferLink(record->transferLink, holder, at) ||
                                      mAccount->FindOperationByLink(record->transferLink, holder, at)))
        record->transferLink = 0;
    LogAddOperation(record, position);
    NoteAdded(position);
}

void VRLCompteAction::ModifyOperation(int32_t position, OperationRecord* record)
{
    PairHold hold(*this);
    NoteBeforeStore(position);
    LogModifyOperation(position, record);
}

void VRLCompteAction::DeleteOperation(int32_t position)
{
    PairHold hold(*this);
    NoteBeforeStore(position);
    LogDeleteOperation(position);
}

void VRLCompteAction::AddSousOperation(int32_t operationPosition, SousOperationRecord* record, int32_t& position,
                                       bool parentInAction)
{
    PairHold hold(*this);
    NoteLinesBeforeStore(operationPosition);
    LogAddSousOperation(operationPosition, record, position, parentInAction);
}

void VRLCompteAction::ModifySousOperation(int32_t operationPosition, SousOperationRecord* record,
                                          int32_t position, bool parentInAction)
{
    PairHold hold(*this);
    NoteLinesBeforeStore(operationPosition);
    LogModifySousOperation(operationPosition, record, position, parentInAction);
}

void VRLCompteAction::DeleteSousOperation(int32_t operationPosition, int32_t position, bool parentInAction)
{
    PairHold hold(*this);
    NoteLinesBeforeStore(operationPosition);
    LogDeleteSousOperation(operationPosition, position, parentInAction);
}

void VRLCompteAction::ModifyOperationLeavingCounterpart(int32_t position, OperationRecord* record)
{
    const CPActionHandler::PerformingScope performing;
    OperationRecord before;
    mAccount->GetOperationAt(position, before);
    // Within a hold, the operation is no longer one the hold carries to a counterpart.
    const auto held = mHeldPlaces.find(before.header.number);
    if (held != mHeldPlaces.end()) {
        mHeld.erase(mHeld.begin() + std::ptrdiff_t(held->second));
        mHeldPlaces.clear();
        for (size_t place = 0; place < mHeld.size(); ++place)
            mHeldPlaces.emplace(mHeld[place].number, place);
    }
    LogModifyOperation(position, record);
    if (before.targetId != 0 && before.transferLink != 0 && record->transferLink != before.transferLink)
        mLog.back().leavesCounterpart = true;
    if (before.targetId != 0 && before.transferLink != 0 && record->transferLink != before.transferLink)
        TellCounterpartLeft(*mAccount, before);
}

bool VRLCompteAction::RefusedForCounterparts(const std::vector<int32_t>& positions)
{
    for (const int32_t position : positions) {
        OperationRecord record;
        mAccount->GetOperationAt(position, record);
        if (record.counterpartNumber == 0)
            continue;
        Str255 text = Str255::FromStringTable(kRegisterActionsList, kTextCounterpartKept);
        ReplacePlaceholder(text.GetPtr(), 1, Str255(record.label).GetPtr());
        ShowAlert(text);
        return true;
    }
    return false;
}

void VRLCompteAction::AddNestedItem(std::unique_ptr<VRLCompteActionExtra> extra)
{
    VRLCompteActionItem item = NewItem(VRLCompteActionItem::kNestedItem);
    item.nestedItem = std::move(extra);
    mLog.push_back(std::move(item));
}

void VRLCompteAction::ChangeRemiseSettings(const RemiseSettings* settings)
{
    AddNestedItem(std::make_unique<VRLCompteRemiseChange>(*mAccount, *settings));
}

void VRLCompteAction::DeleteOperationWithLines(int32_t position)
{
    PairHold hold(*this);
    OperationRecord record;
    mAccount->GetOperationAt(position, record);
    std::vector<int32_t> lines;
    SousOperationRecord line;
    int32_t linePosition = 0;
    for (bool more = mAccount->GetFirstSousOperation(record.header.number, line, linePosition); more;
         more = mAccount->GetNextSousOperation(record.header.number, line, linePosition))
        lines.push_back(linePosition);
    for (const int32_t each : lines)
        DeleteSousOperation(position, each, true);
    DeleteOperation(position);
}

// A long replay finds each record where its entry last saw it, so it never walks the account;
// the record there is checked, and the walk by number stays the rule.
bool VRLCompteAction::LocateOperation(int32_t number, int32_t& position, int32_t hint)
{
    if (hint > 0) {
        try {
            OperationRecord there;
            mAccount->GetOperationAt(hint, there);
            if (there.header.kind == kBlockKindOperation && there.header.flag == kBlockLive &&
                there.header.number == number) {
                position = hint;
                return true;
            }
        } catch (const CPException&) {
            // no longer a block of the area: walked below
        }
    }
    OperationRecord found;
    return mAccount->FindOperation(number, found, position);
}

bool VRLCompteAction::LocateSousOperation(const SousOperationRecord& line, int32_t& operationPosition,
                                          int32_t& position, int32_t hint, int32_t lineHint)
{
    const int32_t parent = uint16_t(line.parentNumber);
    if (!LocateOperation(parent, operationPosition, hint))
        return false;
    const int32_t lineNumber = line.header.number;
    if (lineHint > 0) {
        try {
            SousOperationRecord there;
            mAccount->GetSousOperationAt(lineHint, there);
            if (there.header.kind == kBlockKindSousOperation && there.header.flag == kBlockLive &&
                uint16_t(there.parentNumber) == parent && there.header.number == lineNumber) {
                position = lineHint;
                return true;
            }
        } catch (const CPException&) {
            // no longer a block of the area: walked below
        }
    }
    SousOperationRecord current;
    for (bool more = mAccount->GetFirstSousOperation(parent, current, position); more;
         more = mAccount->GetNextSousOperation(parent, current, position))
        if (current.header.number == lineNumber)
            return true;
    return false;
}

// A split line comes back under the operation its parent number names, with its line number.
void VRLCompteAction::ReAddSousOperation(VRLCompteActionItem& item)
{
    const int32_t parent = uint16_t(item.sousOperation.parentNumber);
    const int32_t hint = parent == mReAddedNumber ? mReAddedPosition : item.operationNumber;
    int32_t operationPosition = 0;
    if (!LocateOperation(parent, operationPosition, hint))
        return;
    SousOperationRecord line = item.sousOperation;
    int32_t linePosition = 0;
    mAccount->AddSousOperation(operationPosition, line, linePosition, true);
    item.operationNumber = operationPosition;
    item.sousOperationNumber = linePosition;
    item.sousOperation = line;
}

// Each replay step changes the entry only once the account took the change, so a failing step
// leaves its entry as it was.
void VRLCompteAction::UndoItem(VRLCompteActionItem& item)
{
    int32_t operationPosition = 0;
    int32_t linePosition = 0;
    switch (item.kind) {
    case VRLCompteActionItem::kOperationAdded:
        if (LocateOperation(item.operation.header.number, operationPosition, item.operationNumber)) {
            // A redo adds it again with the link it holds now (a replay may have given it one):
            // the counterpart the person kept under that link is found again, never a second one
            // made beside it.
            OperationRecord current;
            mAccount->GetOperationAt(operationPosition, current);
            mAccount->DeleteOperation(operationPosition);
            item.operationNumber = operationPosition;
            if (current.targetId == item.operation.targetId)
                item.operation.transferLink = current.transferLink;
        }
        break;
    case VRLCompteActionItem::kOperationModified:
    case VRLCompteActionItem::kSousOperationModified:
        RedoItem(item); // the exchange is its own inverse
        break;
    case VRLCompteActionItem::kOperationDeleted: {
        OperationRecord record = item.operation;
        mAccount->AddOperation(record, operationPosition, true);
        item.operationNumber = operationPosition;
        NoteReAdded(record.header.number, operationPosition);
        break;
    }
    case VRLCompteActionItem::kSousOperationAdded:
        if (LocateSousOperation(item.sousOperation, operationPosition, linePosition, item.operationNumber,
                                item.sousOperationNumber)) {
            mAccount->DeleteSousOperation(operationPosition, linePosition);
            item.operationNumber = operationPosition;
        }
        break;
    case VRLCompteActionItem::kSousOperationDeleted:
        ReAddSousOperation(item);
        break;
    case VRLCompteActionItem::kNestedItem:
        if (item.nestedItem != nullptr)
            item.nestedItem->Undo();
        break;
    default:
        break;
    }
}

void VRLCompteAction::RedoItem(VRLCompteActionItem& item)
{
    int32_t operationPosition = 0;
    int32_t linePosition = 0;
    switch (item.kind) {
    case VRLCompteActionItem::kOperationAdded: {
        OperationRecord record = item.operation;
        mAccount->AddOperation(record, operationPosition, true);
        item.operationNumber = operationPosition;
        NoteReAdded(record.header.number, operationPosition);
        break;
    }
    case VRLCompteActionItem::kOperationModified: {
        if (!LocateOperation(item.operation.header.number, operationPosition, item.operationNumber))
            break;
        OperationRecord current;
        mAccount->GetOperationAt(operationPosition, current);
        OperationRecord record = item.operation;
        mAccount->ModifyOperation(operationPosition, record);
        item.operationNumber = operationPosition;
        item.operation = current;
        break;
    }
    case VRLCompteActionItem::kOperationDeleted:
        if (LocateOperation(item.operation.header.number, operationPosition, item.operationNumber)) {
            // An undo brings it back as it is now (a transfer's link may have changed since).
            OperationRecord current;
            mAccount->GetOperationAt(operationPosition, current);
            mAccount->DeleteOperation(operationPosition);
            item.operationNumber = operationPosition;
            item.operation = current;
        }
        break;
    case VRLCompteActionItem::kSousOperationAdded:
        ReAddSousOperation(item);
        break;
    case VRLCompteActionItem::kSousOperationModified: {
        if (!LocateSousOperation(item.sousOperation, operationPosition, linePosition, item.operationNumber,
                                 item.sousOperationNumber))
            break;
        SousOperationRecord current;
        mAccount->GetSousOperationAt(linePosition, current);
        SousOperationRecord line = item.sousOperation;
        mAccount->ModifySousOperation(operationPosition, line, linePosition);
        item.operationNumber = operationPosition;
        item.sousOperationNumber = linePosition;
        item.sousOperation = current;
        break;
    }
    case VRLCompteActionItem::kSousOperationDeleted:
        if (LocateSousOperation(item.sousOperation, operationPosition, linePosition, item.operationNumber,
                                item.sousOperationNumber)) {
            mAccount->DeleteSousOperation(operationPosition, linePosition);
            item.operationNumber = operationPosition;
        }
        break;
    case VRLCompteActionItem::kNestedItem:
        if (item.nestedItem != nullptr)
            item.nestedItem->Redo();
        break;
    default:
        break;
    }
}

// From the entry before `end` back to the first; a run of deleted split lines comes back in its
// own order, so the lines of a deleted operation return under it as they stood.
void VRLCompteAction::UndoEntries(size_t end)
{
    while (end > 0) {
        size_t start = end - 1;
        if (mLog[start].kind == VRLCompteActionItem::kSousOperationDeleted)
            while (start > 0 && mLog[start - 1].kind == VRLCompteActionItem::kSousOperationDeleted)
                --start;
        for (size_t i = start; i < end; ++i)
            UndoItem(mLog[i]);
        end = start;
    }
}

// The operations a replay changes, each once, as they are before it; an operation whose split
// lines the log changes carries its lines too, so that they follow to the counterpart. A redo
// leaves alone what the command itself left to its counterpart.
std::vector<VRLCompteAction::ReplayedOperation> VRLCompteAction::OperationsOfTheLog(bool redo)
{
    std::unordered_set<int32_t> left;
    if (redo)
        for (const VRLCompteActionItem& item : mLog)
            if (item.kind == VRLCompteActionItem::kOperationModified && item.leavesCounterpart)
                left.insert(item.operation.header.number);
    std::vector<ReplayedOperation> operations;
    std::unordered_map<int32_t, size_t> places;
    auto listed = [&](int32_t number) -> ReplayedOperation* {
        if (left.count(number) != 0)
            return nullptr;
        if (const auto place = places.find(number); place != places.end())
            return &operations[place->second];
        places.emplace(number, operations.size());
        ReplayedOperation& operation = operations.emplace_back();
        operation.number = number;
        int32_t position = 0;
        operation.existed = mAccount->FindOperation(number, operation.before, position);
        return &operation;
    };
    for (const VRLCompteActionItem& item : mLog)
        if (item.kind == VRLCompteActionItem::kOperationAdded ||
            item.kind == VRLCompteActionItem::kOperationModified ||
            item.kind == VRLCompteActionItem::kOperationDeleted)
            listed(item.operation.header.number);
    for (const VRLCompteActionItem& item : mLog) {
        if (item.kind != VRLCompteActionItem::kSousOperationAdded &&
            item.kind != VRLCompteActionItem::kSousOperationModified &&
            item.kind != VRLCompteActionItem::kSousOperationDeleted)
            continue;
        ReplayedOperation* operation = listed(uint16_t(item.sousOperation.parentNumber));
        if (operation == nullptr || operation->lines || !operation->existed)
            continue;
        operation->lines = true;
        operation->linesBefore = SousOperationsOf(*mAccount, operation->number);
    }
    return operations;
}

// A replay changes transfers as the user's change did: each operation goes to its counterpart
// once, from what it was before to what it is after (an undone transfer takes its counterpart
// away, a redone one brings it back). The same rule ends every held store of a command.
void VRLCompteAction::PropagateChanges(const std::vector<ReplayedOperation>& operations, bool replay, bool ask)
{
    for (const ReplayedOperation& each : operations) {
        OperationRecord after;
        int32_t position = 0;
        const bool exists = mAccount->FindOperation(each.number, after, position);
        const bool wasTransfer = each.existed && each.before.targetId != 0;
        if (!wasTransfer && !(exists && after.targetId != 0)) {
            // A counterpart changed or deleted in its own account: its transfer follows. One an
            // undo or redo brings back takes back what waits to delete its transfer.
            if (each.existed && each.before.counterpartNumber != 0)
                mAccount->PropagatePairChange(&each.before, exists ? &after : nullptr, ask);
            else if (replay && !each.existed && exists && after.counterpartNumber != 0)
                mAccount->PropagateCounterpartReturn(after);
            continue;
        }
        // Split lines follow as the amount does: a line added, deleted, relabelled or given
        // another category (or an undo of one) reaches the counterpart, the record alike or not.
        const bool linesChanged = each.lines && exists &&
                                  !SameLinesForCounterpart(each.linesBefore, SousOperationsOf(*mAccount, each.number));
        if (each.existed && exists && !linesChanged) {
            if (SameOperationContent(each.before, after)) {
                if (replay)
                    continue;
            } else if (SameForCounterpart(each.before, after)) {
                continue;
            }
        }
        const OperationRecord* before = each.existed ? &each.before : nullptr;
        const bool relinked =
            mAccount->PropagatePairChange(before, exists ? &after : nullptr, ask, linesChanged);
        // A chain's middle an undo or redo brings back brings back the transfer it is the
        // counterpart of.
        if (replay && !each.existed && exists && after.counterpartNumber != 0)
            mAccount->PropagateCounterpartReturn(after);
        if (!relinked)
            continue;
        if (replay)
            mAccount->ModifyOperation(position, after);
        else
            LogModifyOperation(position, &after);
    }
}

void VRLCompteAction::NoteLeftAt(int32_t position, bool lines)
{
    mVirementStamp = GetVirementStamp(*mAccount);
    OperationRecord record;
    mAccount->GetOperationAt(position, record);
    LeftOperation& left = mLeft[record.header.number];
    left.exists = true;
    left.record = record;
    if (lines)
        left.lines = true;
    if (left.lines)
        NoteLinesOf(record.header.number);
}

// Inside a command, once at its end; a store made outside one is noted at once.
void VRLCompteAction::NoteLinesOf(int32_t number)
{
    mLinesToNote.insert(number);
    if (!mInCommand)
        NoteLeftLines();
}

void VRLCompteAction::NoteLeftLines() noexcept
{
    try {
        for (const int32_t number : mLinesToNote) {
            LeftOperation& left = mLeft[number];
            left.linesLeft = left.exists ? SousOperationsOf(*mAccount, number) : std::vector<SousOperationRecord>();
        }
        mLinesToNote.clear();
    } catch (...) {
        // the first failure is the one that goes on to the caller
    }
}

void VRLCompteAction::NoteLeftGone(int32_t number)
{
    mVirementStamp = GetVirementStamp(*mAccount);
    mLeft[number].exists = false;
}

// The account may have stored the change before a listener refused it: the operation as it is
// now is what the action leaves.
void VRLCompteAction::NoteLeftAfterFailure(int32_t number) noexcept
{
    try {
        mVirementStamp = GetVirementStamp(*mAccount);
        LeftOperation left;
        int32_t position = 0;
        left.exists = mAccount->FindOperation(number, left.record, position);
        LeftOperation& kept = mLeft[left.exists ? left.record.header.number : number];
        left.lines = kept.lines;
        left.linesLeft = std::move(kept.linesLeft);
        kept = std::move(left);
        if (kept.lines)
            NoteLinesOf(kept.exists ? kept.record.header.number : number);
    } catch (...) {
        // the first failure is the one that goes on to the caller
    }
}

void VRLCompteAction::NoteTransferSource(const OperationRecord& record, bool keepWhenNone)
{
    const int32_t link = record.counterpartNumber;
    if (link == 0)
        return;
    CPFileSpec file;
    if (VRLCompte* source = FindOpenTransferOf(*mAccount, link)) {
        source->GetFileSpec(file);
        mTransferSources[link] = file;
    } else if (!keepWhenNone) {
        mTransferSources.erase(link);
    }
}

// The account that held the link's transfer when the action left its counterpart is open and
// holds it no longer (deleted, sent elsewhere, no longer a transfer, its link given up).
bool VRLCompteAction::TransferSourceLetGo(int32_t link)
{
    const auto source = mTransferSources.find(link);
    VRLCompte* open = nullptr;
    if (source == mTransferSources.end() || TheContainer == nullptr ||
        !TheContainer->FindDocument(source->second, open))
        return false;
    // One this account's own step took along comes back with the counterpart.
    return FindOpenTransferOf(*mAccount, link) == nullptr && !KeepsTransferTakenAlong(source->second, link);
}

// One walk of the account for every operation of the action.
void VRLCompteAction::NoteLeftAfterReplay()
{
    mVirementStamp = GetVirementStamp(*mAccount);
    for (const VRLCompteActionItem& item : mLog)
        if (item.kind == VRLCompteActionItem::kOperationAdded ||
            item.kind == VRLCompteActionItem::kOperationDeleted)
            // A redo whose deletion took the transfer along keeps the account that held it.
            NoteTransferSource(item.operation, item.kind == VRLCompteActionItem::kOperationDeleted);
    // Each operation the replay left, as the account holds it now: one look each.
    for (auto& [number, left] : mLeft) {
        OperationRecord current;
        int32_t position = 0;
        left.exists = mAccount->FindOperation(number, current, position);
        if (left.exists)
            left.record = current;
        if (left.lines)
            mLinesToNote.insert(number);
    }
    NoteLeftLines();
}

bool VRLCompteAction::CheckNothingChangedSince(bool undo)
{
    if (mLeft.empty())
        return true;
    // The counterparts the replay would bring back, by link: the transfer may have made its
    // counterpart again since, and one link has one counterpart.
    const int16_t returning =
        undo ? VRLCompteActionItem::kOperationDeleted : VRLCompteActionItem::kOperationAdded;
    std::unordered_map<int32_t, int32_t> returningLinks;
    bool changed = false;
    Str255 label;
    for (const VRLCompteActionItem& item : mLog) {
        const int32_t link = item.operation.counterpartNumber;
        if (item.kind != returning || link == 0)
            continue;
        returningLinks[link] = item.operation.header.number;
        // Its transfer changed since (deleted, sent elsewhere, no longer a transfer, changed with
        // the counterpart's re-making refused): it no longer has this counterpart as it was.
        if (!changed &&
            (IsVirementLinkReachedSince(*mAccount, link, mVirementStamp) || TransferSourceLetGo(link))) {
            changed = true;
            label = Str255(item.operation.label);
        }
    }
    // Each operation the action left, as it is now (one look each): gone, back or changed.
    for (auto it = mLeft.begin(); !changed && it != mLeft.end(); ++it) {
        const LeftOperation& left = it->second;
        OperationRecord current;
        int32_t position = 0;
        const bool exists = mAccount->FindOperation(it->first, current, position);
        changed = exists ? !left.exists || !SameOperationContent(left.record, current) ||
                               (left.lines && !SameLines(left.linesLeft, SousOperationsOf(*mAccount, it->first)))
                         : left.exists;
        if (changed)
            label = Str255(exists ? current.label : left.record.label);
    }
    // A counterpart coming back whose link another operation holds since.
    for (auto it = returningLinks.begin(); !changed && it != returningLinks.end(); ++it) {
        OperationRecord current;
        int32_t position = 0;
        changed = mAccount->FindLoadedOperationByLink(it->first, current, position) &&
                  current.header.number != it->second && mLeft.count(current.header.number) == 0;
        if (changed)
            label = Str255(current.label);
    }
    if (!changed)
        return true;
    Str255 alert = Str255::FromStringTable(kRegisterActionsList, kTextChangedSince);
    ReplacePlaceholder(alert.GetPtr(), 1, label.GetPtr());
    ShowAlert(alert);
    return false;
}

bool VRLCompteAction::Undo()
{
    if (IsOrphaned() || !CheckNothingChangedSince(true))
        return false;
    const CPActionHandler::PerformingScope performing;
    CompteChangeScope scope(*mAccount);
    const std::vector<ReplayedOperation> operations = OperationsOfTheLog();
    UndoEntries(mLog.size());
    PropagateChanges(operations, true, true);
    NoteLeftAfterReplay();
    return true;
}

namespace {

// The part of a stopped command done so far, undone: true when it is all gone.
bool TakeBack(VRLCompteAction& action)
{
    try {
        return action.Undo();
    } catch (...) {
        return false;
    }
}

} // namespace

bool VRLCompteAction::Do()
{
    mTakenBack = false;
    std::exception_ptr stopped;
    {
        const CPActionHandler::PerformingScope performing;
        const CompteCommandScope command(*mAccount);
        mInCommand = true;
        struct InCommand {
            bool& flag;
            ~InCommand() { flag = false; }
        } inCommand{mInCommand};
        try {
            const bool done = DoCommand();
            NoteLeftLines();
            return done;
        } catch (...) {
            NoteLeftLines();
            // Taken back inside the command, which then stores the change and its undoing
            // together; any other stop leaves the command to be dropped whole.
            if (GetLogCount() == 0 || !TakenBackWhenStopped() || !TakeBack(*this))
                throw;
            stopped = std::current_exception();
        }
    }
    mTakenBack = true;
    std::rethrow_exception(stopped);
}

// A redo is whole or nothing: when the account refuses an entry, the entries redone before it
// are taken back and the failure goes to the caller.
bool VRLCompteAction::Redo()
{
    if (IsOrphaned() || !CheckNothingChangedSince(false))
        return false;
    const CPActionHandler::PerformingScope performing;
    std::exception_ptr stopped;
    {
        CompteChangeScope scope(*mAccount);
        const std::vector<ReplayedOperation> operations = OperationsOfTheLog(true);
        size_t done = 0;
        try {
            for (; done < mLog.size(); ++done)
                RedoItem(mLog[done]);
            PropagateChanges(operations, true, true);
            NoteLeftAfterReplay();
            return true;
        } catch (...) {
            bool takenBack = false;
            try {
                // An add may have been stored before a listener refused it: taken back as well (an
                // add that was not stored is not found).
                if (done < mLog.size()) {
                    VRLCompteActionItem& failed = mLog[done];
                    if (failed.kind == VRLCompteActionItem::kOperationAdded ||
                        failed.kind == VRLCompteActionItem::kSousOperationAdded)
                        UndoItem(failed);
                    UndoEntries(done);
                    takenBack = true;
                }
            } catch (...) {
                // The first failure is the one the user is told of.
            }
            // Not taken back: the command is dropped whole.
            if (!takenBack)
                throw;
            stopped = std::current_exception();
        }
    }
    // Taken back inside the command, which stored the redo and its undoing together.
    std::rethrow_exception(stopped);
}

bool PostCompteAction(CPActionHandler& handler, std::unique_ptr<VRLCompteAction> action)
{
    handler.ClearLastAction();
    if (action == nullptr)
        return false;
    bool done = false;
    try {
        const CPNamedCommand named(CPActionHandler::CommandName(*action));
        done = action->Do();
    } catch (const CPException& error) {
        if (action->WasTakenBack()) {
            Str255 text = Str255::FromStringTable(kRegisterActionsList, kTextImportTakenBack);
            ReplacePlaceholder(text.GetPtr(), 1, Str255(error.GetMessage()).GetPtr());
            throw CPException(text.GetPtr());
        }
        if (action->GetLogCount() > 0)
            handler.SetLastAction(std::move(action));
        throw;
    } catch (...) {
        if (action->GetLogCount() > 0)
            handler.SetLastAction(std::move(action));
        throw;
    }
    if (!done)
        return false;
    handler.SetLastAction(std::move(action));
    return true;
}
