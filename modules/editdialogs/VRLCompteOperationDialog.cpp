/*
 * Runs the form that edits one account operation and hands the result back only once it can be
 * stored. Run works on a copy of the record: it removes unused rows, loads the fields, then
 * repeats a cycle of refreshing the controls, waiting for a hit, applying the rules of the field
 * being left, and acting on the hit. Store moves the controls into the copy, and the caller's
 * record is assigned only after it succeeds. The security, its quantity, the transfer target and
 * the cheque book are held in members, while RunState carries what belongs to a single run.
 */
#include "modules/editdialogs/VRLCompteOperationDialog.h"

#include "foundation/CPArray.h"
#include "foundation/CPDesktopShellServices.h"
#include "foundation/CPDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/FormulaEvaluator.h"
#include "foundation/NumberDateTexts.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/account/VRLDicoVariables.h"
#include "model/account/VRLOperationFunctions.h"
#include "model/account/VRLOperationVariables.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "modules/editdialogs/VRLRecordChoosers.h"
#include "modules/editdialogs/VRLVariablesButtonItem.h"
#include "port/sys/Collation.h"
#include "ui/dialogs/CPStackDialogPos.h"

#include <cmath>

namespace {

constexpr int16_t kOperationErrorTextList = 351;
constexpr int16_t kTextBadFormula = 22; // 35122 "Erreur de formule !"
constexpr int16_t kTextTitreMissing = 41; // 35141 "Cette opération sur titres n'a pas de titre ..."
constexpr int16_t kQuestionList = 353;
constexpr int16_t kTextAskSplitLines = 6;      // 35306
constexpr int16_t kTextAskUpdateChequier = 95; // 35395
constexpr int16_t kTextAskMoveBankDate = 96;   // 35396

constexpr int16_t kLabelWidth = 99;
// The label field gives way to "Qté" beside "Dico" for a security operation (pixels).

bool UseThousands()
{
    return CurrentGroupe && CurrentGroupe->GetUseThousandsSeparator();
}

// Anything closer to zero than 0.0001 counts as zero, so a residue of 0.00005 does and 0.01 does
// not.
bool IsZeroAmount(double value)
{
    return value > -0.0001 && value < 0.0001;
}

Str255 TextOf(const CPDialogTextItem& item)
{
    Str255 text;
    item.GetText(text);
    return text;
}

// Fallback when neither the group nor the caller gives a position. It is one shared object handed
// out by mutable reference, so whatever is written to it carries over to the next dialog that uses
// it.
WindowPosition sCentred{-1, -1};

} // namespace

// What one Run shares with its helpers. The references and pointers lead to Run's locals and to
// the caller's arguments, so the structure must not outlive that call.
struct VRLCompteOperationDialog::RunState {
    OperationRecord& work;
    const OperationRecord& loaded;
    CPFunctionsProvider* functions;
    CPVariablesProvider* variables;
    bool splitLinesAtEntry;
    bool& splitLines;
    bool& subOpsPressed;
    int16_t& predefinedForSplits;
    bool vatRowShown = true;
    // The null box as it stood before the wait. RefreshBeforeWait takes it and Store uses it to
    // force a zero amount.
    bool nullAtPassStart = false;
};

