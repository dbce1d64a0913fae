/*
 * Carries out the register's actions on several operations: transferring them to another account,
 * depositing them and grouping them. Each DoCommand reads the captured rows, adds up what its
 * dialog needs, asks its questions and then works inside a CompteChangeScope. Deposits and
 * groupings share MoveIntoGroup, which rebuilds the operations as split lines of a new one before
 * deleting them. A deposit can also fill a document, for which ResolveRemiseDocumentVariable
 * supplies the values while a counter in its context walks through the operations. Records are
 * addressed by position and read again before each change, so a later step sees what an earlier
 * one wrote.
 */
#include "modules/register/VRLListGroupActions.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPDocVariableObject.h"
#include "foundation/CPFileSpec.h"
#include "foundation/DateFunctions.h"
#include "foundation/FileFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/SystemUtilities.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/PeriodArithmetic.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "modules/register/VRLCompteList.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// A remainder smaller than this counts as zero, so the rounding noise of adding doubles does not
// create an empty split line.
constexpr double kAmountTolerance = 0.0001;
constexpr size_t kLabelMax = 99;
constexpr int16_t kQuestionList = 353;
constexpr int16_t kAlertPointedRemise = 40; // 35340
constexpr int16_t kQuestionExpenses = 41;   // 35341
constexpr int16_t kTextRemiseLabel = 42;    // 35342 "Remise du ^1"
constexpr int16_t kAlertPointedGroup = 51;  // 35351
constexpr int16_t kTextGroupLabel = 52;     // 35352
constexpr int16_t kWordsList = 436;
constexpr int16_t kTextPieceOpen = 10;       // 43610 "["
constexpr int16_t kTextPieceClose = 11;      // 43611 "] "
constexpr int16_t kTextRemiseSeparator = 12; // 43612 "/"
constexpr int16_t kTextGroupSeparator = 13;  // 43613 "/"
constexpr int16_t kVariablesList = 400;

bool ThousandsSeparator()
{
    // With no group open, amounts are written without a separator.
    return CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
}

// `label` + `tail`, cut to the 99 characters of a label.
void SetLabel(uint8_t* label, const uint8_t* head, const Str255& tail)
{
    // The text is put together in a local buffer and written to the label last, so the label may
    // also be one of the inputs.
    uint8_t joined[256] = {};
    CopyPString(joined, head);
    const size_t length = joined[0];
    // First the tail is limited to what a Pascal string can hold, then the whole to a label: a
    // head of 90 and a tail of 20 join to 110 and are cut to 99.
    const size_t count = std::min<size_t>(255 - length, tail.GetLength());
    std::memcpy(joined + 1 + length, tail.GetPtr() + 1, count);
    joined[0] = uint8_t(std::min<size_t>(length + count, kLabelMax));
    // Copies the length byte and the text, so the destination needs room for up to 100 bytes.
    std::memcpy(label, joined, size_t(joined[0]) + 1);
}

// The mean month of the operations: the whole-number mean of year × 12 + month.
uint16_t MeanMonth(int64_t monthSum, int64_t count)
{
    // The count must not be zero; both callers return earlier when no operation is selected.
    const int64_t mean = monthSum / count;
    // Brings the mean back to a month from 1 to 12. December of year 0 is 12 and February of year
    // 1 is 14; their mean, 13, gives January. Adding 12 before the second remainder keeps a
    // negative mean in range: -1 gives 11.
    return uint16_t(((mean - 1) % 12 + 12) % 12 + 1);
}

// Counts months across years, so that December and the following January are neighbours in the
// mean. A month outside 1 to 12 is taken as 1.
int64_t MonthIndex(const OperationRecord& record)
{
    const int month = record.month >= 1 && record.month <= 12 ? record.month : 1;
    return int64_t(MonthOffset(month, record.date.Stored())) * 12 + month;
}

// The operations of the captured rows, in order; the other rows leave the captured rows.
std::vector<int32_t> KeepOperationRows(std::vector<ListDataItem>& rows)
{
    std::vector<ListDataItem> kept;
    std::vector<int32_t> positions;
    for (const ListDataItem& row : rows)
        if (row.kind == kRowOperation) {
            kept.push_back(row);
            positions.push_back(row.number);
        }
    // The captured rows themselves are replaced, so Undo no longer tries to select split lines
    // that were part of the selection.
    rows = kept;
    return positions;
}

