/*
 * Carries out the register's commands that delete, tick, settle, split or hide the selected
 * operations. The base action copies the selected rows when it is built, so DoCommand works from
 * that list even while the grid changes under it, and Undo uses the same list to select the rows
 * again. Record changes go through the inherited add, modify and delete calls, inside a
 * CompteChangeScope. The split into instalment and balance is shared by the settlement and
 * instalment commands. DoCommand returns false when the person cancels or nothing was done.
 */
#include "modules/register/VRLListActions.h"

#include "foundation/AmountTexts.h"
#include "foundation/CPDialogServices.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/SystemUtilities.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "modules/register/VRLCompteList.h"
#include "modules/register/VRLListView.h"
#include "ui/dialogs/TypedNumberMessages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_set>

namespace {

constexpr double kAmountTolerance = 0.0001;
constexpr int16_t kAlertList = 353;
constexpr int16_t kAlertPointedNotDeleted = 54; // 35354

constexpr int16_t kWordsList = 436;
constexpr int16_t kTextAcompte = 19; // " (acompte)"
constexpr int16_t kTextSolde = 20;   // " (solde)"
constexpr int16_t kTextNotForThisOperation = 18;
constexpr int16_t kTextAcompteQuestion = 17; // 43617
constexpr int16_t kErrorList = 258;
constexpr int16_t kErrorAmount = 11; // 25811
constexpr size_t kLabelMax = 99;

// Appends as much of the text as the 99-character label holds.
void AppendToLabel(uint8_t* label, const Str255& text)
{
    // The first byte of the label is its length and the characters follow. With 95 characters in
    // place and a text of 8, there is room for 4, so the text is cut and the length becomes 99.
    const size_t length = label[0];
    const size_t room = kLabelMax > length ? kLabelMax - length : 0;
    const size_t count = std::min<size_t>(room, text.GetLength());
    std::memcpy(label + 1 + length, text.GetPtr() + 1, count);
    label[0] = uint8_t(length + count);
}

// Shortens the label only when it ends with exactly this text. An ending that was cut to fit the
// label is not recognised and stays. Only the length byte changes; the characters after it are
// left.
void RemoveTrailing(uint8_t* label, const Str255& text)
{
    const size_t length = label[0];
    const size_t count = text.GetLength();
    if (length >= count && std::memcmp(label + 1 + length - count, text.GetPtr() + 1, count) == 0)
        label[0] = uint8_t(length - count);
}

bool IsPointe(const OperationRecord& record)
{
    return record.state == kStatePointe;
}

} // namespace

// The selection is copied here, before DoCommand runs. Positions past the last row and rows of
// other kinds are left out, so the actions meet operations and split lines only. Without a grid
// the list is empty.
VRLCompteListAction::VRLCompteListAction(VRLCompteList& list, int16_t undoList, int16_t undoIndex,
                                         int16_t redoList, int16_t redoIndex)
    : VRLCompteAction(undoList, undoIndex, redoList, redoIndex, *list.GetCompte()), mList(list)
{
    if (list.listView == nullptr)
        return;
    std::vector<int32_t> positions;
    list.listView->CollectSelection(positions);
    for (const int32_t position : positions) {
        if (position + 1 > list.CountRows())
            continue;
        ListDataItem row;
        list.GetRow(position + 1, row);
        if (row.kind == kRowOperation || row.kind == kRowSousOperation)
            mRows.push_back(row);
    }
}

bool VRLCompteListAction::Undo()
{
    // The records must come back first, as the rows looked up below may exist again only after
    // that.
    const bool done = VRLCompteAction::Undo();
    if (mList.listView == nullptr)
        return done;
    mList.listView->SelectAll(false);
    for (ListDataItem row : mRows) {
        int32_t index = 0;
        // Rows may have moved, so each is searched for again: an operation by its number, a split
        // line by comparing the whole item. One no longer listed is skipped. The index found
        // counts from 1, SelectRow from 0.
        const bool listed = row.kind == kRowOperation
                                ? mList.FindOperationRow(row.number, &index)
                                : mList.GetRows().FindItem(&row, 0, &SameListDataItem, &index);
        if (listed)
            mList.listView->SelectRow(index - 1, true);
    }
    return done;
}