VRLCompteOperationDialog::VRLCompteOperationDialog(VRLCompte& compte, WindowPosition* position)
    : CPDialog(kTemplateId, nullptr, nullptr, kOkId, kCancelId),
      LabelItem(this, operationdialog::kLabel, Str255(), true, kLabelWidth, compte),
      DateItem(this, operationdialog::kDate, 0, false, false),
      DepRecItem(this, operationdialog::kDepRec, operationdialog::kDepRec + 1, kListDepRec, 1, position),
      AmountStaticItem(this, operationdialog::kAmountStatic, Str255(), true),
      AmountItem(this, operationdialog::kAmount, Str255(), false, CPDialogTextItem::kMaxLength),
      NullCheckBox(this, operationdialog::kNull, false),
      TransferCheckBox(this, operationdialog::kTransfer, false),
      TvaRateItem(this, operationdialog::kTvaRate, operationdialog::kTvaRate + 1, kListTvaUndefined,
                  &compte.GetTauxTVASet(), 0, true, true, true, true, position),
      TvaAmountItem(this, operationdialog::kTvaAmount, Str255(), false, CPDialogTextItem::kMaxLength),
      TvaAmountStaticItem(this, operationdialog::kTvaAmountStatic, Str255(), true),
      ModeItem(this, operationdialog::kMode, operationdialog::kMode + 1, kListUndefined,
               &compte.GetModesSet(), 0, true, true, true, true, position),
      NumberItem(this, operationdialog::kNumber, Str255(), false, kNoPieceWidth), UpperLineItem(this, 30),
      MonthItem(this, operationdialog::kMonth, operationdialog::kMonth + 1, kListMonths, 1, position),
      CategoryItem(this, operationdialog::kCategory, operationdialog::kCategory + 1, kListCategoryUndefined,
                   &compte.GetCategoriesSet(), 0, true, true, true, true, position),
      AffectationItem(this, operationdialog::kAffectation, operationdialog::kAffectation + 1,
                      kListAffectationUndefined, &compte.GetAffectationsSet(), 0, true, true, true, true,
                      position),
      StatusItem(this, operationdialog::kStatus, operationdialog::kStatus + 1, kListStates, 1, position),
      LowerLineItem(this, 49), BankDateItem(this, operationdialog::kBankDate, 0, false, false),
      StatementItem(this, operationdialog::kStatement, Str255(), false, kReleveWidth), mCompte(compte),
      mChooserPosition(position)
{
    DateItem.SetRequired(true);
    if (HasWindow())
        mTitle = GetTitle();
    UpdateTitle(&mTitle);
}

VRLCompteOperationDialog::~VRLCompteOperationDialog() = default;

void VRLCompteOperationDialog::RemoveRow(int32_t fromId, int32_t toId, int32_t firstMoved,
                                         int32_t firstHidden, int32_t lastHidden)
{
    RemoveDialogRow(*this, fromId, toId, firstMoved, 55, 4, firstHidden, lastHidden);
}