// A split line of a grouping takes the classification of what it holds.
template <typename Source> void CopyClassification(SousOperationRecord& line, const Source& source)
{
    // The source is an operation or a split line; both records carry these six fields under the
    // same names.
    line.tvaId = source.tvaId;
    line.categoryId = source.categoryId;
    line.month = source.month;
    line.tiersId = source.tiersId;
    line.affaireId = source.affaireId;
    line.affectationId = source.affectationId;
}

// Adds to the operation at `group` the split lines that hold each of the operations: the part
// of its amount its split lines leave (when `withVat`, also the VAT part they leave), then a copy
// of each split line labelled "operation/line"; then deletes each operation with its lines.
void MoveIntoGroup(VRLCompteAction& action, int32_t group, const std::vector<int32_t>& operations,
                   const Str255& separator, bool withVat)
{
    VRLCompte& compte = action.GetCompte();
    const int16_t decimals = GroupAmountDecimals();
    for (const int32_t position : operations) {
        OperationRecord operation;
        compte.GetOperationAt(position, operation);
        // Split lines are looked up by the operation's number, while the operation itself is read
        // by its position; the two are not interchangeable.
        const int32_t number = operation.header.number;
        OperationRecord parent;
        // The grouping operation is read again before each new line, so that InitSousOperationOf
        // starts from its present state rather than from the one before the previous addition.
        compte.GetOperationAt(group, parent);
        // What the split lines do not cover. An operation of 100 with one split line of 60 gives a
        // line of 40 here and a copy of the 60 below, so the whole 100 reaches the group.
        const double rest = operation.amount - operation.splitSum;
        const double vatRest = operation.tvaAmount - operation.splitTvaSum;
        // With withVat, an operation whose lines cover its amount but not its VAT still gets a
        // line, of amount 0, to carry the VAT that is left.
        if (std::fabs(rest) >= kAmountTolerance || (withVat && std::fabs(vatRest) >= kAmountTolerance)) {
            SousOperationRecord line;
            InitSousOperationOf(line, parent);
            // Each line says which operation it was grouped from: what took that operation (a
            // statement line) still finds its money.
            line.groupedFrom = int16_t(number);
            SetLabel(line.label, operation.label, Str255());
            line.amount = RoundDecimal(rest, decimals);
            line.tvaAmount = RoundDecimal(vatRest, decimals);
            CopyClassification(line, operation);
            int32_t added = 0;
            action.AddSousOperation(group, &line, added, true);
        }
        // The lines are gathered before any is copied, so the walk through the account's split
        // lines is over when AddSousOperation begins to add to them.
        std::vector<SousOperationRecord> lines;
        SousOperationRecord each;
        int32_t linePosition = 0;
        for (bool more = compte.GetFirstSousOperation(number, each, linePosition); more;
             more = compte.GetNextSousOperation(number, each, linePosition))
            lines.push_back(each);
        for (const SousOperationRecord& source : lines) {
            compte.GetOperationAt(group, parent);
            SousOperationRecord line;
            InitSousOperationOf(line, parent);
            // A line grouped before keeps the operation it came from first.
            const int16_t from = source.groupedFrom; // packed: by value
            // When operation 12 already holds a line grouped from 7, that line keeps 7; a line
            // with no origin takes 12.
            line.groupedFrom = from != 0 ? from : int16_t(number);
            Str255 tail;
            tail.InitConcat(separator, Str255(source.label));
            SetLabel(line.label, operation.label, tail);
            line.amount = source.amount;
            line.tvaAmount = source.tvaAmount;
            CopyClassification(line, source);
            int32_t added = 0;
            action.AddSousOperation(group, &line, added, true);
        }
    }
    // Deletion waits until every operation has been copied, since the loop above still reads their
    // records and split lines.
    for (const int32_t position : operations)
        action.DeleteOperationWithLines(position);
}