// Divides an operation in two: the record at `position` becomes the instalment, and a new
// operation takes the balance with the split lines beyond the instalment. The sign typed is
// ignored, the operation's own is used. For an operation of -100.00 with VAT of -20.00 and an
// instalment of 30, the instalment is -30.00 with VAT of -6.00, and the balance -70.00 with VAT of
// -14.00. False means that nothing was changed.
bool VRLCompteListAction::SplitAdizoroDolde(int32_t position, double amount)
{
    VRLCompte& compte = GetCompte();
    OperationRecord operation;
    compte.GetOperationAt(position, operation);
    const int16_t decimals = GroupAmountDecimals();
    const double total = RoundDecimal(operation.amount, decimals);
    const double vat = RoundDecimal(operation.tvaAmount, decimals);
    // Zero must be refused before the VAT share is worked out, since the total is the divisor
    // there.
    if (operation.fictive != 0 || total == 0.0 || operation.isTitre != 0)
        return false;
    // Neither part could stay the counterpart: its transfer would make it again.
    if (RefusedForCounterparts({position}))
        return false;
    const bool positive = operation.amount > 0.0;
    const double x = RoundDecimal(positive ? std::fabs(amount) : -std::fabs(amount), decimals);
    const double xVat = RoundDecimal(vat / total * x, decimals);
    const Str255 solde = Str255::FromStringTable(kWordsList, kTextSolde);

    OperationRecord balance = operation;
    AppendToLabel(balance.label, solde);
    // The balance is taken by subtraction and not from a ratio of its own, so that the two parts
    // add up to the whole whatever the rounding of the VAT share was.
    balance.amount = total - x;
    balance.tvaAmount = vat - xVat;
    // The entered currency and amount described the whole operation and would be wrong for either
    // part, so both parts drop them.
    balance.entryCurrency = 0;
    balance.entryAmount = 0.0;
    // The copy brought along the split totals of the original, but the new operation has no lines
    // yet; those that belong to it are added further down.
    balance.splitCount = 0;
    balance.splitSum = 0.0;
    balance.splitTvaSum = 0.0;
    balance.targetId = 0;
    balance.counterpartNumber = 0;
    balance.transferLink = 0;
    int32_t balancePosition = 0;
    // The position received here is where the split lines are added later, so the balance has to
    // exist before they are divided.
    AddOperation(&balance, balancePosition);

    OperationRecord instalment = operation;
    // An instalment paid on an earlier balance changes its ending instead of gathering two: "X
    // (solde)" becomes "X (acompte)".
    RemoveTrailing(instalment.label, solde);
    AppendToLabel(instalment.label, Str255::FromStringTable(kWordsList, kTextAcompte));
    instalment.amount = x;
    instalment.tvaAmount = xVat;
    instalment.entryCurrency = 0;
    instalment.entryAmount = 0.0;
    instalment.targetId = 0;
    instalment.counterpartNumber = 0;
    instalment.transferLink = 0;
    // Neither part is the transfer any more: its counterpart stays, and the person is told.
    ModifyOperationLeavingCounterpart(position, &instalment);

    // The running sums compare within 0.0001, and divided parts are rounded, so that sums
    // such as 0.1 + 0.2 neither divide a line that ends exactly at the instalment nor leave a
    // remainder of a few 1e-17.
    const auto past = [positive](double sum, double limit) {
        // Past means further from zero in the operation's direction: for an expense limited to
        // -30, a sum of -40 is past it and -20 is not.
        return positive ? sum > limit + kAmountTolerance : sum < limit - kAmountTolerance;
    };
    const int32_t number = operation.header.number;
    // The lines are copied out with their positions before any is changed, because the loop below
    // adds and modifies lines and would disturb a walk still under way.
    std::vector<std::pair<int32_t, SousOperationRecord>> lines;
    SousOperationRecord line;
    int32_t linePosition = 0;
    for (bool more = compte.GetFirstSousOperation(number, line, linePosition); more;
         more = compte.GetNextSousOperation(number, line, linePosition))
        lines.emplace_back(linePosition, line);
    double sum = 0.0;
    double vatSum = 0.0;
    bool divided = false;
    std::vector<int32_t> removals;
    // Lines stay while the running sums are within the instalment; the first to pass it is
    // divided, and those after it move whole. With lines of -20, -50 and -30 and an instalment of
    // -30, the first stays, the second keeps -10 and sends -40 to the balance, and the third
    // moves. The balance then has -40 and -30, its -70.
    for (auto& [each, record] : lines) {
        const double before = sum;
        const double vatBefore = vatSum;
        sum += record.amount;
        vatSum += record.tvaAmount;
        if (!past(sum, x) && !past(vatSum, xVat))
            continue;
        SousOperationRecord moved = record;
        int32_t added = 0;
        if (!divided) {
            const double keep = RoundDecimal(x - before, decimals);
            const double keepVat = RoundDecimal(xVat - vatBefore, decimals);
            moved.amount = RoundDecimal(record.amount - keep, decimals);
            moved.tvaAmount = RoundDecimal(record.tvaAmount - keepVat, decimals);
            // The original line keeps its number, so the part sent to the balance must not carry
            // the same one.
            moved.header.number = 0;
            AddSousOperation(balancePosition, &moved, added, true);
            SousOperationRecord kept = record;
            kept.amount = keep;
            kept.tvaAmount = keepVat;
            ModifySousOperation(position, &kept, each, false);
            divided = true;
        } else {
            moved.header.number = 0;
            AddSousOperation(balancePosition, &moved, added, true);
            // Only noted here; the line leaves the instalment after the loop, once each moved line
            // has been added to the balance.
            removals.push_back(each);
        }
    }
    for (const int32_t each : removals)
        DeleteSousOperation(position, each, false);
    return true;
}