bool VRLCompteOperationDialog::Run(bool isNew, bool isDuplicate, int16_t predefinedId,
                                   OperationRecord& record, bool& splitLines, bool& subOpsPressed,
                                   int16_t& predefinedForSplits, bool fromDownloadedLine)
{
    // The dialog works on a copy, which the formula providers read; the caller's record changes
    // only when the run answers true.
    OperationRecord work = record;
    // Stays as the record came in. The amount lock of a pointed operation is decided from this
    // copy, whatever has been written to the working one since.
    const OperationRecord loaded = record;
    VRLOperationFunctions functions(mCompte, work);
    VRLOperationVariables variables(mCompte, work);
    VRLDicoVariables dicoVariables(mCompte, &variables);
    Str255 proposedWord;
    VRLVariablesButtonItem dicoButton(this, operationdialog::kDico, operationdialog::kLabel, &dicoVariables,
                                      &mCompte.GetDicoSet(), &proposedWord, mChooserPosition);
    WindowPosition* position = CurrentGroupe ? CurrentGroupe->GetWindowPosition3() : &sCentred;
    CPStackDialogPos positionGuard(this, position);

    const bool vatOption = mCompte.IsSaisieTVA();
    // splitLines is passed twice on purpose: first copied as the caller's request, then bound as
    // the output. The copy stays readable after the output has been overwritten.
    RunState run{work,       loaded,     &functions,    &variables,
                 splitLines, splitLines, subOpsPressed, predefinedForSplits};
    // IsPersonsItem relies on the touch marks, so they are cleared here to make only the items
    // used in this run count.
    ForgetTouches();
    mIsNew = isNew;
    mIsDuplicate = isDuplicate;
    mFromDownloadedLine = fromDownloadedLine;
    mIsTitreOperation = work.isTitre != 0;
    mTitreId = work.titreId;
    mMonthChosen = false;

    RemoveRow(37, 43, 43, 43, 47);
    // The VAT row goes for a security operation and for an account without VAT entry. vatRowShown
    // must follow, or RefreshBeforeWait would show items of the removed row again.
    if (mIsTitreOperation || !vatOption) {
        RemoveRow(17, 24, 24, 17, 23);
        run.vatRowShown = false;
    }
    // Cleared before LoadRecord sees the record. Only a security operation loses its VAT this way;
    // a plain one in an account without VAT entry goes to LoadRecord with its stored values.
    if (mIsTitreOperation) {
        work.tvaId = 0;
        work.tvaAmount = 0.0;
    }
    // Asked before the form is shown, because a security operation without a security cannot go
    // further. Refusing ends the run with the caller's record untouched.
    if (mIsTitreOperation && mTitreId == 0 && !OfferTitresPane(mCompte))
        return false;
    LoadRecord(work, false);
    Show();
    // Completion is limited to a new operation whose label is still empty, so it never starts on a
    // label that came with the record.
    const bool completion = mRegisterParams.quickEntry && isNew && PStringLength(work.label) == 0;
    LabelItem.SetOperation(completion, work);

    if (mIsTitreOperation && mTitreId == 0) {
        if (!ChooseTitreAndQuantity())
            return false;
        LabelItem.SelectAll();
        // What the completion shows again while no candidate is shown: the operation as set up
        // (its amount, as shown, stays whatever the label loads).
        OperationRecord setUp = work;
        setUp.titreId = mTitreId;
        setUp.quantity = mQuantity;
        LabelItem.SetBaseRecord(setUp);
    }

    int16_t pendingPredefined = predefinedId;
    int32_t previousHit = 0;
    for (;;) {
        RefreshBeforeWait(run);
        int32_t hit = 0;
        // A predefined operation given by the caller is played as if its button had been hit. The
        // id is set back to 0 when it is used, so this happens on the first pass only and later
        // passes wait for the user.
        if (pendingPredefined != 0)
            hit = operationdialog::kPredefinedButton;
        else
            hit = WaitItemHit();
        // A bad date also drops the action that was clicked. LeaveField has turned hit into the
        // date item, so the date counts as the field being left and is checked again at the next
        // hit.
        if (!LeaveField(previousHit, hit)) {
            previousHit = hit;
            continue;
        }

        bool exit = false;
        switch (hit) {
        case kOkId:
        case operationdialog::kSplitButton:
        case operationdialog::kPredefinedButton: {
            // OK clears both outputs, the split button sets both, and the predefined button sets
            // only splitLines. When a predefined operation leads to a split, subOpsPressed thus
            // stays false and predefinedForSplits holds its id.
            splitLines = hit != kOkId;
            subOpsPressed = hit == operationdialog::kSplitButton;
            if (hit == operationdialog::kPredefinedButton) {
                const int16_t id = pendingPredefined;
                pendingPredefined = 0;
                if (!ApplyPredefinedHit(run, hit, id))
                    break;
            }
            // The hit is tested again because ApplyPredefinedHit may have turned the predefined
            // button into the split button. If Store fails, the loop goes on with the form still
            // open.
            if ((hit == kOkId || hit == operationdialog::kSplitButton) && Store(run)) {
                record = work;
                return true;
            }
            break;
        }
        case operationdialog::kDepRec:
        case operationdialog::kDepRec + 1:
            IsExitHit(hit);
            // List entries count from 1, with 0 for no selection, while sides count from 0: entry
            // 2 is passed on as side 1.
            if (mIsTitreOperation)
                SetQuantity(DepRecItem.GetSelection() == 2 ? mQuantity : -mQuantity);
            else if (DepRecItem.GetSelection() != 0)
                DepRecChanged(uint8_t(DepRecItem.GetSelection() - 1));
            break;
        case operationdialog::kNull:
            // The amount goes to zero whether the box is being ticked or cleared, so an amount
            // typed earlier has to be entered again after clearing it.
            AmountItem.SetText(FormatAmount(0.0));
            IsExitHit(hit);
            break;
        case operationdialog::kQuantity:
            AskQuantity();
            IsExitHit(hit);
            break;
        case operationdialog::kTvaRate:
        case operationdialog::kTvaRate + 1:
            IsExitHit(hit);
            TvaRateChanged(TvaRateItem.GetSelectedRecord());
            break;
        case operationdialog::kMode:
        case operationdialog::kMode + 1:
            IsExitHit(hit);
            ModeChanged(ModeItem.GetSelectedRecord());
            break;
        case operationdialog::kTransfer:
            IsExitHit(hit);
            // If the chooser is cancelled, mTransferTarget stays 0 and the next refresh, which
            // sets the box from that member, removes the tick.
            if (TransferCheckBox.IsChecked()) {
                int16_t target = mTransferTarget;
                WindowPosition& chooserPosition = mChooserPosition ? *mChooserPosition : sCentred;
                if (mCompte.ChooseTarget(target, chooserPosition, true) && target != 0) {
                    mTransferTarget = target;
                    UpdateTitle(nullptr);
                }
            } else {
                mTransferTarget = 0;
                UpdateTitle(nullptr);
            }
            break;
        case operationdialog::kStatus:
        case operationdialog::kStatus + 1:
            IsExitHit(hit);
            if (StatusItem.GetSelection() != 0)
                StatusChanged(uint8_t(StatusItem.GetSelection() - 1));
            break;
        case operationdialog::kMonth:
        case operationdialog::kMonth + 1:
            IsExitHit(hit);
            MonthChanged(MonthItem.GetSelection());
            break;
        case operationdialog::kDico:
            // The button was built with a pointer to proposedWord, so the selected text must be in
            // place before the hit is handled.
            LabelItem.GetSelectedText(proposedWord);
            IsExitHit(hit);
            break;
        default:
            // Hits without a case of their own, cancel among them, are the only ones that can end
            // the run with false from inside the loop.
            exit = IsExitHit(hit);
            break;
        }
        previousHit = hit;
        if (exit)
            return false;
    }
}