bool SameName(const Str255& name, int16_t index)
{
    const Str255 variable = Str255::FromStringTable(kVariablesList, index);
    // Equal lengths and a match at position 1 together mean the whole name matches, not just its
    // beginning. An empty name matches nothing.
    return name.GetLength() == variable.GetLength() && name.GetLength() > 0 &&
           FindPString(name.GetPtr(), variable.GetPtr(), false) == 1;
}

// Upper-cases each of the four characters of a file type in its own byte, so 'text' becomes 'TEXT'
// with the order kept.
FourCharCode UpperType(FourCharCode type)
{
    FourCharCode upper = 0;
    for (int shift = 0; shift < 32; shift += 8)
        upper |= FourCharCode(std::toupper(int((type >> shift) & 0xFF))) << shift;
    return upper;
}

} // namespace

// Adds one to the digits at the end of a Pascal string, in place and without changing its length.
// "A199" becomes "A200" through two carries, "999" becomes "000", and "12A" stays as it is because
// its last character is not a digit. An empty number stays empty.
void ProposeNextRemiseNumber(uint8_t* number)
{
    for (int i = number[0]; i >= 1; --i) {
        if (number[i] < '0' || number[i] > '9')
            return;
        if (number[i] < '9') {
            ++number[i];
            return;
        }
        number[i] = '0';
    }
}

// Gives the text of one variable of the deposit document. It depends on the order of the calls:
// variable 3 moves to the next operation, and variables 4 to 6 describe the operation reached. A
// template must therefore place 3 before the others on each row. A known name returns true even
// when its value is empty.
bool ResolveRemiseDocumentVariable(const Str255& name, Str255& value, void* context)
{
    auto& remise = *static_cast<RemiseDocumentContext*>(context);
    const int16_t rows = int16_t(remise.operations.size());
    uint8_t text[256] = {};
    auto amount = [&](double number) {
        NumberToPString(number, text, uint16_t(GroupAmountDecimals()), ThousandsSeparator());
        value = Str255(text);
    };
    value = Str255();
    if (SameName(name, 1)) {
        if (remise.date != 0)
            value = Str255(DateToPString(remise.date, text));
        return true;
    }
    if (SameName(name, 2)) {
        value = Str255(remise.settings.number);
        return true;
    }
    if (SameName(name, 3)) {
        ++remise.counter;
        // Rows beyond the last operation stay blank: with two operations, the third use of
        // variable 3 gives an empty text, and so do 4 to 6 after it.
        if (remise.counter >= 1 && remise.counter <= rows)
            value = Str255::FromBytes(std::to_string(remise.counter));
        return true;
    }
    for (int16_t index : {int16_t(4), int16_t(5), int16_t(6)}) {
        if (!SameName(name, index))
            continue;
        // Before the first use of variable 3 the counter points at no operation, and these
        // variables are empty.
        if (remise.counter >= 1 && remise.counter <= rows) {
            OperationRecord record;
            remise.account->GetOperationAt(remise.operations[size_t(remise.counter - 1)], record);
            if (index == 4)
                value = Str255(record.noPiece);
            else if (index == 5)
                value = Str255(record.label);
            else
                amount(record.amount);
        }
        return true;
    }
    if (SameName(name, 7)) {
        value = Str255::FromBytes(std::to_string(rows));
        return true;
    }
    if (SameName(name, 8)) {
        amount(remise.total);
        return true;
    }
    // Any other name is one of the account's letter variables (its bank, its holder...).
    return remise.account != nullptr && VRLCompte::ResolveLetterVariable(name, value, remise.account);
}

VRLListVirementAction::VRLListVirementAction(VRLCompteList& list) : VRLCompteListAction(list, 408, 5, 408, 4)
{
}

