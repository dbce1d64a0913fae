/*
 * Copies operations and split lines between the account's stored records and the exchange records,
 * translating texts, states, currencies and amounts on the way. Outgoing amounts are rounded to
 * the group's decimals, and incoming foreign amounts are converted while the entered amount is
 * kept. The copies into stored records take the entry ids as they stand, so HoldReferences has to
 * run on a handheld's record first if its ids may be out of date. The functions keep no state of
 * their own: they change the record they fill and, for the marks, the account.
 */
#include "sync/engine/SynchroRecordForms.h"

#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/MontantSet.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "sync/engine/VRLDazodoEngine.h"
#include "sync/engine/VRLDazodoSynchroRecords.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Record states 1, 2, 3 are the stored 0, 1, 2.
bool StoredState(uint32_t synchroState, uint8_t& state)
{
    // A state outside the range leaves the output untouched, so the caller's stored state
    // survives.
    if (synchroState < kSynchroStatePrevu || synchroState > kSynchroStatePointe)
        return false;
    state = uint8_t(synchroState - kSynchroStatePrevu);
    return true;
}

// The amount in the account's currency and the entered currency and amount of a record amount.
// The record's fields are packed, so they are written by value, never bound to references.
template <typename Record>
void SetAmountFromSynchro(VRLCompte& compte, uint32_t devise, double amount, Record& target)
{
    const FourCharCode compteDevise = compte.GetDeviseCode();
    // A currency of 0 counts as the account's own. For any other foreign currency the entered pair
    // is stored exactly as received, and only the account amount is computed from it.
    if (devise != 0 && devise != compteDevise) {
        target.entryAmount = amount;
        target.entryCurrency = devise;
        target.amount = VRLCompte::ConvertDeviseAmount(devise, compteDevise, amount);
    } else {
        // The entered pair is cleared so that a foreign amount from an earlier version of the
        // record does not remain beside the new one.
        target.entryCurrency = 0;
        target.entryAmount = 0.0;
        target.amount = amount;
    }
}

// RoundDecimal's answer, without its text when the amount already has no more decimals: the
// quotient of a whole number by a power of ten is the double nearest that decimal, which is
// what reading the decimal text gives.
double RoundAmount(double amount, int16_t decimals)
{
    static constexpr double kScales[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
    // Below 1e12 the scaled value stays under 1e16, well within an int64, so the cast is defined.
    // A NaN fails the comparison and goes to RoundDecimal.
    if (decimals >= 0 && decimals <= 4 && std::fabs(amount) < 1e12) {
        const double scale = kScales[decimals];
        const double scaled = amount * scale;
        const double whole = double(int64_t(scaled));
        // With one decimal, 12.5 scales to 125, which is whole and divides back to 12.5, so it is
        // returned directly. 12.25 scales to 122.5, which is not whole, and goes to RoundDecimal.
        // Adding 0.0 turns a negative zero into a plain one.
        if (whole == scaled && whole / scale == amount)
            return amount + 0.0;
    }
    return RoundDecimal(amount, decimals);
}

} // namespace

void CopySynchroText(PStr target, ConstPStr source, int capacity)
{
    // The target needs room for capacity + 1 bytes, the length byte included, and the capacity
    // must not exceed 255 for the length to fit. With a capacity of 7, a 10-character source is
    // cut to its first 7.
    const uint8_t length = uint8_t(std::min<int>(source[0], capacity));
    target[0] = length;
    std::memcpy(target + 1, source + 1, length);
}

uint32_t SynchroDeviseCode(const uint8_t* name)
{
    return Str255(name).ToFourCharCode();
}

// The mark is an index into the state's bytes, one of the kSyncMark constants.
void MarkSynchroChange(VRLCompte& compte, int mark)
{
    VRLSynchroDazodoState state;
    ClearSevenBytes(state);
    compte.GetSynchroDazodoState(state);
    // A mark already set is not stored again: a run that changes nothing leaves the file alone.
    if (state.marks[mark] == 1)
        return;
    // Reached only when the mark is really new, so the account is not noted as changed by a
    // repeated mark.
    NoteCompteChanged(compte);
    state.marks[mark] = 1;
    compte.SetSynchroDazodoState(state);
}

void OperationToSynchro(VRLUserPreferences& groupe, VRLCompte& compte, const OperationRecord& operation,
                        VRLDazodoSynchroOperation& record)
{
    record.number = uint32_t(operation.header.number);
    CopySynchroText(record.label, operation.label, kLabelCapacity);
    CopySynchroText(record.noPiece, operation.noPiece, kNoPieceCapacity);
    record.categoryId = operation.categoryId;
    record.affectationId = operation.affectationId;
    record.modeId = operation.modeId;
    record.amount = RoundAmount(operation.amount, groupe.GetAmountDecimals());
    // The amount above is the account's, so the currency is too, even if the operation was entered
    // in another one.
    record.devise = compte.GetDeviseCode();
    record.date = operation.date;
    record.pointedDate = operation.pointedDate;
    record.month = operation.month;
    // Stored 0 becomes 1 and stored 2 becomes 3. A stored state above the last known one leaves
    // record.state as the caller set it.
    if (operation.state <= kStatePointe)
        record.state = uint32_t(operation.state) + kSynchroStatePrevu;
}

