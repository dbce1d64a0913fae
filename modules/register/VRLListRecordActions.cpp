/*
 * Makes new records from the register: a cancelled cheque as an operation, and predefined or
 * automatic operations copied from the first selected row. The two template actions ask for a
 * name, fill a template kept in the action, add it to one of the account's sets under a new id and
 * show it in the account's properties. The kept name, template and id are what Undo and Redo work
 * from, so DoCommand must have run first. The cheque action takes a number from a cheque book,
 * then adds its operation through AddOperation.
 */
#include "modules/register/VRLListRecordActions.h"

#include "foundation/CPDialogServices.h"
#include "foundation/NumberDateTexts.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/PeriodArithmetic.h"
#include "model/account/VRLAccountModuleServices.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/account/VRLModeWithChequierSet.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/register/VRLCompteList.h"
#include "ui/dialogs/CPResourceSetPane.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int16_t kQuestionList = 353;
constexpr int16_t kAskPredefinedName = 45;   // 35345
constexpr int16_t kAskPredefinedAmount = 46; // 35346
constexpr int16_t kAskPredefinedDate = 47;   // 35347
constexpr int16_t kAskAutoName = 48;         // 35348
constexpr int16_t kAskSplitName = 49;        // 35349
constexpr int16_t kAskSplitAmount = 50;      // 35350
constexpr int16_t kWordsList = 436;
constexpr int16_t kAlertNoChequier = 14; // 43614
constexpr int16_t kTextChooseMode = 15;  // 43615
constexpr int16_t kTextList374 = 374;
constexpr int16_t kTextChequeAnnule = 76; // 37476
constexpr int16_t kPagePredefinies = 11;
constexpr int16_t kPageSousPredefinies = 12;
constexpr int16_t kPageAutomatiques = 10;

// Gives back a reference, to the group's stored position or to the caller's own `centred`, so the
// caller's variable must outlive the dialog.
WindowPosition& DialogPosition(WindowPosition& centred)
{
    return CurrentGroupe != nullptr ? *CurrentGroupe->GetWindowPosition1() : centred;
}

// The label as the name offered, then the name the user typed; false on cancel or empty.
bool AskName(int16_t question, const uint8_t* label, Str255& name)
{
    // `name` serves both ways: it carries the label into the question and the typed text out.
    name = Str255(label);
    return AskTextById(kQuestionList, question, name) && name.GetLength() > 0;
}

// The account's properties on `page` with the new record selected.
void ShowRecordInProperties(VRLCompte& compte, int16_t page, int16_t id)
{
    if (!compte.CanShowProperties())
        return;
    // The page is set before the properties are shown, and the request then names the record to
    // select on it.
    compte.SetPropertiesPane(page);
    CPPrefsPaneRequest request;
    request.kind = CPPrefsPaneRequest::kModifyRecord;
    request.recordId = id;
    GetAccountModuleServices().ShowAccountProperties(compte, &request);
}

// The record added under a new id, kept in `id`.
void AddUnderNewId(CPResourceSet& set, Str255 name, const void* record, int32_t size, int16_t& id)
{
    // Each call takes a new id and overwrites `id`, so after a redo the next undo removes the
    // record just added and not the earlier one.
    id = set.NewUniqueId();
    set.AddRecord(id, name, record, size, nullptr);
}

bool RemoveIfPresent(CPResourceSet& set, int16_t id)
{
    // Id 0 means that nothing was added. A record already gone from the set, for instance deleted
    // since, is not an error: the answer is false.
    if (id == 0 || !set.Exists(id))
        return false;
    // The position is looked up at the moment of removal, as other records may have come or gone
    // since the addition.
    set.RemoveRecord(id, set.PositionOf(id));
    return true;
}

uint8_t TypeOf(double amount)
{
    // Zero counts with the positive amounts: 0.0 and 12.5 give 1, -12.5 gives 0.
    return amount >= 0.0 ? 1 : 0;
}

// The register's first selected row; false without one.
bool FirstSelectedItem(VRLCompteList& list, ListDataItem& item)
{
    int32_t row = 0;
    if (!list.GetFirstSelectedRow(row))
        return false;
    list.GetRow(row, item);
    return true;
}

// The label, side and amount text every template takes from its source.
template <typename Template, typename Source> void FillTemplateHead(Template& target, const Source& source)
{
    CopyPString(target.label, source.label);
    // The sign is kept only here, since the amount text drops it: -45.5 becomes type 0 with the
    // text of 45.5.
    target.type = TypeOf(source.amount);
    FormatTemplateAmount(source.amount, target.amountFormula);
}

} // namespace

// Writes the amount without its sign, in the current group's format; without a group it uses 2
// decimals and no thousands separator. The caller must keep the sign elsewhere.
void FormatTemplateAmount(double amount, uint8_t* text)
{
    const int16_t decimals = CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : 2;
    const bool separator = CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
    NumberToPString(std::fabs(amount), text, uint16_t(decimals), separator);
}

