/*
 * Carries out the commands that turn selected statement lines into account operations, or settle
 * them against existing ones, and that open the notes and files of selected rows. The base class
 * copies both selections when an action is built; DoCommand then runs the derived DoAction, which
 * works from those copies while the lists change under it. Lines taken out of view go through
 * MarkLineProcessed into a line log, while operation changes go through VRLCompteAction's own log.
 * Undo and Redo replay the two logs together with the card amount counted in mCardTaken, so a
 * DoAction must use these helpers for its work to be reversible.
 */
#include "modules/statements/VRLCompteTelAction.h"

#include "foundation/CPBroadcastArray.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPFileSpec.h"
#include "foundation/FileFunctions.h"
#include "foundation/PStringFunctions.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLEnclosureFiles.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "modules/editdialogs/VRLCompteOperationDialog.h"
#include "modules/statements/TelTakenRecord.h"
#include "modules/statements/VRLTelListSelection.h"
#include "port/sys/Files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int16_t kTelUndoTextList = 409;
constexpr int16_t kRedoAdd = 1;    // 40901 "Refaire Ajouter"
constexpr int16_t kUndoAdd = 2;    // 40902 "Annuler Ajouter"
constexpr int16_t kRedoDelete = 3; // 40903 "Refaire Effacer"
constexpr int16_t kUndoDelete = 4; // 40904 "Annuler Effacer"
constexpr int16_t kRedoPointer = 5;
constexpr int16_t kUndoPointer = 6;
constexpr int16_t kRedoDater = 7;
constexpr int16_t kUndoDater = 8;

constexpr int16_t kAlertList = 353;
constexpr int16_t kSumsDiffer = 18;    // 35318, several lines against several operations
constexpr int16_t kSumDiffersOne = 19; // 35319, one line against several operations
constexpr int16_t kAskLinesSum = 20;   // 35320, several lines against one operation
constexpr int16_t kAskLineAmount = 21; // 35321, one line against one operation
constexpr int16_t kAskPiece = 22;      // 35322
// Compared with sums already rounded to the group's decimals, so it absorbs what binary arithmetic
// leaves over and not a real difference of a cent.
constexpr double kSumTolerance = 0.0001;
constexpr const char* kStatementMark = "@";
constexpr size_t kPieceMost = 7;

// Copies a Pascal string cut to kPieceMost characters: a number "1234567890" becomes the piece
// "1234567". The destination needs eight bytes, the length byte included.
void SetPieceFrom(uint8_t* piece, const uint8_t* number)
{
    const size_t length = std::min<size_t>(number[0], kPieceMost);
    piece[0] = uint8_t(length);
    std::copy(number + 1, number + 1 + length, piece + 1);
}

bool SamePString(const uint8_t* a, const uint8_t* b)
{
    return PStringView(a) == PStringView(b);
}

} // namespace

// --- The base ---

VRLCompteTelAction::VRLCompteTelAction(int16_t undoList, int16_t undoIndex, int16_t redoList,
                                       int16_t redoIndex, VRLCompteTel* module)
    : VRLCompteAction(undoList, undoIndex, redoList, redoIndex, *module->GetCompte()), mModule(module)
{
    // Selected items are positions from 1. Those beyond the end of the list are dropped, and the
    // records themselves are copied, because positions shift as soon as the first line is taken.
    std::vector<int32_t> items;
    module->GetLinesSelection().GetSelectedItems(items);
    for (const int32_t item : items)
        if (item >= 1 && item <= int32_t(module->GetShownLines().GetCount()))
            mSelectedLines.AppendItem(module->GetShownLines().GetItem(uint32_t(item)));
    module->GetRowsSelection().GetSelectedItems(items);
    for (const int32_t item : items)
        if (item >= 1 && item <= int32_t(module->GetRows().GetCount()))
            mSelectedRows.AppendItem(module->GetRows().GetItem(uint32_t(item)));
}

VRLCompteTelAction::~VRLCompteTelAction() = default;

// Runs the derived action and, if it throws, puts back the lines, the card amount and the logged
// operations before passing the exception on. A DoAction that returns false gets no such rollback,
// so it must return false before changing anything.
bool VRLCompteTelAction::DoCommand()
{
    try {
        return DoAction();
    } catch (...) {
        // What the command had done goes back before its failure is shown: nothing half done
        // stays without an action to undo it.
        try {
            RestoreLines();
            if (mCardTaken != 0.0)
                mModule->AddCardStatementTaken(-mCardTaken);
            // The base Undo is called only when operations were logged; a failure before the first
            // change has nothing there to reverse.
            if (GetLogCount() > 0)
                VRLCompteAction::Undo();
        } catch (...) {
        }
        // Rethrows the failure of DoAction. An exception raised during the rollback was swallowed
        // by the inner handler, so it never replaces the one that tells the real cause.
        throw;
    }
}