// Works out what is shown and enabled from the current controls before each wait. The handlers
// therefore only change values and need not keep the other controls in step.
void VRLCompteOperationDialog::RefreshBeforeWait(RunState& run)
{
    const uint8_t state = CurrentState();
    const bool null = NullCheckBox.IsChecked();
    const bool pointed = state == kStatePointe;
    run.nullAtPassStart = null;
    // The null box locks the amount, and so does the pointed state if the operation came in with
    // an amount. A pointed operation loaded at zero can still be given one.
    const bool amountLocked = null || (pointed && !IsZeroAmount(run.loaded.amount));

    const Str255 text = TextOf(AmountItem);
    Str255 plainZero;
    NumberToPString(0.0, plainZero.GetPtr(), 0, false);
    const Str255 zero = FormatAmount(0.0);
    // The texts are compared and no formula is evaluated: an empty field, "0" and the formatted
    // zero count as zero, whereas "1-1" does not.
    const bool amountIsZero = text.GetLength() == 0 ||
                              port::CompareText(text.View(), plainZero.View(), false) == 0 ||
                              port::CompareText(text.View(), zero.View(), false) == 0;
    // A zero amount blocks OK unless the null box is ticked. A security operation is exempt.
    const bool okEnabled = !(amountIsZero && !null) || mIsTitreOperation;

    AmountStaticItem.SetText(null ? zero : text);
    ShowItem(operationdialog::kAmountStatic, amountLocked);
    ShowItem(operationdialog::kAmount, !amountLocked);
    ShowItem(operationdialog::kBankDateCaption, pointed);
    ShowItem(operationdialog::kEstimatedDateCaption, !pointed);
    EnableItem(operationdialog::kNull, !pointed);

    if (run.vatRowShown) {
        TvaAmountStaticItem.SetText(zero);
        const int16_t rate = TvaRateItem.GetSelectedRecord();
        // Without a rate, or with one that cannot be read, the VAT amount stays editable; only a
        // rate that says it is not applicable replaces the field with a fixed zero.
        bool applicable = true;
        TauxTVA taux;
        InitTauxTVA(taux);
        if (rate != 0 && mCompte.GetTauxTVASet().ReadRecordIfExists(rate, taux))
            applicable = taux.IsApplicable();
        ShowItem(operationdialog::kTvaAmountStatic, !applicable);
        ShowItem(operationdialog::kTvaAmount, applicable);
    }
    TransferCheckBox.SetChecked(mTransferTarget != 0);
    EnableControl(kOkId, okEnabled);
    // The request taken at entry is used here, because a failed attempt with OK has already set
    // run.splitLines to false.
    EnableControl(operationdialog::kSplitButton, run.splitLinesAtEntry && okEnabled);
    EnableControl(operationdialog::kPredefinedButton, true);
    DateItem.SetRequired(true);
    BankDateItem.SetRequired(pointed);
}