VRLListChequeAnnuleAction::VRLListChequeAnnuleAction(VRLCompteList& list)
    : VRLCompteAction(408, 33, 408, 32, *list.GetCompte())
{
}

// Every way out on a missing mode, a cancel or a missing number comes before the cheque number is
// used up, so a refused command changes neither the book nor the account.
bool VRLListChequeAnnuleAction::DoCommand()
{
    VRLCompte& compte = GetCompte();
    OperationRecord record;
    InitOperationForCompte(record, compte, false);
    VRLModeWithChequierSet modes(compte.GetModesSet());
    int16_t mode = 0;
    const int16_t count = modes.Count();
    if (count == 0) {
        ShowAlertById(kWordsList, kAlertNoChequier);
        return false;
    }
    WindowPosition centred{-1, -1};
    // A single mode is taken without a question. With several, a cancel or a choice of id 0 ends
    // the command.
    if (count == 1) {
        mode = modes.IdAt(1, true);
    } else if (!ChooseResourceSetRecord(Str255::FromStringTable(kWordsList, kTextChooseMode), modes, mode,
                                        false, DialogPosition(centred)) ||
               mode == 0) {
        return false;
    }
    int16_t chequier = 0;
    Str255 piece;
    if (!compte.NextChequeNumberForMode(mode, chequier, piece))
        return false;
    // The book moves on whatever becomes of the operation: undo leaves it advanced.
    compte.UseChequeNumber(chequier, piece);
    const Str255 label = Str255::FromStringTable(kTextList374, kTextChequeAnnule);
    // One byte more than the text is copied, for the length byte in front.
    std::memcpy(record.label, label.GetPtr(), std::min<size_t>(label.GetLength(), 99) + 1);
    // The copied length byte may exceed what was copied, so it is set again: a label of 120
    // characters brings 99 characters, and its length goes from 120 to 99.
    record.label[0] = uint8_t(std::min<size_t>(label.GetLength(), 99));
    record.fictive = 1;
    record.modeId = mode;
    // At most 7 characters of the number are kept, the first ones: "12345678" is stored as
    // "1234567".
    const size_t length = std::min<size_t>(piece.GetLength(), 7);
    std::memcpy(record.noPiece + 1, piece.GetPtr() + 1, length);
    record.noPiece[0] = uint8_t(length);
    record.state = kStatePointe;
    // The operation is entered as already pointed, on its own date.
    record.pointedDate = record.date;
    // Held until the function returns, so it spans the addition.
    CompteChangeScope scope(compte);
    int32_t position = 0;
    AddOperation(&record, position);
    return true;
}

VRLListPredefinirAction::VRLListPredefinirAction(VRLCompteList& list)
    : VRLCompteAction(408, 25, 408, 24, *list.GetCompte()), mList(list)
{
    // Both templates are initialised because the selected row's kind, known only in DoCommand,
    // decides which one is filled.
    InitOpPredefinie(mOperation, 0);
    InitSousOpPredefinie(mSousOperation);
}

// The set follows mKind, which DoCommand stores from the selected row. Any other kind gives null,
// which Undo and Redo test; DoCommand calls this only inside its two known branches.
CPResourceSet* VRLListPredefinirAction::RecordSet()
{
    if (mKind == kRowOperation)
        return &GetCompte().GetOpPredsSet();
    if (mKind == kRowSousOperation)
        return &GetCompte().GetSsOpPredsSet();
    return nullptr;
}