// Without an operation the line is taken as deleted and names none. The logged index is the line's
// index in the module's full list, as TakeLine answers it, not its shown position.
void VRLCompteTelAction::MarkLineProcessed(const InternetDataItem* line, const OperationRecord* operation)
{
    InternetDataItem taken = *line;
    taken.takenInto = operation != nullptr ? TakenOperationOf(*operation) : TelTakenOperation{};
    VRLCompteTelActionItem item;
    item.index = int16_t(mModule->TakeLine(taken));
    mLineLog.AppendItem(item);
}

// The module subtracts the amount from what is left to tick, while mCardTaken keeps the running
// total. Operations of 30 and 20 leave 50 here, and a single call with -50 reverses both.
void VRLCompteTelAction::AddCardTaken(double amount)
{
    mModule->AddCardStatementTaken(amount);
    mCardTaken += amount;
}

// Brings back the logged lines, last taken first. Each log index changes meaning on the way: an
// index in the full list going in, a shown position coming out, which is what Redo expects.
void VRLCompteTelAction::RestoreLines()
{
    const uint32_t count = mLineLog.GetCount();
    if (count == 0)
        return;
    CPStackArrayLoad load(mModule->GetShownLines());
    VRLTelListSelection& lines = mModule->GetLinesSelection();
    lines.DeselectAll();
    // The backward order makes the stored positions fit Redo's forward one. With A shown at 2 and
    // B at 5, both taken, B comes back first at 4, then A at 2; Redo takes 2, which moves B to 4,
    // then takes 4. Restoring A first would store 5 for B and Redo would hide the wrong line.
    for (uint32_t i = count; i >= 1; --i) {
        VRLCompteTelActionItem item = mLineLog.GetItem(i);
        if (item.kind != VRLCompteTelActionItem::kLineTaken)
            continue;
        // An index of 0 means no line. It stays 0 through later undos and redos, so such an entry
        // is passed over from then on.
        item.index = item.index > 0 ? int16_t(mModule->RestoreLine(item.index)) : int16_t(0);
        if (item.index > 0)
            lines.SelectItem(item.index, true);
        mLineLog.SetItemAt(i, item);
    }
    lines.ScrollToSelection();
}

// The selections come last because the rows to select may reappear only once the operations are
// undone. They replace the provisional selection RestoreLines made.
bool VRLCompteTelAction::Undo()
{
    RestoreLines();
    if (mCardTaken != 0.0)
        mModule->AddCardStatementTaken(-mCardTaken);
    const bool done = VRLCompteAction::Undo();
    RestoreSelections();
    return done;
}

// Finds the lines by lineId and the rows by SameStdListRow instead of by position, since both
// lists may have been reordered. Entries no longer shown are left unselected.
void VRLCompteTelAction::RestoreSelections()
{
    VRLTelListSelection& lines = mModule->GetLinesSelection();
    lines.DeselectAll();
    for (uint32_t i = 1; i <= mSelectedLines.GetCount(); ++i) {
        InternetDataItem line = mSelectedLines.GetItem(i);
        int32_t position = 0;
        if (mModule->GetShownLines().FindItem(&line, 0, &SameInternetDataItem, &position))
            lines.SelectItem(position, true);
    }
    VRLTelListSelection& rows = mModule->GetRowsSelection();
    rows.DeselectAll();
    for (uint32_t i = 1; i <= mSelectedRows.GetCount(); ++i) {
        VRLStdListData row = mSelectedRows.GetItem(i);
        int32_t position = 0;
        if (mModule->GetRows().FindItem(&row, 0, &SameStdListRow, &position))
            rows.SelectItem(position, true);
    }
}

