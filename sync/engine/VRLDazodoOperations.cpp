// An account's operations and split lines between the desktop files and the handheld: the
// walks that hand them out, and the additions, changes and deletions that come back, each
// written through the account document as a desktop edit is.

#include "foundation/DateFunctions.h"
#include "model/account/MontantSet.h"
#include "model/account/OperationRecord.h"
#include "model/account/PeriodArithmetic.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "sync/engine/SynchroRecordForms.h"
#include "sync/engine/VRLDazodo.h"
#include "sync/engine/VRLDazodoEngine.h"

namespace {

// Given to an operation that arrives ticked without a statement number.
constexpr uint8_t kDefaultReleve[] = {1, 'M'};

struct OpenCompte {
    VRLUserPreferences* groupe;
    VRLCompte* compte;
    explicit operator bool() const { return groupe != nullptr && compte != nullptr; }
};

OpenCompte FindOpenCompte(int groupeHandle, int compteHandle)
{
    return OpenCompte{FindGroupe(groupeHandle), FindCompte(compteHandle)};
}

// The live split lines of an operation lie after its block; the operation's count ends the
// walk, so an operation never costs a walk to the end of the file.
template <typename Visit>
bool ForEachLine(VRLCompte& compte, int32_t operationPosition, const OperationRecord& operation,
                 Visit&& visit)
{
    int32_t position = operationPosition;
    SousOperationRecord line;
    for (int16_t n = 0; n < operation.splitCount; ++n) {
        if (!compte.GetNextSousOperation(operation.header.number, line, position))
            return false;
        if (visit(line, position))
            return true;
    }
    return false;
}

bool FindLine(VRLCompte& compte, int32_t operationPosition, const OperationRecord& operation, uint32_t number,
              SousOperationRecord& found, int32_t& foundPosition)
{
    return ForEachLine(compte, operationPosition, operation,
                       [&](const SousOperationRecord& line, int32_t position) {
                           if (uint32_t(line.header.number) != number)
                               return false;
                           found = line;
                           foundPosition = position;
                           return true;
                       });
}

// The line after the one at `cursor`; false past the operation's last.
bool NextLine(VRLCompte& compte, int32_t operationPosition, const OperationRecord& operation, int32_t& cursor,
              SousOperationRecord& next)
{
    bool passed = false;
    return ForEachLine(compte, operationPosition, operation,
                       [&](const SousOperationRecord& line, int32_t position) {
                           if (passed) {
                               next = line;
                               cursor = position;
                               return true;
                           }
                           passed = position >= cursor;
                           return false;
                       });
}

// The latest of the date, the pointed date and the first days of the budget months of the
// operation and its lines, each month placed near the operation's date.
int32_t LatestDate(VRLCompte& compte, int32_t position, const OperationRecord& operation)
{
    int32_t latest = operation.date;
    if (operation.pointedDate != 0 && CompareDateTimes(operation.pointedDate, latest) > 0)
        latest = operation.pointedDate;
    const auto consider = [&](uint16_t month) {
        if (month < 1 || month > 12)
            return;
        const int32_t first = MakeDate(1, month, uint16_t(MonthOffset(month, operation.date)));
        if (CompareDateTimes(first, latest) > 0)
            latest = first;
    };
    consider(operation.month);
    ForEachLine(compte, position, operation, [&](const SousOperationRecord& line, int32_t) {
        consider(line.month);
        return false;
    });
    return latest;
}

bool WalkOperation(int groupeHandle, int compteHandle, VRLDazodoSynchroOperation* record, int* cursor,
                   bool first)
{
    const OpenCompte open = FindOpenCompte(groupeHandle, compteHandle);
    if (!open || record == nullptr || cursor == nullptr)
        return false;
    OperationRecord operation{};
    int32_t position = first ? 0 : *cursor;
    const bool found = first ? open.compte->GetFirstOperation(operation, position)
                             : open.compte->GetNextOperation(operation, position);
    if (!found)
        return false;
    record->latestDate = uint32_t(LatestDate(*open.compte, position, operation));
    OperationToSynchro(*open.groupe, *open.compte, operation, *record);
    *cursor = position;
    return true;
}

bool WalkSousOperation(int groupeHandle, int compteHandle, int operationCursor,
                       VRLDazodoSynchroSousOp* record, int* cursor, bool first)
{
    const OpenCompte open = FindOpenCompte(groupeHandle, compteHandle);
    if (!open || record == nullptr || cursor == nullptr)
        return false;
    OperationRecord operation{};
    open.compte->GetOperationAt(operationCursor, operation);
    if (operation.header.kind != kBlockKindOperation || operation.header.magic != kStoredRecordMagic)
        return false;
    SousOperationRecord line;
    int32_t position = first ? operationCursor : *cursor;
    if (first) {
        if (!ForEachLine(*open.compte, operationCursor, operation,
                         [&](const SousOperationRecord& found, int32_t at) {
                             line = found;
                             position = at;
                             return true;
                         }))
            return false;
    } else if (!NextLine(*open.compte, operationCursor, operation, position, line)) {
        return false;
    }
    SousOperationToSynchro(*open.groupe, *open.compte, operation, line, *record);
    *cursor = position;
    return true;
}

// A record that sends back the currency and amount the walk gave changes neither the stored
// amount nor the entered currency and amount.
bool SendsBackWalkAmount(VRLCompte& compte, uint32_t devise, double amount, uint32_t walkDevise,
                         double walkAmount)
{
    const uint32_t sent = devise != 0 ? devise : compte.GetDeviseCode();
    return sent == walkDevise && amount == walkAmount;
}

void SetDefaultReleve(OperationRecord& operation)
{
    CopyPString(operation.releve, kDefaultReleve);
}

} // namespace