namespace {

// One look in the list: the entry itself, else the one of its name, else the one the account
// merged it into (its name then given back in `name`, so the change can be told), else none.
int16_t HeldEntry(VRLCompte& compte, VRLCompte::IndexKindId kind, CPResourceSet& set, int16_t id, uint8_t* name)
{
    // An id of 0 means no entry and is returned as it is, without a search by name.
    if (id == 0 || set.Exists(id))
        return id;
    const Str255 text(name);
    // An empty name is not looked up, so that an unnamed entry cannot be taken for the missing
    // one.
    if (text.GetLength() > 0 && set.NameExists(text))
        return set.IdByName(text);
    // The last resort: a result of 0 also serves as the answer that no entry remains, and then the
    // name is left alone.
    const int16_t merged = compte.MergedEntry(kind, id);
    if (merged != 0) {
        Str255 mergedName;
        set.GetName(merged, mergedName);
        CopySynchroText(name, mergedName.GetPtr(), 255);
    }
    return merged;
}

} // namespace

// Each id is resolved in its own list, and its name field is both the search key and the place
// where a merged entry's name is returned. The record is changed in place.
void HoldReferences(VRLCompte& compte, VRLDazodoSynchroOperation& record)
{
    using Kind = VRLCompte::IndexKindId;
    record.categoryId =
        HeldEntry(compte, Kind::kCategorie, compte.GetCategoriesSet(), record.categoryId, record.categoryName);
    record.affectationId = HeldEntry(compte, Kind::kAffectation, compte.GetAffectationsSet(), record.affectationId,
                                     record.affectationName);
    record.modeId = HeldEntry(compte, Kind::kMode, compte.GetModesSet(), record.modeId, record.modeName);
}

// The same for a split line, which has a category and an affectation but no mode to resolve.
void HoldReferences(VRLCompte& compte, VRLDazodoSynchroSousOp& record)
{
    using Kind = VRLCompte::IndexKindId;
    record.categoryId =
        HeldEntry(compte, Kind::kCategorie, compte.GetCategoriesSet(), record.categoryId, record.categoryName);
    record.affectationId = HeldEntry(compte, Kind::kAffectation, compte.GetAffectationsSet(), record.affectationId,
                                     record.affectationName);
}

// The record's number is not copied, so the caller must already have the right operation in hand.
void SynchroToOperation(VRLCompte& compte, const VRLDazodoSynchroOperation& record,
                        OperationRecord& operation)
{
    CopySynchroText(operation.label, record.label, kLabelCapacity);
    CopySynchroText(operation.noPiece, record.noPiece, kNoPieceCapacity);
    operation.categoryId = record.categoryId;
    operation.affectationId = record.affectationId;
    operation.modeId = record.modeId;
    SetAmountFromSynchro(compte, record.devise, record.amount, operation);
    // An operation always has a date: 0 is the midnight of 1 January 1970 a handheld wrote.
    operation.date = StoredDate(KeptDayDate(record.date.Stored()));
    operation.pointedDate = record.pointedDate;
    operation.month = uint16_t(record.month);
    // The result is ignored on purpose: an unknown state simply keeps the one the operation had.
    StoredState(record.state, operation.state);
}

void SousOperationToSynchro(VRLUserPreferences& groupe, VRLCompte& compte, const OperationRecord& operation,
                            const SousOperationRecord& line, VRLDazodoSynchroSousOp& record)
{
    record.number = uint32_t(line.header.number);
    record.operationNumber = uint32_t(operation.header.number);
    CopySynchroText(record.label, line.label, kLabelCapacity);
    record.categoryId = line.categoryId;
    record.affectationId = line.affectationId;
    const int16_t decimals = groupe.GetAmountDecimals();
    const FourCharCode compteDevise = compte.GetDeviseCode();
    // The entered currency is used only if it is set, differs from the account's and has a
    // position in the group's list. Otherwise the line goes in the account's currency. Amount and
    // currency are always set together, since one is meaningless without the other.
    if (line.entryCurrency != 0 && line.entryCurrency != compteDevise &&
        groupe.GetDevisePosition(int32_t(line.entryCurrency)) > 0) {
        record.amount = RoundAmount(line.entryAmount, decimals);
        record.devise = line.entryCurrency;
    } else {
        record.amount = RoundAmount(line.amount, decimals);
        record.devise = compteDevise;
    }
    record.month = line.month;
}

void SousOperationInCompteToSynchro(VRLUserPreferences& groupe, VRLCompte& compte,
                                    const OperationRecord& operation, const SousOperationRecord& line,
                                    VRLDazodoSynchroSousOp& record)
{
    SousOperationToSynchro(groupe, compte, operation, line, record);
    // These two replace what the call above chose, so they must come after it. A line entered in a
    // foreign currency then shows its converted amount.
    record.amount = RoundAmount(line.amount, groupe.GetAmountDecimals());
    record.devise = compte.GetDeviseCode();
}

void SynchroToSousOperation(VRLCompte& compte, const VRLDazodoSynchroSousOp& record,
                            SousOperationRecord& line)
{
    CopySynchroText(line.label, record.label, kLabelCapacity);
    line.categoryId = record.categoryId;
    line.affectationId = record.affectationId;
    // This undoes the choice made on the way out: a foreign amount returns to the entered pair,
    // and the account amount is computed again from it.
    SetAmountFromSynchro(compte, record.devise, record.amount, line);
    line.month = uint16_t(record.month);
}