// Takes the lines again in their first order, from the shown positions RestoreLines stored, and
// turns those back into full-list indexes for the next undo.
bool VRLCompteTelAction::Redo()
{
    const uint32_t count = mLineLog.GetCount();
    for (uint32_t i = 1; i <= count; ++i) {
        VRLCompteTelActionItem item = mLineLog.GetItem(i);
        if (item.kind != VRLCompteTelActionItem::kLineTaken)
            continue;
        // A position beyond the present list, or 0, is logged as 0 so that the next undo does not
        // restore a line this redo did not take.
        const bool shown = item.index > 0 && item.index <= int32_t(mModule->GetShownLines().GetCount());
        item.index = shown ? int16_t(mModule->TakeShownLine(item.index)) : int16_t(0);
        mLineLog.SetItemAt(i, item);
    }
    if (mCardTaken != 0.0)
        mModule->AddCardStatementTaken(mCardTaken);
    const bool done = VRLCompteAction::Redo();
    // The lines hidden again took their selection along: the next pair is offered as after the
    // command itself, never an operation left selected beside no line or another one.
    if (count > 0)
        mModule->SelectFirstMatchedLine();
    return done;
}

// --- Adding and deleting lines ---

VRLTelAddDataAction::VRLTelAddDataAction(VRLCompteTel* module)
    : VRLCompteTelAction(kTelUndoTextList, kUndoAdd, kTelUndoTextList, kRedoAdd, module)
{
}

VRLTelAddDataAction::~VRLTelAddDataAction() = default;

// The dialog is created for the first line and kept by the caller for the following ones. False
// means it was not accepted; the three other answers it fills in are not used here.
bool VRLTelAddDataAction::RunDialog(std::unique_ptr<VRLCompteOperationDialog>& dialog,
                                    OperationRecord& record)
{
    if (!dialog)
        dialog = std::make_unique<VRLCompteOperationDialog>(
            GetCompte(), CurrentGroupe != nullptr ? CurrentGroupe->GetWindowPosition1() : nullptr);
    bool more = false;
    bool splitLines = false;
    int16_t predefined = 0;
    return dialog->Run(true, false, 0, record, more, splitLines, predefined, true);
}

// Proposes one operation per selected line, in order. Refusing the dialog stops the loop but keeps
// the operations already added, so refusing the third of five lines still answers true, with two
// additions to undo.
bool VRLTelAddDataAction::DoAction()
{
    const uint32_t count = mSelectedLines.GetCount();
    if (count == 0)
        return false;
    VRLTelPrefs prefs;
    mModule->GetTelPrefs(prefs);
    VRLCompte& compte = GetCompte();
    std::unique_ptr<VRLCompteOperationDialog> dialog;
    bool added = false;
    for (uint32_t i = 1; i <= count; ++i) {
        const InternetDataItem line = mSelectedLines.GetItem(i);
        OperationRecord record;
        InitOperationForCompte(record, compte, false);
        mModule->LineToOperation(line, record);
        if (!RunDialog(dialog, record))
            break;
        // Whether the line leaves the list: always in card statement mode; in card consultation
        // only if the preference asks for it; outside the card modes also when the operation was
        // entered as ticked.
        bool dispose = prefs.clearAfterDating != 0;
        if (mModule->IsCardStatementMode())
            dispose = true;
        else if (!mModule->IsCardMode())
            dispose = dispose || record.state == kStatePointe;
        // The operation a bank line is taken into says which line it was.
        if (dispose)
            record.bankLine = TelLineMark(line);
        // The bank mark is set before this call so that it is stored with the operation. The
        // record is then read back at the position received, and the card amount and the line's
        // link both use the stored version.
        int32_t position = 0;
        AddOperation(&record, position);
        added = true;
        compte.GetOperationAt(position, record);
        if (mModule->IsCardStatementMode())
            AddCardTaken(record.amount);
        if (dispose)
            MarkLineProcessed(&line, &record);
    }
    // The operation proposed before the dialog belonged to another line, or to none: the next
    // Return must meet a pair, as after ticking.
    if (mLineLog.GetCount() > 0)
        mModule->SelectFirstMatchedLine();
    else if (added)
        mModule->ProposeOperationForLine();
    return added;
}

VRLTelDeleteDataAction::VRLTelDeleteDataAction(VRLCompteTel* module)
    : VRLCompteTelAction(kTelUndoTextList, kUndoDelete, kTelUndoTextList, kRedoDelete, module)
{
}

// No operation is passed, so the lines taken name none. The loop runs over the copied selection
// and is not disturbed by the shown list getting shorter.
bool VRLTelDeleteDataAction::DoAction()
{
    CPStackArrayLoad load(mModule->GetShownLines());
    bool done = false;
    for (uint32_t i = 1; i <= mSelectedLines.GetCount(); ++i) {
        const InternetDataItem line = mSelectedLines.GetItem(i);
        MarkLineProcessed(&line);
        done = true;
    }
    mModule->SelectFirstMatchedLine();
    return done;
}