extern "C" {

bool VRLSynchroGetFirstOperation(int groupeHandle, int compteHandle, VRLDazodoSynchroOperation* record,
                                 int* cursor)
{
    return GuardedCall(false,
                       [&] { return WalkOperation(groupeHandle, compteHandle, record, cursor, true); });
}

bool VRLSynchroGetNextOperation(int groupeHandle, int compteHandle, VRLDazodoSynchroOperation* record,
                                int* cursor)
{
    return GuardedCall(false,
                       [&] { return WalkOperation(groupeHandle, compteHandle, record, cursor, false); });
}

bool VRLSynchroAddOperation(int groupeHandle, int compteHandle, VRLDazodoSynchroOperation* record,
                            int* cursor)
{
    return GuardedCall(false, [&] {
        const OpenCompte open = FindOpenCompte(groupeHandle, compteHandle);
        if (!open || record == nullptr)
            return false;
        OperationRecord operation;
        InitOperation(operation);
        SynchroToOperation(*open.compte, *record, operation);
        if (operation.state == kStatePointe && operation.releve[0] == 0)
            SetDefaultReleve(operation);
        int32_t position = 0;
        open.compte->AddOperation(operation, position, false);
        record->number = uint32_t(operation.header.number);
        if (cursor != nullptr)
            *cursor = position;
        MarkSynchroChange(*open.compte, kSyncMarkOperationAdded);
        return true;
    });
}

bool VRLSynchroModifyOperation(int groupeHandle, int compteHandle, VRLDazodoSynchroOperation* record)
{
    return GuardedCall(false, [&] {
        const OpenCompte open = FindOpenCompte(groupeHandle, compteHandle);
        OperationRecord operation;
        int32_t position = 0;
        if (!open || record == nullptr ||
            !open.compte->FindOperation(int32_t(record->number), operation, position))
            return false;
        const OperationRecord stored = operation;
        VRLDazodoSynchroOperation walk;
        OperationToSynchro(*open.groupe, *open.compte, stored, walk);
        SynchroToOperation(*open.compte, *record, operation);
        if (SendsBackWalkAmount(*open.compte, record->devise, record->amount, walk.devise, walk.amount)) {
            operation.amount = stored.amount;
            operation.entryCurrency = stored.entryCurrency;
            operation.entryAmount = stored.entryAmount;
        }
        if (operation.state == kStatePointe && stored.state != kStatePointe && operation.releve[0] == 0)
            SetDefaultReleve(operation);
        open.compte->ModifyOperation(position, operation);
        MarkSynchroChange(*open.compte, kSyncMarkOperationModified);
        return true;
    });
}

bool VRLSynchroDeleteOperation(int groupeHandle, int compteHandle, unsigned int number)
{
    return GuardedCall(false, [&] {
        const OpenCompte open = FindOpenCompte(groupeHandle, compteHandle);
        OperationRecord operation;
        int32_t position = 0;
        if (!open || !open.compte->FindOperation(int32_t(number), operation, position))
            return false;
        open.compte->DeleteOperation(position);
        MarkSynchroChange(*open.compte, kSyncMarkOperationDeleted);
        return true;
    });
}

bool VRLSynchroGetFirstSousOperation(int groupeHandle, int compteHandle, int operationCursor,
                                     const VRLDazodoSynchroOperation&, VRLDazodoSynchroSousOp* record,
                                     int* cursor)
{
    return GuardedCall(false, [&] {
        return WalkSousOperation(groupeHandle, compteHandle, operationCursor, record, cursor, true);
    });
}

bool VRLSynchroGetNextSousOperation(int groupeHandle, int compteHandle, int operationCursor,
                                    const VRLDazodoSynchroOperation&, VRLDazodoSynchroSousOp* record,
                                    int* cursor)
{
    return GuardedCall(false, [&] {
        return WalkSousOperation(groupeHandle, compteHandle, operationCursor, record, cursor, false);
    });
}

bool VRLSynchroAddSousOperation(int groupeHandle, int compteHandle, unsigned int operationNumber,
                                VRLDazodoSynchroSousOp* record, int* cursor)
{
    return GuardedCall(false, [&] {
        const OpenCompte open = FindOpenCompte(groupeHandle, compteHandle);
        OperationRecord operation;
        int32_t position = 0;
        if (!open || record == nullptr ||
            !open.compte->FindOperation(int32_t(operationNumber), operation, position))
            return false;
        SousOperationRecord line;
        InitSousOperation(line);
        SynchroToSousOperation(*open.compte, *record, line);
        int32_t linePosition = 0;
        open.compte->AddSousOperation(position, line, linePosition);
        record->number = uint32_t(line.header.number);
        record->operationNumber = uint32_t(operation.header.number);
        if (cursor != nullptr)
            *cursor = linePosition;
        MarkSynchroChange(*open.compte, kSyncMarkSousOperationAdded);
        return true;
    });
}

bool VRLSynchroModifySousOperation(int groupeHandle, int compteHandle, unsigned int operationNumber,
                                   VRLDazodoSynchroSousOp* record)
{
    return GuardedCall(false, [&] {
        const OpenCompte open = FindOpenCompte(groupeHandle, compteHandle);
        OperationRecord operation;
        int32_t position = 0;
        if (!open || record == nullptr ||
            !open.compte->FindOperation(int32_t(operationNumber), operation, position))
            return false;
        SousOperationRecord line;
        int32_t linePosition = 0;
        if (!FindLine(*open.compte, position, operation, record->number, line, linePosition))
            return false;
        const SousOperationRecord stored = line;
        VRLDazodoSynchroSousOp walk;
        SousOperationToSynchro(*open.groupe, *open.compte, operation, stored, walk);
        SynchroToSousOperation(*open.compte, *record, line);
        if (SendsBackWalkAmount(*open.compte, record->devise, record->amount, walk.devise, walk.amount)) {
            line.amount = stored.amount;
            line.entryCurrency = stored.entryCurrency;
            line.entryAmount = stored.entryAmount;
        }
        open.compte->ModifySousOperation(position, line, linePosition);
        MarkSynchroChange(*open.compte, kSyncMarkSousOperationModified);
        return true;
    });
}

bool VRLSynchroDeleteSousOperation(int groupeHandle, int compteHandle, unsigned int operationNumber,
                                   unsigned int number)
{
    return GuardedCall(false, [&] {
        const OpenCompte open = FindOpenCompte(groupeHandle, compteHandle);
        OperationRecord operation;
        int32_t position = 0;
        if (!open || !open.compte->FindOperation(int32_t(operationNumber), operation, position))
            return false;
        SousOperationRecord line;
        int32_t linePosition = 0;
        if (!FindLine(*open.compte, position, operation, number, line, linePosition))
            return false;
        open.compte->DeleteSousOperation(position, linePosition);
        MarkSynchroChange(*open.compte, kSyncMarkSousOperationDeleted);
        return true;
    });
}

bool VRLSynchroHandleVirement(int, short, unsigned int, short, unsigned int)
{
    return false;
}

} // extern "C"