// The rules of the field the user leaves; false when the pass ends there (a bad date).
bool VRLCompteOperationDialog::LeaveField(int32_t previousHit, int32_t& hit)
{
    // Once the person has gone from the label to any other item, the label completes no more:
    // a later key in it must never load another operation over what they typed since.
    if (hit != operationdialog::kLabel && LabelItem.IsCompleting())
        LabelItem.SetCompletion(false);
    // The date is checked when the user goes to another item. Cancel is left out, so a bad date
    // cannot keep the user in the dialog.
    if (previousHit == operationdialog::kDate && hit != operationdialog::kDate && hit != kCancelId) {
        Str255 message;
        if (!DateItem.Validate(message)) {
            ShowAlert(message);
            DateItem.SelectAll();
            hit = operationdialog::kDate;
            return false;
        }
        const int32_t date = DateItem.GetDate();
        DateItem.SetDate(date);
        UpdateBankDate(date);
        // Only a new operation has its month follow the date; for an existing one the month is
        // left alone here.
        if (mIsNew)
            UpdateMonthFromDate(date);
    } else if (previousHit == operationdialog::kAmount && hit != operationdialog::kAmount &&
               hit != kCancelId) {
        UpdateTvaAmount(hit != kOkId);
    }
    return true;
}

// "Prédéfinies": false when the pass ends without storing.
bool VRLCompteOperationDialog::ApplyPredefinedHit(RunState& run, int32_t& hit, int16_t id)
{
    // Reset first, so that each early return leaves Run with no button to act on and no previous
    // item.
    hit = 0;
    // An id of 0 means the button itself was clicked and the chooser has to supply one; any other
    // id came from the caller.
    if (id == 0) {
        WindowPosition& chooserPosition = mChooserPosition ? *mChooserPosition : sCentred;
        if (!ChooseOpPredefinie(mCompte, id, 0, 0, chooserPosition))
            return false;
    }
    OpPredefinie predefined;
    InitOpPredefinie(predefined, 0);
    if (!mCompte.GetOpPredsSet().ReadRecordIfExists(id, predefined))
        return false;
    if (!ApplyPredefined(predefined))
        return false;
    // The question comes last: it is put only if split lines were requested at entry and the
    // predefined operation has a list that really holds some. A yes continues as the split button,
    // which stores at once.
    if (run.splitLinesAtEntry && predefined.splitListId != 0) {
        CPArray_T<int16_t> ids;
        if (mCompte.GetPredefinieSousOperations(predefined.splitListId, ids) && ids.GetCount() > 0 &&
            AskYesNoById(kQuestionList, kTextAskSplitLines)) {
            run.predefinedForSplits = id;
            hit = operationdialog::kSplitButton;
        }
    }
    // Turns the label's completion off, so later typing does not replace what the predefined
    // operation filled in.
    LabelItem.SetOperation(false, run.work);
    return hit == operationdialog::kSplitButton;
}

// Evaluates a formula field; on an error the faulty characters are selected and the error shown.
bool VRLCompteOperationDialog::EvaluateAmount(CPDialogTextItem& item, CPFunctionsProvider* functions,
                                              double& value)
{
    return EvaluateFormulaField(item, functions, kOperationErrorTextList, kTextBadFormula, value);
}