// Only the name question can cancel. Answering no to the amount or date question just clears a
// flag, and the template is still added.
bool VRLListPredefinirAction::DoCommand()
{
    VRLCompte& compte = GetCompte();
    ListDataItem item;
    if (!FirstSelectedItem(mList, item))
        return false;
    mKind = item.kind;
    if (mKind == kRowOperation) {
        OperationRecord record;
        compte.GetOperationAt(item.number, record);
        if (!AskName(kAskPredefinedName, record.label, mName))
            return false;
        // The amount text is filled whatever the answer that follows; hasAmount alone records the
        // choice. The date is treated the same way with hasDate.
        FillTemplateHead(mOperation, record);
        mOperation.hasAmount = AskYesNoById(kQuestionList, kAskPredefinedAmount) ? 1 : 0;
        mOperation.fictive = 0;
        mOperation.int516 = record.tvaId;
        mOperation.hasDate = AskYesNoById(kQuestionList, kAskPredefinedDate) ? 1 : 0;
        mOperation.date = record.date;
        // A pointed source gives an engaged template, so operations made from it do not start out
        // pointed; other states are copied.
        mOperation.state = record.state == kStatePointe ? kStateEngage : record.state;
        mOperation.modeId = record.modeId;
        mOperation.categoryId = record.categoryId;
        mOperation.monthRule = kMonthRuleCurrent;
        // The template is not tied to a list of split lines, whatever the source operation has.
        mOperation.splitListId = 0;
        mOperation.int534 = record.tiersId;
        mOperation.int536 = record.affaireId;
        mOperation.affectationId = record.affectationId;
        AddUnderNewId(*RecordSet(), mName, &mOperation, sizeof mOperation, mRecordId);
        ShowRecordInProperties(compte, kPagePredefinies, mRecordId);
        return true;
    }
    if (mKind == kRowSousOperation) {
        SousOperationRecord line;
        compte.GetSousOperationAt(item.number, line);
        if (!AskName(kAskSplitName, line.label, mName))
            return false;
        FillTemplateHead(mSousOperation, line);
        mSousOperation.hasAmount = AskYesNoById(kQuestionList, kAskSplitAmount) ? 1 : 0;
        mSousOperation.int514 = line.tvaId;
        mSousOperation.ownCategory = 0;
        mSousOperation.categoryId = line.categoryId;
        // The split line's own month is carried over as the rule, where an operation's template
        // gets kMonthRuleCurrent.
        mSousOperation.monthRule = int16_t(line.month);
        mSousOperation.int524 = line.tiersId;
        mSousOperation.int528 = line.affaireId;
        // Its own affectation: the flag that would give it the operation's is cleared, in both
        // bytes that have carried it.
        mSousOperation.byte530 = 0;
        mSousOperation.byte531 = 0;
        mSousOperation.affectationId = line.affectationId;
        AddUnderNewId(*RecordSet(), mName, &mSousOperation, sizeof mSousOperation, mRecordId);
        ShowRecordInProperties(compte, kPageSousPredefinies, mRecordId);
        return true;
    }
    return false;
}

bool VRLListPredefinirAction::Undo()
{
    CPResourceSet* set = RecordSet();
    return set != nullptr && RemoveIfPresent(*set, mRecordId);
}

bool VRLListPredefinirAction::Redo()
{
    CPResourceSet* set = RecordSet();
    if (set == nullptr)
        return false;
    // The set is not null, so the kind is one of the two known ones and the else branch can only
    // be a split line. No question is asked again: the kept name and template are reused.
    if (mKind == kRowOperation)
        AddUnderNewId(*set, mName, &mOperation, sizeof mOperation, mRecordId);
    else
        AddUnderNewId(*set, mName, &mSousOperation, sizeof mSousOperation, mRecordId);
    return true;
}

VRLListAutomatiserAction::VRLListAutomatiserAction(VRLCompteList& list)
    : VRLCompteAction(408, 27, 408, 26, *list.GetCompte()), mList(list)
{
    InitOperationAuto(mAuto, 0);
}

bool VRLListAutomatiserAction::DoCommand()
{
    VRLCompte& compte = GetCompte();
    ListDataItem item;
    // Split lines are refused here: only an operation can become automatic.
    if (!FirstSelectedItem(mList, item) || item.kind != kRowOperation)
        return false;
    OperationRecord record;
    compte.GetOperationAt(item.number, record);
    if (!AskName(kAskAutoName, record.label, mName))
        return false;
    // The source stands for the first occurrence, so the next falls one month later: an operation
    // of 15 March gives 15 April.
    mAuto.next = StoredDate(AddPeriods(record.date.Stored(), 1, kUnitMonths));
    mAuto.periodCount = 1;
    mAuto.periodUnit = kUnitMonths;
    mAuto.hasAdvance = 1;
    // Starting values, not taken from the source: a period of one month and an advance of two
    // weeks. The properties page shown at the end opens on this record.
    mAuto.advance = 2;
    mAuto.advanceUnit = kUnitWeeks;
    FillTemplateHead(mAuto, record);
    mAuto.int546 = record.tvaId;
    mAuto.modeId = record.modeId;
    mAuto.categoryId = record.categoryId;
    mAuto.monthRule = kMonthRuleCurrent;
    mAuto.tiersId = record.tiersId;
    mAuto.affaireId = record.affaireId;
    mAuto.affectationId = record.affectationId;
    AddUnderNewId(compte.GetOpAutosSet(), mName, &mAuto, sizeof mAuto, mRecordId);
    ShowRecordInProperties(compte, kPageAutomatiques, mRecordId);
    return true;
}

bool VRLListAutomatiserAction::Undo()
{
    return RemoveIfPresent(GetCompte().GetOpAutosSet(), mRecordId);
}

bool VRLListAutomatiserAction::Redo()
{
    // Adds the template as DoCommand left it, under a new id that replaces mRecordId for the next
    // undo.
    AddUnderNewId(GetCompte().GetOpAutosSet(), mName, &mAuto, sizeof mAuto, mRecordId);
    return true;
}