// Sends the selected operations to another account, as plain copies or as linked transfers. The
// dialog and the choice of the destination both come before the change scope, so cancelling either
// leaves the account untouched.
bool VRLListVirementAction::DoCommand()
{
    VRLVirementOptions options;
    // Holding Shift when the command starts presets the choice of equal amounts.
    options.sameAmounts = (GetModifierKeys() & kModifierShift) != 0 ? 1 : 0;
    options.keepLink = 1;
    if (!GetEditDialogServices().RunVirementDialog(options))
        return false;
    VRLCompte& compte = GetCompte();
    WindowPosition centred{-1, -1};
    // With a group open, the chooser works on the group's own window position; otherwise on a
    // local one that is gone when the command ends.
    WindowPosition& position = CurrentGroupe != nullptr ? *CurrentGroupe->GetWindowPosition1() : centred;
    int16_t destination = 0;
    if (!compte.ChooseTarget(destination, position, true) || destination == 0)
        return false;
    const bool same = options.sameAmounts != 0;
    // Equal amounts rule out the link: an operation becomes a transfer only when that option is
    // off and the link is wanted.
    const bool link = !same && options.keepLink != 0;
    CompteChangeScope scope(compte);
    bool copied = false;
    for (const ListDataItem& row : mRows) {
        if (row.kind != kRowOperation)
            continue;
        OperationRecord record;
        compte.GetOperationAt(row.number, record);
        record.targetId = destination;
        if (!link) {
            // A copy into the destination: the operation stays as it is.
            record.transferLink = 0;
            // The call stands before "|| copied" on purpose: the other way round, the first
            // successful copy would stop the following operations from being copied.
            copied = compte.PropagateVirement(record, !same, false, false, true) || copied;
            continue;
        }
        // The operation becomes a transfer: a counterpart it had elsewhere goes, one it has in
        // that destination is brought up to date (the store's rule; the dialog was the question).
        PairHold hold(*this, false);
        ModifyOperation(row.number, &record);
    }
    if (copied)
        TellCopiesUnlinked(compte, destination);
    // The result follows the log, so a selection without any operation row returns false.
    return GetLogCount() > 0;
}

VRLListRemiserAction::VRLListRemiserAction(VRLCompteList& list) : VRLCompteListAction(list, 408, 7, 408, 6) {}