// --- Ticking and dating ---

VRLTelValidateAction::VRLTelValidateAction(int16_t undoList, int16_t undoIndex, int16_t redoList,
                                           int16_t redoIndex, VRLCompteTel* module, bool tick)
    : VRLCompteTelAction(undoList, undoIndex, redoList, redoIndex, module), mTick(tick)
{
}

VRLTelPointerAction::VRLTelPointerAction(VRLCompteTel* module)
    : VRLTelValidateAction(kTelUndoTextList, kUndoPointer, kTelUndoTextList, kRedoPointer, module, true)
{
}

VRLTelDaterAction::VRLTelDaterAction(VRLCompteTel* module)
    : VRLTelValidateAction(kTelUndoTextList, kUndoDater, kTelUndoTextList, kRedoDater, module, false)
{
}

// Settles the selected lines against the selected operations, for ticking and for dating. All sums
// are checked and all questions asked before the first change, so a refusal leaves the account and
// the list as they were.
bool VRLTelValidateAction::DoAction()
{
    const uint32_t lineCount = mSelectedLines.GetCount();
    const uint32_t rowCount = mSelectedRows.GetCount();
    if (lineCount == 0 || rowCount == 0)
        return false;
    VRLTelPrefs prefs;
    mModule->GetTelPrefs(prefs);
    const int16_t decimals = GroupAmountDecimals();
    VRLCompte& compte = GetCompte();

    double linesSum = 0.0;
    for (uint32_t i = 1; i <= lineCount; ++i)
        linesSum += mSelectedLines.GetItem(i).amount;
    double operationsSum = 0.0;
    for (uint32_t i = 1; i <= rowCount; ++i) {
        OperationRecord record;
        compte.GetOperationAt(mSelectedRows.GetItem(i).operationNumber, record);
        operationsSum += record.amount;
    }
    // Both sums are rounded before being compared: 0.1 + 0.2 is not exactly 0.3 in binary, and
    // long selections add up such residues.
    linesSum = RoundDecimal(linesSum, decimals);
    operationsSum = RoundDecimal(operationsSum, decimals);

    // The first selected line gives the date for every operation and, when accepted, the piece
    // number.
    const InternetDataItem reference = mSelectedLines.GetItem(1);
    const bool statementMode = mModule->IsCardStatementMode();
    bool changeAmount = false;
    bool changePiece = false;
    const double difference = linesSum - operationsSum;
    // A difference can be settled only when there is a single operation to correct. Lines of 40
    // and 60 against one operation of 95 raise the question, and OK brings it to 100; against
    // several operations the command stops, since nothing tells which one should change.
    if (difference <= -kSumTolerance || difference >= kSumTolerance) {
        if (lineCount >= 2 && rowCount >= 2) {
            ShowAlertById(kAlertList, kSumsDiffer);
            return false;
        }
        if (rowCount >= 2) {
            ShowAlertById(kAlertList, kSumDiffersOne);
            return false;
        }
        // An OK/Cancel question: Return answers OK, Escape Annuler.
        if (!AskConfirmById(kAlertList, lineCount >= 2 ? kAskLinesSum : kAskLineAmount))
            return false;
        changeAmount = true;
        // Reached only when the amount is being changed, with one operation selected. In statement
        // mode the line's number is a card number, so it is not offered as a piece. Answering no
        // keeps the old piece and still changes the amount.
        if (lineCount == 1 && !statementMode) {
            OperationRecord record;
            compte.GetOperationAt(mSelectedRows.GetItem(1).operationNumber, record);
            if (!SamePString(record.noPiece, reference.number))
                changePiece = AskYesNoById(kAlertList, kAskPiece);
        }
    }

    // The operations as the ticking leaves them: each line taken names one of them.
    std::vector<OperationRecord> ticked;
    for (uint32_t i = 1; i <= rowCount; ++i) {
        const int32_t position = mSelectedRows.GetItem(i).operationNumber;
        OperationRecord record;
        compte.GetOperationAt(position, record);
        // Dating stops at this date and leaves the state alone. Ticking also sets the state, and
        // against a card statement the statement's date replaces the line's.
        record.pointedDate = reference.date;
        if (mTick) {
            record.state = kStatePointe;
            if (statementMode)
                record.pointedDate = StoredDate(mModule->GetCardStatementDate());
        }
        // Set only with a single operation, so the whole sum goes to it. This must come before
        // AddCardTaken, which counts the amount as changed.
        if (changeAmount)
            record.amount = linesSum;
        // A card statement counts what was ticked against it at the amount the operation keeps.
        if (mTick && statementMode)
            AddCardTaken(record.amount);
        if (changePiece)
            SetPieceFrom(record.noPiece, reference.number);
        SetPString(record.releve, kStatementMark);
        ticked.push_back(record);
    }
    // Each line taken names one of them: the operation of the line's own amount among several,
    // else the first; that operation says which line it was (the first line it takes).
    const bool taking = mTick || prefs.clearAfterDating != 0;
    std::vector<size_t> takenInto;
    // With operations of 20 and 30, a line of 30 gets index 1 and a line of 20 index 0; a line of
    // 25, matching neither, falls back to 0. The indexes are kept in line order for the loop that
    // takes the lines below.
    for (uint32_t i = 1; taking && i <= lineCount; ++i) {
        const InternetDataItem line = mSelectedLines.GetItem(i);
        const auto same = std::find_if(ticked.begin(), ticked.end(), [&](const OperationRecord& operation) {
            return SameTelAmount(operation.amount, line.amount);
        });
        const size_t index = same != ticked.end() ? size_t(same - ticked.begin()) : 0;
        takenInto.push_back(index);
        // An operation that already carries a mark keeps it. Marks are written here, before
        // ModifyOperation, so that they are stored in the same change as the date and state.
        if (ticked[index].bankLine == 0)
            ticked[index].bankLine = TelLineMark(line);
    }
    for (uint32_t i = 1; i <= rowCount; ++i) {
        // A transfer's new amount goes to its counterpart (the store's rule); the ticking alone
        // is this account's own.
        ModifyOperation(mSelectedRows.GetItem(i).operationNumber, &ticked[i - 1]);
    }

    CPStackArrayLoad load(mModule->GetShownLines());
    if (taking) {
        for (uint32_t i = 1; i <= lineCount; ++i) {
            const InternetDataItem line = mSelectedLines.GetItem(i);
            MarkLineProcessed(&line, &ticked[takenInto[i - 1]]);
        }
        mModule->SelectFirstMatchedLine();
    }
    // True even when no line was taken: the operations were modified and that must remain
    // undoable.
    return true;
}