// Reads an operation that may still be changed. For a split-line row the record is not touched;
// for a ticked operation it is filled although the result is false, so callers must go by the
// result.
bool VRLCompteListAction::ReadOpenOperation(const ListDataItem& row, OperationRecord& record)
{
    if (row.kind != kRowOperation)
        return false;
    GetCompte().GetOperationAt(row.number, record);
    return !IsPointe(record);
}

VRLListDeleteAction::VRLListDeleteAction(VRLCompteList& list) : VRLCompteListAction(list, 405, 3, 405, 2) {}

bool VRLListDeleteAction::DoCommand()
{
    VRLCompte& compte = GetCompte();
    // The whole selection is checked before anything is deleted: a single ticked operation refuses
    // the command and leaves the others in place.
    for (const ListDataItem& row : mRows) {
        if (row.kind != kRowOperation)
            continue;
        OperationRecord record;
        compte.GetOperationAt(row.number, record);
        if (IsPointe(record)) {
            ShowAlertById(kAlertList, kAlertPointedNotDeleted);
            return false;
        }
    }
    // Declared before the hold below, and so destroyed after it: the hold ends while this scope is
    // still open.
    CompteChangeScope scope(compte);
    // The pair's rule once over the whole selection (one question per transfer, at the end).
    PairHold hold(*this);
    // Each operation with all its split lines, so that undo brings them back under it; a
    // selected split line of a deleted operation goes with it, never twice.
    std::vector<ListDataItem> lone;
    // Operations go in a first pass, whatever the order of the selection, so that this set is
    // complete before a split line's parent is looked up in it.
    std::unordered_set<int32_t> deleted;
    for (const ListDataItem& row : mRows) {
        if (row.kind != kRowOperation)
            continue;
        // A deleted transfer takes its counterpart with it (the store's rule).
        DeleteOperationWithLines(row.number);
        deleted.insert(row.number);
    }
    for (const ListDataItem& row : mRows) {
        if (row.kind != kRowSousOperation)
            continue;
        if (deleted.count(row.parentNumber) == 0) {
            DeleteSousOperation(row.parentNumber, row.number, false);
            lone.push_back(row);
        }
    }
    // The deleted operations' rows are not selected again by undo.
    mRows = lone;
    return GetLogCount() > 0;
}