// Deposits the selected operations: they are turned engagé, then, as the settings ask, printed,
// relabelled with their piece numbers, and grouped into one deposit or given its number. All the
// questions come before the first change, so each early return leaves the account as it was.
bool VRLListRemiserAction::DoCommand()
{
    VRLCompte& compte = GetCompte();
    // Positions are taken once and used by all the steps below; the operations are deleted only at
    // the very end, by the grouping.
    const std::vector<int32_t> operations = KeepOperationRows(mRows);
    if (operations.empty())
        return false;
    bool pointed = false;
    bool expense = false;
    double total = 0.0;
    double vatTotal = 0.0;
    int64_t monthSum = 0;
    for (const int32_t position : operations) {
        OperationRecord record;
        compte.GetOperationAt(position, record);
        pointed = pointed || record.state == kStatePointe;
        expense = expense || record.amount < 0.0;
        total += record.amount;
        vatTotal += record.tvaAmount;
        monthSum += MonthIndex(record);
    }
    // One operation already pointé is enough to refuse the whole deposit.
    if (pointed) {
        ShowAlertById(kQuestionList, kAlertPointedRemise);
        return false;
    }
    if (expense && !AskYesNoById(kQuestionList, kQuestionExpenses))
        return false;

    const int32_t now = GetCurrentDateTime();
    VRLRemiseValues values;
    values.count = uint32_t(operations.size());
    values.total = total;
    compte.GetRemiseSettings(values.settings);
    // The dialog proposes the number after the stored one: "041" is offered as "042", and the user
    // can still change it.
    ProposeNextRemiseNumber(values.settings.number);
    OperationRecord deposit;
    // The deposit is prepared before the dialog because its initial date and payment mode are the
    // ones proposed there.
    InitOperationForCompte(deposit, compte, false);
    uint8_t today[256] = {};
    Str255 label = Str255::FromStringTable(kQuestionList, kTextRemiseLabel);
    ReplacePlaceholder(label.GetPtr(), 1, DateToShortText(now, today));
    SetLabel(values.label, label.GetPtr(), Str255());
    values.date = deposit.date.Stored();
    values.mode = deposit.modeId;
    if (!GetEditDialogServices().RunRemiseDialog(compte, values))
        return false;
    RemiseSettings settings = values.settings;
    // Capped here, before any use, so that the document, the piece numbers and the stored settings
    // all hold the same number of at most 7 characters.
    settings.number[0] = std::min<uint8_t>(settings.number[0], 7);
    // Grouped into the deposit, a counterpart would leave its transfer holding a link nothing holds.
    if (settings.group != 0 && RefusedForCounterparts(operations))
        return false;

    CompteChangeScope scope(compte);
    // A transfer turned engagé, relabelled and grouped meets its counterpart once, at the end.
    PairHold hold(*this);
    CPFileSpec documentTemplate;
    CPFileSpec output;
    // Both files are chosen before the operations are touched, so cancelling either choice
    // abandons the deposit with nothing to undo.
    if (settings.print != 0) {
        if (!mList.ChooseRemiseFile(documentTemplate))
            return false;
        bool exists = false;
        const Str255 prompt(values.label);
        if (!AskSaveFileSpec(prompt, prompt, nullptr, UpperType(documentTemplate.type), output, exists))
            return false;
    }
    for (const int32_t position : operations) {
        OperationRecord record;
        compte.GetOperationAt(position, record);
        // Only operations still in kStatePrevu are rewritten; those already engagé keep their
        // record.
        if (record.state != kStatePrevu)
            continue;
        record.state = kStateEngage;
        // A date already set is kept; only a missing one becomes today's.
        if (record.pointedDate == 0)
            record.pointedDate = StoredDate(now);
        ModifyOperation(position, &record);
    }
    // The document is filled at this point because the resolver reads the operations by position:
    // later their labels receive the piece numbers, and the grouping deletes them.
    if (settings.print != 0) {
        RemiseDocumentContext context;
        context.account = &compte;
        context.settings = settings;
        context.date = values.date;
        context.total = total;
        context.operations = operations;
        // From here on, print says whether the document was really produced, and a failed one is
        // not opened at the end.
        settings.print = CPDocVariableObject::ExpandVariables(documentTemplate, output,
                                                              &ResolveRemiseDocumentVariable, &context)
                             ? 1
                             : 0;
    }
    if (settings.copyPiece != 0) {
        const Str255 open = Str255::FromStringTable(kWordsList, kTextPieceOpen);
        const Str255 close = Str255::FromStringTable(kWordsList, kTextPieceClose);
        for (const int32_t position : operations) {
            OperationRecord record;
            compte.GetOperationAt(position, record);
            // Without a piece number the label is left alone, so no empty brackets appear.
            if (record.noPiece[0] == 0)
                continue;
            Str255 piece;
            piece.InitConcat(Str255(record.noPiece), close);
            Str255 tail;
            tail.InitConcat(piece, Str255(record.label));
            // Piece "123" and label "Loyer" give "[123] Loyer". SetLabel cuts the end of the old
            // label when the whole passes 99 characters.
            SetLabel(record.label, open.GetPtr(), tail);
            ModifyOperation(position, &record);
        }
    }
    if (settings.group != 0) {
        deposit.amount = total;
        deposit.tvaAmount = vatTotal;
        deposit.state = kStateEngage;
        // The deposit belongs to the mean month of its operations, computed from the sum taken in
        // the first pass.
        deposit.month = MeanMonth(monthSum, int64_t(operations.size()));
        if (settings.copyNumber != 0)
            std::memcpy(deposit.noPiece, settings.number, sizeof deposit.noPiece);
        deposit.pointedDate = StoredDate(now);
        std::memcpy(deposit.label, values.label, sizeof deposit.label);
        deposit.label[0] = std::min<uint8_t>(deposit.label[0], uint8_t(kLabelMax));
        deposit.date = StoredDate(values.date);
        deposit.modeId = values.mode;
        int32_t group = 0;
        // The deposit must exist before its split lines: AddOperation gives the position that
        // MoveIntoGroup adds them to.
        AddOperation(&deposit, group);
        // The last argument leaves out lines that would carry only VAT; a line made for an amount
        // still takes the VAT that is left.
        MoveIntoGroup(*this, group, operations, Str255::FromStringTable(kWordsList, kTextRemiseSeparator),
                      false);
    } else if (settings.copyNumber != 0) {
        // Without a grouping there is no deposit operation to carry the number, so each selected
        // operation takes it as its piece number.
        for (const int32_t position : operations) {
            OperationRecord record;
            compte.GetOperationAt(position, record);
            std::memcpy(record.noPiece, settings.number, sizeof record.noPiece);
            ModifyOperation(position, &record);
        }
    }
    const bool changed = GetLogCount() > 0;
    // The settings, with the number just used, are stored only when the deposit changed something,
    // so an unused number is proposed again next time.
    if (changed)
        ChangeRemiseSettings(&settings);
    if (settings.print != 0)
        OpenWithShell(output);
    return changed;
}