// --- Notes and attached files ---

bool VRLTelRowsAction::DoAction()
{
    // Rows may belong to another account than the action's; a row without one uses the action's.
    // Rows that are neither operations nor sub-operations are skipped.
    for (uint32_t i = 1; i <= mSelectedRows.GetCount(); ++i) {
        const VRLStdListData row = mSelectedRows.GetItem(i);
        VRLCompte& compte = row.compte != nullptr ? *row.compte : GetCompte();
        if (row.kind == kStdRowOperation)
            OperationRow(compte, row.operationNumber);
        else if (row.kind == kStdRowSousOperation)
            SousOperationRow(compte, row.operationNumber, row.sousOperationNumber);
    }
    // Nothing in the account or the line list was changed by this loop, so there is nothing to
    // offer for undo.
    return false;
}

void VRLTelShowNoteAction::OperationRow(VRLCompte& compte, int32_t operation)
{
    compte.OpenOperationSmallNote(operation);
}

void VRLTelShowNoteAction::SousOperationRow(VRLCompte& compte, int32_t operation, int32_t line)
{
    compte.OpenSousOperationSmallNote(operation, line);
}

// Resolves the operation's file link and hands the file to UseFile, where the derived classes
// differ: one shows its folder, the other opens it. A link that does not resolve is passed over
// without a message from here.
void VRLTelEnclosureAction::OperationRow(VRLCompte& compte, int32_t operation)
{
    CPFileSpec file;
    if (compte.ResolveOperationFileLink(operation, file))
        UseFile(file);
}

void VRLTelEnclosureAction::SousOperationRow(VRLCompte& compte, int32_t operation, int32_t line)
{
    CPFileSpec file;
    if (compte.ResolveSousOperationFileLink(operation, line, file))
        UseFile(file);
}

void VRLTelShowEnclosureAction::UseFile(const CPFileSpec& file)
{
    ShowFolderInExplorer(file);
}

void VRLTelOpenEnclosureAction::UseFile(const CPFileSpec& file)
{
    OpenEnclosureFile(file);
}