VRLListPointerAction::VRLListPointerAction(VRLCompteList& list) : VRLCompteListAction(list, 408, 20, 408, 19)
{
}

// Works in two passes. The first adds up the operations not yet ticked to fill the dialog, the
// second ticks them with the values accepted. Split lines and operations already ticked are passed
// over in both.
bool VRLListPointerAction::DoCommand()
{
    VRLCompte& compte = GetCompte();
    VRLPointageValues values;
    bool first = true;
    for (const ListDataItem& row : mRows) {
        OperationRecord record;
        if (!ReadOpenOperation(row, record))
            continue;
        values.amount += record.amount;
        ++values.count;
        if (first) {
            // The dialog proposes the date of the first open operation: its ticking date if it has
            // one, otherwise its effective date.
            const int32_t pointed = record.pointedDate.Stored();
            values.date = pointed != 0 ? pointed : GetOperationEffectiveDate(record).Stored();
            first = false;
        }
    }
    if (values.count == 0)
        return false;
    // The dialog works on a copy, so cancelling leaves the register's settings as they were. Once
    // accepted they are stored before the loop, which reads the date and statement back from the
    // register.
    VRLCompteListPrefs params = *mList.GetListParams();
    if (!GetEditDialogServices().RunPointageDialog(params, values))
        return false;
    mList.SetTickingParams(params);
    bool ticked = false;
    for (const ListDataItem& row : mRows) {
        if (row.kind != kRowOperation)
            continue;
        CompteChangeScope scope(compte);
        const VRLCompteListPrefs& current = *mList.GetListParams();
        OperationRecord record;
        if (!ReadOpenOperation(row, record))
            continue;
        // A typed amount replaces the operation's only when it really differs.
        if (values.count == 1 && std::fabs(values.amount - values.entered) > kAmountTolerance)
            record.amount = values.entered;
        const int32_t date = current.rememberedDate;
        // A remembered date of 0 means that none is imposed: each operation is then ticked at its
        // own effective date.
        record.pointedDate = date != 0 ? StoredDate(date) : StoredDate(GetOperationEffectiveDate(record));
        record.state = kStatePointe;
        std::memcpy(record.releve, current.releve, sizeof record.releve);
        ModifyOperation(row.number, &record);
        ticked = true;
        // Hidden only after the record has been modified, and by operation number, so the
        // remaining entries of mRows stay usable.
        if (current.hideAfterTick != 0)
            mList.HideOperationRow(row.number);
    }
    return ticked;
}

VRLListReglerAction::VRLListReglerAction(VRLCompteList& list) : VRLCompteListAction(list, 408, 23, 408, 22) {}

// Adds up the open operations for the settlement dialog, then marks them as engaged with the date,
// mode and number accepted. A typed amount counts only when a single operation is settled; with
// several, each keeps its own.
bool VRLListReglerAction::DoCommand()
{
    VRLCompte& compte = GetCompte();
    VRLReglementValues values;
    for (const ListDataItem& row : mRows) {
        OperationRecord record;
        if (!ReadOpenOperation(row, record))
            continue;
        ++values.count;
        values.amount += record.amount;
        // The first open operation that has a mode gives the one proposed; 0 stands for none yet.
        if (values.mode == 0)
            values.mode = record.modeId;
    }
    VRLCompteListPrefs params = *mList.GetListParams();
    if (!GetEditDialogServices().RunReglementDialog(compte, params, values))
        return false;
    mList.SetRememberedDate(params);
    const int16_t counted = values.count;
    bool settled = false;
    for (const ListDataItem& row : mRows) {
        if (row.kind != kRowOperation)
            continue;
        CompteChangeScope scope(compte);
        OperationRecord record;
        if (!ReadOpenOperation(row, record))
            continue;
        if (counted == 1 && !values.partial) {
            if (std::fabs(values.amount - values.settled) > kAmountTolerance)
                record.amount = values.settled;
        } else if (counted == 1) {
            const double amount = record.amount;
            if (record.fictive != 0 || record.isTitre != 0 || std::fabs(amount) < kAmountTolerance) {
                ShowAlertById(kWordsList, kTextNotForThisOperation);
            } else {
                if (!SplitAdizoroDolde(row.number, values.settled))
                    return settled;
                // The split has rewritten the record at this position as the instalment. Without
                // reading it again, the ModifyOperation below would put back the full amount and
                // the old label.
                compte.GetOperationAt(row.number, record);
            }
        }
        record.state = kStateEngage;
        // The operation is engaged and not ticked, so this field holds the estimated date here.
        record.pointedDate = StoredDate(values.estimatedDate);
        record.modeId = values.mode;
        std::memcpy(record.noPiece, values.number, sizeof record.noPiece);
        ModifyOperation(row.number, &record);
        settled = true;
        // Read back after the change, so that the counter adds the amount the account now holds.
        OperationRecord stored;
        compte.GetOperationAt(row.number, stored);
        mList.AddToCounterTotals(stored.amount);
    }
    return settled;
}