VRLListGrouperAction::VRLListGrouperAction(VRLCompteList& list) : VRLCompteListAction(list, 408, 29, 408, 28)
{
}

// Replaces the selected operations by a single one that holds them as split lines. Unlike a
// deposit, it accepts operations already pointé, provided that all of them are.
bool VRLListGrouperAction::DoCommand()
{
    VRLCompte& compte = GetCompte();
    OperationRecord grouped;
    InitOperation(grouped);
    int16_t mode = 0;
    bool first = true;
    for (const ListDataItem& row : mRows) {
        if (row.kind != kRowOperation)
            continue;
        OperationRecord record;
        compte.GetOperationAt(row.number, record);
        if (first) {
            // The payment mode proposed in the dialog is the one all the operations share; the
            // first that differs sets it to 0 and ends the search.
            mode = record.modeId;
            first = false;
        } else if (record.modeId != mode) {
            mode = 0;
            break;
        }
    }
    const std::vector<int32_t> operations = KeepOperationRows(mRows);
    if (operations.empty())
        return false;
    int pointed = 0;
    double total = 0.0;
    double vatTotal = 0.0;
    int64_t monthSum = 0;
    for (const int32_t position : operations) {
        OperationRecord record;
        compte.GetOperationAt(position, record);
        pointed += record.state == kStatePointe ? 1 : 0;
        total += record.amount;
        vatTotal += record.tvaAmount;
        monthSum += MonthIndex(record);
    }
    // The new operation has a single state, so a mixture is refused: 3 pointé out of 3 pass, 2 out
    // of 3 do not.
    if (pointed != 0 && size_t(pointed) != operations.size()) {
        ShowAlertById(kQuestionList, kAlertPointedGroup);
        return false;
    }
    // Asked before the dialog, since the grouping deletes the operations in every case; a deposit
    // asks this only when it groups.
    if (RefusedForCounterparts(operations))
        return false;
    VRLGroupingValues values;
    values.count = uint32_t(operations.size());
    values.total = total;
    SetLabel(values.label, Str255::FromStringTable(kQuestionList, kTextGroupLabel).GetPtr(), Str255());
    values.date = grouped.date.Stored();
    values.mode = mode;
    if (!GetEditDialogServices().RunGroupingDialog(compte, values))
        return false;
    CompteChangeScope scope(compte);
    SetLabel(grouped.label, values.label, Str255());
    grouped.date = StoredDate(values.date);
    grouped.modeId = values.mode;
    const int16_t decimals = GroupAmountDecimals();
    // Rounding the sums removes the noise of adding doubles: 0.1 + 0.2 is stored as 0.3 and not as
    // 0.30000000000000004.
    grouped.amount = RoundDecimal(total, decimals);
    grouped.tvaAmount = RoundDecimal(vatTotal, decimals);
    // After the check above, a count other than zero means that every operation was pointé, so the
    // grouped one is too.
    grouped.state = pointed != 0 ? kStatePointe : kStateEngage;
    grouped.month = MeanMonth(monthSum, int64_t(operations.size()));
    int32_t group = 0;
    AddOperation(&grouped, group);
    // The grouped operation carries the whole VAT total, so VAT left over without any amount also
    // needs a line for the lines to add up to it.
    MoveIntoGroup(*this, group, operations, Str255::FromStringTable(kWordsList, kTextGroupSeparator), true);
    return true;
}