// Moves the form into the working record in stages. False keeps the dialog open, possibly with the
// working record partly written, which the next attempt overwrites. The cheque book is changed
// only after the last step that can return false, so a rejected formula never uses up a number.
bool VRLCompteOperationDialog::Store(RunState& run)
{
    OperationRecord& work = run.work;
    const bool expense = DepRecItem.GetSelection() == 1;
    // The state may have changed since the pass began (a label taken from the completion).
    BankDateItem.SetRequired(CurrentState() == kStatePointe);
    if (!ValidateAllItems())
        return false;
    // A securities operation is never stored without its security: it is chosen again first, and
    // the person sees the form it gives before storing.
    if (mIsTitreOperation && !mCompte.GetTitresSet().Exists(mTitreId)) {
        ShowAlertById(kOperationErrorTextList, kTextTitreMissing);
        ChooseTitreAndQuantity();
        return false;
    }

    Str255 text;
    NumberItem.GetText(text);
    SetPString(work.noPiece, text.View().substr(0, kNoPieceWidth));
    StatementItem.GetText(text);
    SetPString(work.releve, text.View().substr(0, kReleveWidth));
    work.date = StoredDate(DateItem.GetDate());
    work.pointedDate = StoredDate(BankDateItem.GetDate());
    work.fictive = NullCheckBox.IsChecked() ? 1 : 0;
    work.tvaId = TvaRateItem.GetSelectedRecord();
    work.modeId = ModeItem.GetSelectedRecord();
    // A stored month or state out of range shows no entry and is kept.
    if (MonthItem.GetSelection() != 0)
        work.month = uint16_t(MonthItem.GetSelection());
    work.categoryId = CategoryItem.GetSelectedRecord();
    work.affectationId = AffectationItem.GetSelectedRecord();
    // Entries count from 1 and states from 0, so entry 2 stores state 1.
    if (StatusItem.GetSelection() != 0)
        work.state = uint8_t(StatusItem.GetSelection() - 1);
    // The links stay as they are: a counterpart (no destination of its own) keeps the link its
    // transfer finds it by, and a transfer that loses its destination gives up its counterpart
    // when the change is propagated.
    work.targetId = mTransferTarget;

    const Str255 amountText = TextOf(AmountItem);
    // If the amount text is still the one last shown, the amount, entry amount and currency come
    // from the values kept with it. Editing another field therefore cannot alter them through a
    // new reading of the text.
    const bool amountAsShown = amountText == mShownAmountText;
    if (run.nullAtPassStart) {
        work.amount = 0.0;
    } else if (amountAsShown) {
        work.amount = expense ? -mShownAmount : mShownAmount;
    } else {
        double amount = 0.0;
        if (!EvaluateAmount(AmountItem, run.functions, amount))
            return false;
        // The field holds an unsigned figure and the side gives the sign: 50 entered as an expense
        // is stored as -50. The entry amount and the VAT follow the same rule.
        work.amount = expense ? -amount : amount;
    }
    double entryAmount = 0.0;
    int32_t entryCurrency = 0;
    if (amountAsShown) {
        work.entryAmount = expense ? -mShownEntryAmount : mShownEntryAmount;
        work.entryCurrency = mShownEntryCurrency;
    } else if (CurrentGroupe &&
               CurrentGroupe->PStringToDeviseAmount(amountText.GetPtr(), entryAmount, entryCurrency)) {
        work.entryAmount = expense ? -entryAmount : entryAmount;
        work.entryCurrency = uint32_t(entryCurrency);
    } else {
        // The text gave no currency amount, so an entry amount that came with the record no longer
        // matches it and is cleared.
        work.entryAmount = 0.0;
        work.entryCurrency = 0;
    }
    // An amount entered in the account's own currency needs no conversion, so the entry figure
    // takes the place of the evaluated one.
    if (work.entryCurrency != 0 && work.entryCurrency == mCompte.GetDeviseCode())
        work.amount = work.entryAmount;

    double vat = 0.0;
    if (!EvaluateAmount(TvaAmountItem, run.functions, vat))
        return false;
    work.tvaAmount = expense ? -vat : vat;

    const Str255 piece(work.noPiece);
    // With a book in use, a number found in it is reported as used. One that is not found restarts
    // the book from that number if the user agrees; otherwise the book stays as it is.
    if (mChequierId != 0) {
        if (mCompte.GetChequeIndex(mChequierId, piece, nullptr))
            mCompte.UseChequeNumber(mChequierId, piece);
        else if (AskYesNoById(kQuestionList, kTextAskUpdateChequier))
            mCompte.RestartChequier(mChequierId, piece);
    }

    // Only an estimated bank date the user gave can be moved past the last statement.
    int32_t lastPointed = 0;
    // The question is reached only if the scan succeeds and fills lastPointed. With a last pointed
    // date of the 10th, an estimate of the 8th or the 10th becomes the 11th after a yes, while the
    // 11th is left alone.
    if (work.state != kStatePointe && work.pointedDate != 0 && mCompte.ScanOperationsOfState(lastPointed) &&
        CompareDates(work.pointedDate.Stored(), lastPointed) <= 0 &&
        AskYesNoById(kQuestionList, kTextAskMoveBankDate))
        work.pointedDate = StoredDate(AddDays(lastPointed, 1));

    // Written for a security operation only; a plain one keeps what the record held in these
    // fields.
    if (mIsTitreOperation) {
        work.isTitre = 1;
        work.titreId = mTitreId;
        work.quantity = mQuantity;
    }

    // The expanded label is cut to the field's 99 characters.
    Str255 label;
    LabelItem.GetText(label);
    // Cut before the expansion and again after it, since expanding can lengthen the label. The
    // expansion comes this late because the variables read the working record, which must already
    // hold the new fields.
    label.InitFromPStringMax(label, kLabelWidth);
    ExpandVariables(label, true, *run.variables);
    SetPString(work.label, label.View().substr(0, kLabelWidth));

    const int16_t decimals = GroupAmountDecimals();
    // Adding 0.0 turns a negative zero into a plain one: an expense of 0 was negated to -0.0
    // above.
    work.amount = RoundDecimal(work.amount, decimals) + 0.0;
    work.entryAmount = RoundDecimal(work.entryAmount, decimals) + 0.0;
    work.tvaAmount = RoundDecimal(work.tvaAmount, decimals) + 0.0;
    return true;
}