VRLListAcompteAction::VRLListAcompteAction(VRLCompteList& list) : VRLCompteListAction(list, 408, 37, 408, 36)
{
}

// Asks for the amount first and looks at the selection afterwards. Only the first selected row is
// used, and it must be an operation. Cancelling the question ends the command with nothing
// changed.
bool VRLListAcompteAction::DoCommand()
{
    uint8_t zero[256] = {};
    NumberToPString(0.0, zero, uint16_t(GroupAmountDecimals()), false);
    Str255 answer(zero);
    const auto decimals = uint16_t(GroupAmountDecimals());
    // A refused answer is asked again as typed, selected, after the message says what to type.
    TypedAmount read;
    for (;;) {
        if (!AskTextById(kWordsList, kTextAcompteQuestion, answer))
            return false;
        read = ReadTypedAmount(answer.GetPtr(), decimals);
        // Zero is refused like an unreadable answer, but the hint on how to type a number is added
        // only when the text could not be read.
        if (read.IsRead() && read.value != 0.0)
            break;
        Str255 message = Str255::FromStringTable(kErrorList, kErrorAmount);
        if (!read.IsRead())
            AppendTypedNumberHint(message, read.refusal, int16_t(decimals));
        ShowAlert(message);
    }
    const double amount = read.value;
    if (mRows.empty() || mRows.front().kind != kRowOperation)
        return false;
    const int32_t position = mRows.front().number;
    OperationRecord record;
    GetCompte().GetOperationAt(position, record);
    const double current = record.amount;
    // The split refuses these operations too, but without a word; testing them here lets the
    // person be told why.
    if (record.fictive != 0 || record.isTitre != 0 || std::fabs(current) < kAmountTolerance) {
        ShowAlertById(kWordsList, kTextNotForThisOperation);
        return false;
    }
    CompteChangeScope scope(GetCompte());
    return SplitAdizoroDolde(position, amount);
}

VRLListMasquerAction::VRLListMasquerAction(VRLCompteList& list) : VRLCompteListAction(list, 408, 9, 408, 8) {}

bool VRLListMasquerAction::HasOperationRow() const
{
    return std::any_of(mRows.begin(), mRows.end(),
                       [](const ListDataItem& row) { return row.kind == kRowOperation; });
}

// Hiding touches the list and no record, so the result comes from the selection: true as soon as
// it holds one operation. Selected split lines are ignored.
bool VRLListMasquerAction::DoCommand()
{
    for (const ListDataItem& row : mRows)
        if (row.kind == kRowOperation)
            mList.HideOperationRow(row.number);
    return HasOperationRow();
}

bool VRLListMasquerAction::Undo()
{
    // The rows must be listed again before the base Undo runs, since it selects only rows it can
    // find. Its own result is set aside, as it does not tell whether rows were shown again.
    for (const ListDataItem& row : mRows)
        if (row.kind == kRowOperation)
            mList.ShowOperationRow(row.number, false);
    VRLCompteListAction::Undo();
    return HasOperationRow();
}
