// An account's operations and split lines between the desktop files and the handheld: the
// walks that hand them out, and the additions, changes and deletions that come back, each
// written through the account document as a desktop edit is.

#include "foundation/DateFunctions.h"
#include "model/account/MontantSet.h"
#include "model/account/OperationRecord.h"
#include "model/account/PeriodArithmetic.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "platform/win/VRLWinCompte.h"
#include "sync/engine/SynchroRecordForms.h"
#include "sync/engine/VRLDazodo.h"
#include "sync/engine/VRLDazodoEngine.h"

#include <algorithm>
#include <cstring>

namespace {

// Given to an operation that arrives ticked without a statement number.
constexpr uint8_t kDefaultReleve[] = {1, 'M'};

struct OpenCompte {
    VRLUserPreferences* groupe;
    VRLCompte* compte;
    VRLWinCompte* stored; // its storage layer, which knows the history part
    explicit operator bool() const { return groupe != nullptr && compte != nullptr; }
};

// The storage layer of the account of a handle, looked for once per handle (a handle is never
// given twice), not at every step of a walk.
VRLWinCompte* StoredCompteOf(int compteHandle, VRLCompte* compte)
{
    static int handle = 0;
    static VRLWinCompte* stored = nullptr;
    if (compte == nullptr)
        return nullptr;
    if (handle != compteHandle) {
        stored = dynamic_cast<VRLWinCompte*>(compte);
        handle = compteHandle;
    }
    return stored;
}

OpenCompte FindOpenCompte(int groupeHandle, int compteHandle)
{
    VRLCompte* compte = FindCompte(compteHandle);
    return OpenCompte{FindGroupe(groupeHandle), compte, StoredCompteOf(compteHandle, compte)};
}

// Room for a record that the account copies over whole: not cleared first, since the walks
// fill one per operation.
template <typename T> union Unset {
    Unset() {}
    T value;
};

// The history part when `position` lies in it (before the working area: operations older than
// the desktop's history date, which the walks leave out), else null. The sync hands out every
// operation the file stores: what the handheld shows follows its own history window.
const CompteBlockArea* HistoryHolding(const OpenCompte& open, int32_t position)
{
    VRLWinCompte* stored = open.stored;
    if (stored == nullptr || position >= stored->GetOperationArea().GetFirstPosition())
        return nullptr;
    return &stored->GetHistoryArea();
}

// The next stored operation: the history part's first, then the walks'.
bool NextStoredOperation(const OpenCompte& open, OperationRecord& operation, int32_t& position, bool first)
{
    VRLCompte& compte = *open.compte;
    VRLWinCompte* stored = open.stored;
    if (stored == nullptr)
        return first ? compte.GetFirstOperation(operation, position)
                     : compte.GetNextOperation(operation, position);
    if (first || position < stored->GetOperationArea().GetFirstPosition()) {
        const CompteBlockArea& history = stored->GetHistoryArea();
        if (first)
            position = history.GetStartPosition();
        if (history.NextOperation(operation, position))
            return true;
        return compte.GetFirstOperation(operation, position);
    }
    return compte.GetNextOperation(operation, position);
}

void ReadStoredOperation(const OpenCompte& open, int32_t position, OperationRecord& operation)
{
    if (const CompteBlockArea* history = HistoryHolding(open, position))
        history->Read(position, &operation, int32_t(sizeof operation));
    else
        open.compte->GetOperationAt(position, operation);
}

// The live split lines of an operation lie after its block; the operation's count ends the
// walk, so an operation never costs a walk to the end of the file.
template <typename Visit>
bool ForEachLine(const OpenCompte& open, int32_t operationPosition, const OperationRecord& operation,
                 Visit&& visit)
{
    if (operation.splitCount <= 0)
        return false;
    const CompteBlockArea* history = HistoryHolding(open, operationPosition);
    int32_t position = operationPosition;
    Unset<SousOperationRecord> slot;
    SousOperationRecord& line = slot.value;
    for (int16_t n = 0; n < operation.splitCount; ++n) {
        const bool found = history != nullptr
                               ? history->NextSousOperation(operation.header.number, line, position)
                               : open.compte->GetNextSousOperation(operation.header.number, line, position);
        if (!found)
            return false;
        if (visit(line, position))
            return true;
    }
    return false;
}

bool FindLine(const OpenCompte& open, int32_t operationPosition, const OperationRecord& operation,
              uint32_t number, SousOperationRecord& found, int32_t& foundPosition)
{
    return ForEachLine(open, operationPosition, operation,
                       [&](const SousOperationRecord& line, int32_t position) {
                           if (uint32_t(line.header.number) != number)
                               return false;
                           found = line;
                           foundPosition = position;
                           return true;
                       });
}

// The line after the one at `cursor`; false past the operation's last.
bool NextLine(const OpenCompte& open, int32_t operationPosition, const OperationRecord& operation,
              int32_t& cursor, SousOperationRecord& next)
{
    bool passed = false;
    return ForEachLine(open, operationPosition, operation,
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

// The year of budget month `month` placed from five months before to six months after the
// month of a date of (`year`, `dateMonth`).
int PlacedYear(int month, int year, int dateMonth)
{
    const int delta = month - dateMonth;
    return delta > 6 ? year - 1 : delta < -5 ? year + 1 : year;
}

// The year and month of a date; consecutive operations mostly fall in one month, so the last
// month found is kept and a date inside it needs no calendar conversion.
void YearMonthOf(int32_t date, int16_t& year, int16_t& month)
{
    struct MonthSpan {
        int64_t start = 1;
        int64_t end = 0;
        int16_t year = 0;
        int16_t month = 0;
    };
    static MonthSpan last;
    const int64_t seconds = DateToSeconds(date);
    if (seconds < last.start || seconds >= last.end) {
        GetYearMonthOfDate(date, last.year, last.month);
        last.start = DateToSeconds(MakeDate(1, uint16_t(last.month), uint16_t(last.year)));
        last.end = DateToSeconds(MakeDate(1, uint16_t(last.month + 1), uint16_t(last.year)));
    }
    year = last.year;
    month = last.month;
}

// Midnight of the first day of a month given as year * 12 + month, the last few kept: budget
// months repeat from one operation to the next.
int32_t FirstDayOfMonth(int key)
{
    struct Entry {
        int key = -1;
        int32_t date = 0;
    };
    static Entry cache[32];
    Entry& entry = cache[key & 31];
    if (entry.key != key) {
        const int year = (key - 1) / 12;
        entry.date = MakeDate(1, uint16_t(key - year * 12), uint16_t(year));
        entry.key = key;
    }
    return entry.date;
}

// The latest of the date, the pointed date and the first days of the budget months of the
// operation and its lines, each month placed near the operation's date. Months compare as
// (year, month) pairs: the first day of a later month is later than any day of an earlier one,
// so one date is made at most.
int32_t LatestDate(const OpenCompte& open, int32_t position, const OperationRecord& operation)
{
    int32_t latest = operation.date.Stored();
    if (operation.pointedDate != 0 && CompareDateTimes(operation.pointedDate.Stored(), latest) > 0)
        latest = operation.pointedDate.Stored();
    int16_t year = 0, month = 0;
    YearMonthOf(operation.date.Stored(), year, month);
    int16_t latestYear = year, latestMonth = month;
    if (latest != operation.date)
        YearMonthOf(latest, latestYear, latestMonth);
    const int latestKey = latestYear * 12 + latestMonth;
    int bestKey = latestKey;
    const auto consider = [&](uint16_t budgetMonth) {
        if (budgetMonth < 1 || budgetMonth > 12)
            return;
        bestKey = std::max(bestKey, PlacedYear(budgetMonth, year, month) * 12 + budgetMonth);
    };
    consider(operation.month);
    ForEachLine(open, position, operation, [&](const SousOperationRecord& line, int32_t) {
        consider(line.month);
        return false;
    });
    return bestKey == latestKey ? latest : FirstDayOfMonth(bestKey);
}

bool WalkOperation(int groupeHandle, int compteHandle, VRLDazodoSynchroOperation* record, int* cursor,
                   bool first)
{
    const OpenCompte open = FindOpenCompte(groupeHandle, compteHandle);
    if (!open || record == nullptr || cursor == nullptr)
        return false;
    Unset<OperationRecord> slot;
    OperationRecord& operation = slot.value;
    int32_t position = first ? 0 : *cursor;
    if (!NextStoredOperation(open, operation, position, first))
        return false;
    record->latestDate = StoredDate(LatestDate(open, position, operation));
    OperationToSynchro(*open.groupe, *open.compte, operation, *record);
    WalkedPairOf(*open.groupe, *open.compte, compteHandle, first, operation, *record);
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
    ReadStoredOperation(open, operationCursor, operation);
    if (operation.header.kind != kBlockKindOperation || operation.header.magic != kStoredRecordMagic)
        return false;
    SousOperationRecord line;
    int32_t position = first ? operationCursor : *cursor;
    if (first) {
        if (!ForEachLine(open, operationCursor, operation, [&](const SousOperationRecord& found, int32_t at) {
                line = found;
                position = at;
                return true;
            }))
            return false;
    } else if (!NextLine(open, operationCursor, operation, position, line)) {
        return false;
    }
    SousOperationToSynchro(*open.groupe, *open.compte, operation, line, *record);
    *cursor = position;
    return true;
}

// The open account and its live operation of that number.
struct FoundOperation {
    OpenCompte open{};
    OperationRecord operation;
    int32_t position = 0;
};

// An operation of the history part that the handheld changed is first taken into the working
// area, as the pair's rule takes a counterpart: the change is then made as any other, once.
bool FindOpenOperation(int groupeHandle, int compteHandle, uint32_t number, FoundOperation& found)
{
    found.open = FindOpenCompte(groupeHandle, compteHandle);
    return found.open &&
           TakeOperationToChange(*found.open.compte, int32_t(number), found.operation, found.position);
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

namespace {

bool TakeStoredOperation(VRLCompte& compte, int32_t number, OperationRecord& record, int32_t& position)
{
    if (number == 0)
        return false;
    if (compte.FindOperation(number, record, position))
        return true;
    auto* stored = dynamic_cast<VRLWinCompte*>(&compte);
    if (stored == nullptr || stored->GetHistoryArea().GetSize() == 0)
        return false;
    NoteCompteChanged(*stored);
    return stored->TakeOperationFromHistory(number, record, position);
}

} // namespace

bool TakeOperationToChange(VRLCompte& compte, int32_t number, OperationRecord& record, int32_t& position)
{
    if (!TakeStoredOperation(compte, number, record, position))
        return false;
    // A transfer's change posted to this account and not yet carried out meets the sync's change
    // of its counterpart here: it is made first, so that the change goes over it and it never
    // runs later over what the handheld changed since (nor brings back a counterpart the
    // handheld deleted or moved).
    // So does a follow its counterpart's own change posted here for this transfer (a deletion
    // posted so gives way: the transfer lives on with the handheld's change, and its counterpart
    // with it). The middle of a chain is both: what waits for either of its pairs is made first.
    const bool counterpart = record.counterpartNumber != 0;
    const bool transfer = record.targetId != 0 && record.transferLink != 0;
    bool made = counterpart && compte.CarryOutPostedVirements(record.counterpartNumber, false, false);
    made = (transfer && compte.CarryOutPostedVirements(record.transferLink, true, false)) || made;
    if (made) {
        NoteCompteChanged(compte);
        const bool found = TakeStoredOperation(compte, number, record, position);
        NotePostedCarriedOut(compte, record);
        return found;
    }
    return true;
}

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

namespace {

// An operation from the handheld added to the account: a new one, or one written back that no
// block of the account's file holds (`writtenBack`).
bool AddOperationFromSynchro(int groupeHandle, int compteHandle, VRLDazodoSynchroOperation* record,
                             int* cursor, bool writtenBack)
{
    return GuardedCall(false, [&] {
        const OpenCompte open = FindOpenCompte(groupeHandle, compteHandle);
        if (!open || record == nullptr) {
            SetSynchroAddMark(0);
            return false;
        }
        const TakenAddMark mark(*open.compte);
        OperationRecord operation;
        InitOperation(operation);
        HoldReferences(*open.compte, *record);
        SynchroToOperation(*open.compte, *record, operation);
        if (operation.state == kStatePointe && operation.releve[0] == 0)
            SetDefaultReleve(operation);
        int32_t position = 0;
        NoteCompteChanged(*open.compte);
        auto* stored = dynamic_cast<VRLWinCompte*>(open.compte);
        if (writtenBack && stored != nullptr)
            stored->AddWrittenBackOperation(operation, position, int32_t(record->number));
        else
            open.compte->AddOperation(operation, position, false);
        record->number = uint32_t(operation.header.number);
        if (cursor != nullptr)
            *cursor = position;
        MarkSynchroChange(*open.compte, kSyncMarkOperationAdded);
        return true;
    });
}

// A change that names its fields leaves the others as the desktop holds them now (`stored`, and
// `walk` as the walk gives it). Answers the fields in which the desktop held another value than
// the record, so that the caller can say which were kept and which replaced.
uint16_t KeepUnchangedFields(const OperationRecord& stored, const VRLDazodoSynchroOperation& walk,
                             const VRLDazodoSynchroOperation& record, bool sameAmount, OperationRecord& operation)
{
    const bool known = (record.fields & kSynchroFieldsKnown) != 0;
    uint16_t differ = 0;
    auto field = [&](uint16_t bit, bool different, auto keep) {
        if (!different)
            return;
        differ = uint16_t(differ | bit);
        if (known && (record.fields & bit) == 0)
            keep();
    };
    auto textDiffers = [](const uint8_t* a, const uint8_t* b) { return std::memcmp(a, b, size_t(a[0]) + 1) != 0; };
    field(kSynchroFieldLabel, textDiffers(walk.label, record.label),
          [&] { std::memcpy(operation.label, stored.label, sizeof(operation.label)); });
    field(kSynchroFieldNoPiece, textDiffers(walk.noPiece, record.noPiece),
          [&] { std::memcpy(operation.noPiece, stored.noPiece, sizeof(operation.noPiece)); });
    field(kSynchroFieldCategory, walk.categoryId != record.categoryId,
          [&] { operation.categoryId = stored.categoryId; });
    field(kSynchroFieldAffectation, walk.affectationId != record.affectationId,
          [&] { operation.affectationId = stored.affectationId; });
    field(kSynchroFieldMode, walk.modeId != record.modeId, [&] { operation.modeId = stored.modeId; });
    // The amount and its currency go together.
    const uint16_t money = kSynchroFieldAmount | kSynchroFieldDevise;
    if (!sameAmount) {
        differ = uint16_t(differ | (walk.devise != record.devise ? money : kSynchroFieldAmount));
        if (known && (record.fields & money) == 0) {
            operation.amount = stored.amount;
            operation.entryCurrency = stored.entryCurrency;
            operation.entryAmount = stored.entryAmount;
        }
    }
    // Days by their day in the window's calendar: the hour a handheld gives a date is not a change
    // of it (a raw division of the stored form puts the day's end at 17:31:44 before 1970).
    const auto otherDay = [](StoredDate a, StoredDate b) { return !SameDay(a.Stored(), b.Stored()); };
    field(kSynchroFieldDate, otherDay(walk.date, record.date), [&] { operation.date = stored.date; });
    field(kSynchroFieldPointedDate, otherDay(walk.pointedDate, record.pointedDate),
          [&] { operation.pointedDate = stored.pointedDate; });
    field(kSynchroFieldMonth, walk.month != record.month, [&] { operation.month = stored.month; });
    field(kSynchroFieldState, walk.state != record.state, [&] {
        operation.state = stored.state;
        std::memcpy(operation.releve, stored.releve, sizeof(operation.releve));
    });
    return differ;
}

// The handheld's operation `record` stored over the operation of its number, the pair kept;
// `pairsOnly`: only when it is a transfer or a counterpart (true, nothing written, for another).
bool ModifyFromSynchro(int groupeHandle, int compteHandle, VRLDazodoSynchroOperation* record, bool pairsOnly)
{
    return GuardedCall(false, [&] {
        FoundOperation found;
        if (record == nullptr || !FindOpenOperation(groupeHandle, compteHandle, record->number, found))
            return false;
        const OpenCompte& open = found.open;
        OperationRecord& operation = found.operation;
        const OperationRecord stored = operation;
        if (pairsOnly && !IsPairHalf(stored))
            return true;
        VRLDazodoSynchroOperation walk;
        OperationToSynchro(*open.groupe, *open.compte, stored, walk);
        HoldReferences(*open.compte, *record);
        SynchroToOperation(*open.compte, *record, operation);
        const bool sameAmount =
            SendsBackWalkAmount(*open.compte, record->devise, record->amount, walk.devise, walk.amount);
        if (sameAmount) {
            operation.amount = stored.amount;
            operation.entryCurrency = stored.entryCurrency;
            operation.entryAmount = stored.entryAmount;
        }
        const uint16_t carried = record->fields;
        record->fields = KeepUnchangedFields(stored, walk, *record, sameAmount, operation);
        if (record->fromPair != 0 && (carried & kSynchroFieldsKnown) != 0)
            TakeFromOtherSide(*open.groupe, *open.compte, operation,
                              uint16_t((kSynchroFieldLabel | kSynchroFieldDate | kSynchroFieldAmount) & ~carried));
        if (operation.state == kStatePointe && stored.state != kStatePointe && operation.releve[0] == 0)
            SetDefaultReleve(operation);
        ModifyKeepingPair(*open.groupe, *open.compte, found.position, stored, operation, pairsOnly);
        MarkSynchroChange(*open.compte, kSyncMarkOperationModified);
        return true;
    });
}

} // namespace

bool VRLSynchroAddOperation(int groupeHandle, int compteHandle, VRLDazodoSynchroOperation* record,
                            int* cursor)
{
    return AddOperationFromSynchro(groupeHandle, compteHandle, record, cursor, false);
}

bool VRLSynchroRestoreOperation(int groupeHandle, int compteHandle, VRLDazodoSynchroOperation* record,
                                int* cursor)
{
    return AddOperationFromSynchro(groupeHandle, compteHandle, record, cursor, true);
}

bool VRLSynchroEndRestore(int groupeHandle, int compteHandle)
{
    return GuardedCall(false, [&] {
        const OpenCompte open = FindOpenCompte(groupeHandle, compteHandle);
        auto* stored = open ? dynamic_cast<VRLWinCompte*>(open.compte) : nullptr;
        if (stored == nullptr)
            return false;
        // A file whose mark went is not put back as it was.
        if (stored->HistoryWriteBackPending())
            NoteCompteChanged(*stored);
        stored->EndWriteBack();
        return true;
    });
}

bool VRLSynchroModifyOperation(int groupeHandle, int compteHandle, VRLDazodoSynchroOperation* record)
{
    return ModifyFromSynchro(groupeHandle, compteHandle, record, false);
}

bool VRLSynchroSettlePair(int groupeHandle, int compteHandle, VRLDazodoSynchroOperation* record)
{
    return ModifyFromSynchro(groupeHandle, compteHandle, record, true);
}

bool VRLSynchroIsPairHalf(int groupeHandle, int compteHandle, unsigned int number)
{
    return GuardedCall(false, [&] {
        const OpenCompte open = FindOpenCompte(groupeHandle, compteHandle);
        OperationRecord operation;
        int32_t position = 0;
        if (!open || number == 0)
            return false;
        if (open.compte->FindOperation(int32_t(number), operation, position))
            return IsPairHalf(operation);
        return open.stored != nullptr && open.stored->FindHistoryOperation(int32_t(number), operation) &&
               IsPairHalf(operation);
    });
}

bool VRLSynchroDeleteOperation(int groupeHandle, int compteHandle, unsigned int number)
{
    return GuardedCall(false, [&] {
        FoundOperation found;
        if (!FindOpenOperation(groupeHandle, compteHandle, number, found))
            return false;
        DeleteKeepingPair(*found.open.groupe, *found.open.compte, found.position, found.operation);
        MarkSynchroChange(*found.open.compte, kSyncMarkOperationDeleted);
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

bool VRLSynchroGetSousOperationInCompte(int groupeHandle, int compteHandle, int operationCursor,
                                        int lineCursor, VRLDazodoSynchroSousOp* record)
{
    return GuardedCall(false, [&] {
        const OpenCompte open = FindOpenCompte(groupeHandle, compteHandle);
        if (!open || record == nullptr)
            return false;
        OperationRecord operation{};
        ReadStoredOperation(open, operationCursor, operation);
        if (operation.header.kind != kBlockKindOperation || operation.header.magic != kStoredRecordMagic)
            return false;
        return ForEachLine(
            open, operationCursor, operation, [&](const SousOperationRecord& line, int32_t at) {
                if (at != lineCursor)
                    return false;
                SousOperationInCompteToSynchro(*open.groupe, *open.compte, operation, line, *record);
                return true;
            });
    });
}

bool VRLSynchroAddSousOperation(int groupeHandle, int compteHandle, unsigned int operationNumber,
                                VRLDazodoSynchroSousOp* record, int* cursor)
{
    return GuardedCall(false, [&] {
        FoundOperation found;
        if (record == nullptr || !FindOpenOperation(groupeHandle, compteHandle, operationNumber, found)) {
            SetSynchroAddMark(0);
            return false;
        }
        const OpenCompte& open = found.open;
        const TakenAddMark mark(*open.compte);
        const OperationRecord& operation = found.operation;
        const int32_t position = found.position;
        SousOperationRecord line;
        InitSousOperation(line);
        HoldReferences(*open.compte, *record);
        SynchroToSousOperation(*open.compte, *record, line);
        int32_t linePosition = 0;
        NoteCompteChanged(*open.compte);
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
        FoundOperation found;
        if (record == nullptr || !FindOpenOperation(groupeHandle, compteHandle, operationNumber, found))
            return false;
        const OpenCompte& open = found.open;
        const OperationRecord& operation = found.operation;
        const int32_t position = found.position;
        SousOperationRecord line;
        int32_t linePosition = 0;
        if (!FindLine(open, position, operation, record->number, line, linePosition))
            return false;
        const SousOperationRecord stored = line;
        // The handheld holds the line in the account's currency; the walk gives its currency of
        // origin: either sent back unchanged keeps what the line holds.
        VRLDazodoSynchroSousOp walk;
        VRLDazodoSynchroSousOp inCompte;
        SousOperationToSynchro(*open.groupe, *open.compte, operation, stored, walk);
        SousOperationInCompteToSynchro(*open.groupe, *open.compte, operation, stored, inCompte);
        HoldReferences(*open.compte, *record);
        SynchroToSousOperation(*open.compte, *record, line);
        // A change that names its fields leaves the others as the desktop holds them now.
        const bool known = (record->fields & kSynchroFieldsKnown) != 0;
        const auto kept = [&](uint16_t bits) { return known && (record->fields & bits) == 0; };
        if (kept(kSynchroFieldAmount | kSynchroFieldDevise) ||
            SendsBackWalkAmount(*open.compte, record->devise, record->amount, walk.devise, walk.amount) ||
            SendsBackWalkAmount(*open.compte, record->devise, record->amount, inCompte.devise,
                                inCompte.amount)) {
            line.amount = stored.amount;
            line.entryCurrency = stored.entryCurrency;
            line.entryAmount = stored.entryAmount;
        }
        if (kept(kSynchroFieldLabel))
            std::memcpy(line.label, stored.label, sizeof(line.label));
        if (kept(kSynchroFieldCategory))
            line.categoryId = stored.categoryId;
        if (kept(kSynchroFieldAffectation))
            line.affectationId = stored.affectationId;
        if (kept(kSynchroFieldMonth))
            line.month = stored.month;
        if (std::memcmp(&line, &stored, sizeof(line)) == 0)
            return true; // nothing the desktop holds changes
        NoteCompteChanged(*open.compte);
        open.compte->ModifySousOperation(position, line, linePosition);
        MarkSynchroChange(*open.compte, kSyncMarkSousOperationModified);
        FollowLinesKeepingPair(*open.groupe, *open.compte, position);
        return true;
    });
}

bool VRLSynchroDeleteSousOperation(int groupeHandle, int compteHandle, unsigned int operationNumber,
                                   unsigned int number)
{
    return GuardedCall(false, [&] {
        FoundOperation found;
        if (!FindOpenOperation(groupeHandle, compteHandle, operationNumber, found))
            return false;
        const OpenCompte& open = found.open;
        const OperationRecord& operation = found.operation;
        const int32_t position = found.position;
        SousOperationRecord line;
        int32_t linePosition = 0;
        if (!FindLine(open, position, operation, number, line, linePosition))
            return false;
        NoteCompteChanged(*open.compte);
        open.compte->DeleteSousOperation(position, linePosition);
        MarkSynchroChange(*open.compte, kSyncMarkSousOperationDeleted);
        return true;
    });
}

} // extern "C"