// The security chooser, then the quantity (1 when none is given); false when no security was chosen.
bool VRLCompteOperationDialog::ChooseTitreAndQuantity()
{
    WindowPosition& chooserPosition = mChooserPosition ? *mChooserPosition : sCentred;
    int16_t titre = 0;
    if (!ChooseTitre(mCompte, titre, 0, 0, chooserPosition) || !mCompte.GetTitresSet().Exists(titre))
        return false;
    // Replaced only after a confirmed choice that exists, so a cancelled chooser keeps the former
    // security.
    mTitreId = titre;
    if (!AskQuantity())
        SetQuantity(1.0);
    return true;
}

int32_t VRLCompteOperationDialog::DateOf(const CPDialogDateTextItem& item) const
{
    // An empty or invalid date gives 0 without an alert, so callers can ask while the user is
    // still typing. The cast is there because Validate is not const.
    Str255 message;
    if (TextOf(item).GetLength() == 0 || !const_cast<CPDialogDateTextItem&>(item).Validate(message))
        return 0;
    return item.GetDate();
}

uint8_t VRLCompteOperationDialog::CurrentSide() const
{
    // Entry 1 and no selection both give side 0.
    return DepRecItem.GetSelection() == 2 ? 1 : 0;
}

uint8_t VRLCompteOperationDialog::CurrentState() const
{
    const int16_t selection = StatusItem.GetSelection();
    // A state out of range leaves the list without a selection; the last known state then answers.
    return selection == 0 ? mLastStatus : uint8_t(selection - 1);
}

Str255 VRLCompteOperationDialog::FormatAmount(double value) const
{
    return FormatGroupAmount(value);
}

Str255 VRLCompteOperationDialog::FormatQuantity(double value) const
{
    Str255 text;
    const int16_t decimals = CurrentGroupe ? CurrentGroupe->GetQuantityDecimals() : 2;
    NumberToPString(value, text.GetPtr(), uint16_t(decimals), UseThousands());
    return text;
}

bool VRLCompteOperationDialog::IsPersonsItem(int32_t id) const
{
    switch (id) {
    case operationdialog::kDepRec:
    case operationdialog::kTvaRate:
    case operationdialog::kMode:
    case operationdialog::kStatus:
    case operationdialog::kCategory:
    case operationdialog::kMonth:
    case operationdialog::kAffectation:
        // These fields are made of two items, numbered id and id + 1, and touching either counts.
        return IsTouched(id) || IsTouched(id + 1);
    default:
        return IsTouched(id);
    }
}

int32_t VRLCompteOperationDialog::ValueDateOf(int32_t date, int16_t mode, uint8_t side)
{
    int32_t valueDate = date;
    // On failure the operation's own date is the value date. It is assigned again so the result
    // does not depend on what the failed call left behind.
    if (!mCompte.ComputeValueDate(date, mode, side, valueDate))
        valueDate = date;
    return valueDate;
}

// The next number of the book the dialog proposed from, empty without one.
Str255 VRLCompteOperationDialog::NextNumberOfBook() const
{
    Str255 piece;
    // Emptied explicitly, so that a failed call cannot leave part of a number to be proposed.
    if (mChequierId == 0 || !mCompte.NextChequeNumber(mChequierId, piece))
        piece.InitEmpty();
    return piece;
}
