/*
 * Runs the modal editing of one split line: it loads the record into the dialog's items, reacts to
 * hits in a loop, and writes the items back when OK is accepted. Between loading and OK, edits
 * live in the items, and a predefined split line also fills just those. The members prefixed
 * mShown remember the amount as displayed, so an untouched amount is not parsed again, while
 * mLastAmount and mLastTvaRate tell whether the VAT has to be recomputed. Run must fill the items
 * through ShowSousOperation before its loop starts, because that call sets both groups of members.
 */
#include "modules/editdialogs/VRLDizoroDsOperationDialog.h"

#include "foundation/CPDesktopShellServices.h"
#include "foundation/CPDialogServices.h"
#include "foundation/FormulaEvaluator.h"
#include "foundation/NumberDateTexts.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/account/VRLDicoVariables.h"
#include "model/account/VRLOperationFunctions.h"
#include "model/account/VRLOperationVariables.h"
#include "model/account/VRLSsOperationFunctions.h"
#include "model/account/VRLSsOperationVariables.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "modules/editdialogs/VRLCompteOperationDialog.h"
#include "modules/editdialogs/VRLRecordChoosers.h"
#include "modules/editdialogs/VRLVariablesButtonItem.h"
#include "ui/dialogs/CPStackDialogPos.h"

#include <algorithm>
#include <cmath>

namespace {

// Two text lists are in play: the formula error raised while editing comes from this one, the
// errors raised at OK from the title list. Evaluate picks the list from the text index.
constexpr int16_t kSplitErrorTextList = 351;
constexpr int16_t kTextBadFormula = 22; // 35122 "Erreur de formule !"
constexpr int16_t kQuestionList = 353;
constexpr int16_t kTextAskAmount = 4; // 35304 "Veuillez entrer le montant :"
constexpr int16_t kTitleList = 442;
constexpr int16_t kTextNewTitle = 5;       // 44205 "Nouvelle sous-opération"
constexpr int16_t kTextDuplicateTitle = 6; // 44206 "Duplication de sous-opération"
constexpr int16_t kTextEditTitle = 7;      // 44207 "Modification de sous-opération"
constexpr int16_t kTextBadAmount = 8;      // 44208 "Erreur dans formule !"
constexpr int16_t kTextBadVat = 9;         // 44209 "Erreur dans formule !"
constexpr int16_t kLabelWidth = 99;

// Shared fallback for the dialog window when no group is open, and for the predefined chooser when
// the constructor was given no position.
WindowPosition sCentred{-1, -1};

Str255 TextOf(const CPDialogTextItem& item)
{
    Str255 text;
    item.GetText(text);
    return text;
}

} // namespace

// The items are built from the parameters, not from mCompte and mChooserPosition, because members
// are initialised in declaration order and those two are declared after the items. List items take
// two consecutive control ids, which is why ShowSousOperation tests both for a touch.
VRLDizoroDsOperationDialog::VRLDizoroDsOperationDialog(VRLCompte& compte, WindowPosition* position)
    : CPDialog(kTemplateId, nullptr, nullptr, kOkId, kCancelId),
      LabelItem(this, splitdialog::kLabel, Str255(), true, kLabelWidth, compte),
      DepRecItem(this, splitdialog::kDepRec, splitdialog::kDepRec + 1, kListDepRec, 1, position),
      AmountItem(this, splitdialog::kAmount, Str255(), false, CPDialogTextItem::kMaxLength),
      TvaRateItem(this, splitdialog::kTvaRate, splitdialog::kTvaRate + 1, kListTvaUndefined,
                  &compte.GetTauxTVASet(), 0, true, true, true, true, position),
      TvaAmountItem(this, splitdialog::kTvaAmount, Str255(), false, CPDialogTextItem::kMaxLength),
      TvaAmountStaticItem(this, splitdialog::kTvaAmountStatic, Str255(), true), LineItem(this, 20),
      MonthItem(this, splitdialog::kMonth, splitdialog::kMonth + 1, kListMonths, 1, position),
      CategoryItem(this, splitdialog::kCategory, splitdialog::kCategory + 1, kListCategoryUndefined,
                   &compte.GetCategoriesSet(), 0, true, true, true, true, position),
      AffectationItem(this, splitdialog::kAffectation, splitdialog::kAffectation + 1,
                      kListAffectationUndefined, &compte.GetAffectationsSet(), 0, true, true, true, true,
                      position),
      mCompte(compte), mChooserPosition(position)
{
}

VRLDizoroDsOperationDialog::~VRLDizoroDsOperationDialog() = default;

void VRLDizoroDsOperationDialog::RemoveRow(int32_t fromId, int32_t toId, int32_t firstMoved,
                                           int32_t firstHidden, int32_t lastHidden)
{
    RemoveDialogRow(*this, fromId, toId, firstMoved, 35, 3, firstHidden, lastHidden);
}

// Each pass of the loop handles one hit. The sole path that returns true is a completed OK; an
// exit reported by IsExitHit in the default case returns false.
bool VRLDizoroDsOperationDialog::Run(bool isNew, bool isDuplicate, const OperationRecord& operation,
                                     int16_t predefinedId, SousOperationRecord& sousOperation)
{
    // Each provider is given a pointer to the one it extends, so the outer operation's provider
    // must be declared first and is destroyed last. The VAT updates use the operation's functions,
    // whereas OK evaluates with the split line's.
    VRLOperationFunctions operationFunctions(mCompte, operation);
    VRLSsOperationFunctions functions(&operationFunctions, operation, sousOperation);
    VRLOperationVariables operationVariables(mCompte, operation);
    VRLSsOperationVariables variables(&operationVariables, operation, sousOperation);
    VRLDicoVariables dicoVariables(mCompte, &variables);
    // Declared before the button, which keeps a pointer to it; the kDico case fills it from the
    // label's selection.
    Str255 proposedWord;
    VRLVariablesButtonItem dicoButton(this, splitdialog::kDico, splitdialog::kLabel, &dicoVariables,
                                      &mCompte.GetDicoSet(), &proposedWord, mChooserPosition);
    WindowPosition* position = CurrentGroupe ? CurrentGroupe->GetWindowPosition4() : &sCentred;
    CPStackDialogPos positionGuard(this, position);

    // Clears the touches of an earlier run; otherwise ShowSousOperation with keep would skip items
    // the person has not hit this time.
    ForgetTouches();
    // The line's own amount is added back, since the split sum counts it already. With an
    // operation of -100, a split sum of -70 and this line at -20, the remainder is -100 + 70 - 20
    // = -50. It is taken once, before OK can change the line.
    const double remaining = operation.amount - operation.splitSum + sousOperation.amount;
    const bool isTitre = operation.isTitre != 0;
    const bool vatRow = mCompte.IsSaisieTVA() && !isTitre;
    SetTitleFor(isNew, isDuplicate);
    RemoveRow(28, 34, 30, 30, 35);
    // Ids 13 to 19 span the three VAT controls (14, 17 and 18). The items still exist when the row
    // is gone, and OK still reads them, so for an ordinary operation they carry the loaded VAT
    // through.
    if (!vatRow)
        RemoveRow(8, 14, 13, 13, 19);
    // Cleared before the items are filled, so the VAT items start from zero too. This writes to
    // the caller's record at once and is not undone by Cancel.
    if (isTitre) {
        sousOperation.tvaId = 0;
        sousOperation.tvaAmount = 0.0;
    }
    ShowSousOperation(operation, sousOperation, false);
    Show();
    // Completion starts just for a new line with an empty label while quick entry is on, so
    // existing text is not replaced by a suggestion.
    LabelItem.SetCompletionContext(mQuickEntry && isNew && PStringLength(sousOperation.label) == 0, operation,
                                   sousOperation);

    // A nonzero id makes the first pass act as if the predefined button had been hit, without
    // waiting. The case resets it to 0, so this happens once.
    int16_t pendingPredefined = predefinedId;
    int32_t previousHit = 0;
    for (;;) {
        // Redone before each wait, so the display follows the rate chosen in the previous pass.
        // The editable VAT amount shows when the rate is nonzero, its record exists and it is
        // applicable; otherwise the static zero takes its place.
        if (vatRow) {
            TvaAmountStaticItem.SetText(FormatAmount(0.0));
            const int16_t rate = TvaRateItem.GetSelectedRecord();
            bool applicable = rate != 0;
            TauxTVA taux;
            InitTauxTVA(taux);
            if (applicable)
                applicable = mCompte.GetTauxTVASet().ReadRecordIfExists(rate, taux) && taux.IsApplicable();
            ShowItem(splitdialog::kTvaAmountStatic, !applicable);
            ShowItem(splitdialog::kTvaAmount, applicable);
        }
        const int32_t hit = pendingPredefined != 0 ? splitdialog::kPredefinedButton : WaitItemHit();
        // Leaving the amount refreshes the VAT before the hit is handled, so OK reads a VAT that
        // matches the new amount. On the way to OK a bad formula is passed over silently here,
        // because the OK case reports it; on Cancel nothing is computed.
        if (previousHit == splitdialog::kAmount && hit != splitdialog::kAmount && hit != kCancelId)
            UpdateTaxAmount(&operationFunctions, hit != kOkId);
        // Once the person has gone from the label to any other item, the label completes no more.
        if (hit != splitdialog::kLabel && LabelItem.IsCompleting())
            LabelItem.SetCompletion(false);

        bool exit = false;
        switch (hit) {
        case kOkId: {
            // A break in this case leaves the dialog open. Every check that can fail comes before
            // the first write to sousOperation, so a refused OK leaves the record as it was.
            if (!ValidateAllItems())
                break;
            const bool income = DepRecItem.GetSelection() == 2;
            const Str255 amountText = TextOf(AmountItem);
            // An unchanged text keeps the loaded figures, which may hold more than the displayed
            // text does. A changed text goes through the formula evaluator and, separately,
            // through the currency parser.
            const bool amountAsShown = amountText == mShownAmountText;
            double amount = mShownAmount;
            if (!amountAsShown && !Evaluate(AmountItem, &functions, kTextBadAmount, amount))
                break;
            double entryAmount = mShownEntryAmount;
            int32_t entryCurrency = int32_t(mShownEntryCurrency);
            if (!amountAsShown && (!CurrentGroupe || !CurrentGroupe->PStringToDeviseAmount(
                                                         amountText.GetPtr(), entryAmount, entryCurrency))) {
                // A text that cannot be read as an amount in a currency, or the absence of a
                // group, leaves the line without an entry currency; the evaluated amount still
                // stands.
                entryAmount = 0.0;
                entryCurrency = 0;
            }
            // When the entry currency is the account's own, both figures describe the same money,
            // so the entered one is used for both.
            if (entryCurrency != 0 && uint32_t(entryCurrency) == mCompte.GetDeviseCode())
                amount = entryAmount;
            double vat = 0.0;
            if (!Evaluate(TvaAmountItem, &functions, kTextBadVat, vat))
                break;
            // The loaded figures are magnitudes and the side carries the sign: 25 on side 1 is
            // stored as -25, on side 2 as 25.
            const double sign = income ? 1.0 : -1.0;
            sousOperation.amount = sign * amount;
            sousOperation.entryAmount = sign * entryAmount;
            sousOperation.tvaAmount = isTitre ? 0.0 : sign * vat;
            sousOperation.entryCurrency = uint32_t(entryCurrency);
            sousOperation.tvaId = isTitre ? 0 : TvaRateItem.GetSelectedRecord();
            sousOperation.categoryId = CategoryItem.GetSelectedRecord();
            sousOperation.affectationId = AffectationItem.GetSelectedRecord();
            // A selection of 0 means no month is shown, and the record then keeps the month it
            // had.
            if (MonthItem.GetSelection() != 0)
                sousOperation.month = uint16_t(MonthItem.GetSelection());
            // The expanded label is cut to the field's 99 characters.
            Str255 label;
            LabelItem.GetText(label);
            // Cut before the expansion and again after it, since replacing variables can lengthen
            // the text.
            label.InitFromPStringMax(label, kLabelWidth);
            ExpandVariables(label, true, variables);
            SetPString(sousOperation.label, label.View().substr(0, kLabelWidth));
            const int16_t decimals = GroupAmountDecimals();
            // Adding 0.0 turns a negative zero into a plain one: on side 1 an amount of 0 gives
            // -1.0 * 0.0 = -0.0, and -0.0 + 0.0 is 0.0.
            sousOperation.amount = RoundDecimal(sousOperation.amount, decimals) + 0.0;
            sousOperation.entryAmount = RoundDecimal(sousOperation.entryAmount, decimals) + 0.0;
            sousOperation.tvaAmount = RoundDecimal(sousOperation.tvaAmount, decimals) + 0.0;
            return true;
        }
        case splitdialog::kPredefinedButton: {
            int16_t id = pendingPredefined;
            pendingPredefined = 0;
            WindowPosition& chooserPosition = mChooserPosition ? *mChooserPosition : sCentred;
            // A pending id skips the chooser. If the chooser is cancelled or the record no longer
            // exists, the items stay as they are, but label completion is turned off either way.
            if (id != 0 || ChooseSousOpPredefinie(mCompte, id, 0, 0, chooserPosition)) {
                SousOpPredefinie predefined;
                InitSousOpPredefinie(predefined);
                if (mCompte.GetSsOpPredsSet().ReadRecordIfExists(id, predefined))
                    ApplySousOpPredefinie(operation, predefined, &operationFunctions);
            }
            LabelItem.SetCompletionContext(false, operation, sousOperation);
            break;
        }
        case splitdialog::kDico:
            // The selection is fetched before IsExitHit gets the hit, so the button's word is
            // current. The answer of IsExitHit is dropped, so this hit cannot close the dialog.
            LabelItem.GetSelectedText(proposedWord);
            IsExitHit(hit);
            break;
        case splitdialog::kComplement:
            // The amount item takes the magnitude and the side takes the sign: a remainder of -50
            // shows 50 on side 1, while 0 shows on side 2.
            AmountItem.SetText(FormatAmount(std::fabs(remaining)));
            DepRecItem.SetSelection(remaining >= 0.0 ? 2 : 1);
            break;
        case splitdialog::kTvaRate:
        case splitdialog::kTvaRate + 1:
            // IsExitHit gets the hit before the selected rate is read, and its answer is ignored
            // so that choosing a rate keeps the dialog open.
            IsExitHit(hit);
            ChangeTauxTVA(TvaRateItem.GetSelectedRecord(), &operationFunctions);
            break;
        default:
            exit = IsExitHit(hit);
            break;
        }
        previousHit = hit;
        if (exit)
            return false;
    }
}

// Duplicate wins over new: with both flags set the title is text 6, not text 5.
void VRLDizoroDsOperationDialog::SetTitleFor(bool isNew, bool isDuplicate)
{
    const int16_t index = isDuplicate ? kTextDuplicateTitle : isNew ? kTextNewTitle : kTextEditTitle;
    SetTitle(Str255::FromStringTable(kTitleList, index));
}

void VRLDizoroDsOperationDialog::ShowSousOperation(const OperationRecord& operation,
                                                   const SousOperationRecord& sousOperation, bool keep)
{
    // What the label loads (`keep`) fills only the items the person has not hit in this run.
    const auto fills = [this, keep](int32_t id, bool list = false) {
        // A list item counts as touched when either of its two ids was hit; a text item has one id
        // to test.
        return !keep || !(IsTouched(id) || (list && IsTouched(id + 1)));
    };
    // A nonzero line decides its own side. A zero line follows the operation, and if that is zero
    // as well, a security gets side 2 and any other operation side 1.
    bool income = false;
    if (sousOperation.amount != 0.0)
        income = sousOperation.amount > 0.0;
    else
        income = operation.isTitre != 0 ? operation.amount >= 0.0 : operation.amount > 0.0;

    if (fills(splitdialog::kAmount)) {
        // Recording the loaded amount, and the loaded rate further down, makes UpdateTaxAmount see
        // no change, so the stored VAT is not replaced by a computed one until the amount or rate
        // differs.
        mLastAmount = std::fabs(sousOperation.amount);
        const Str255 amountText =
            FormatEntryAmount(sousOperation.amount, sousOperation.entryAmount, sousOperation.entryCurrency);
        AmountItem.SetText(amountText);
        // The text and the three figures must be set together, because OK takes the figures
        // whenever the text still matches.
        mShownAmountText = amountText;
        mShownAmount = std::fabs(sousOperation.amount);
        mShownEntryAmount = std::fabs(sousOperation.entryAmount);
        mShownEntryCurrency = sousOperation.entryCurrency;
    }
    LabelItem.SetText(Str255(sousOperation.label));
    if (fills(splitdialog::kDepRec, true))
        DepRecItem.SetSelection(income ? 2 : 1);
    if (fills(splitdialog::kTvaRate, true)) {
        mLastTvaRate = sousOperation.tvaId;
        TvaRateItem.SelectRecord(sousOperation.tvaId);
    }
    if (fills(splitdialog::kTvaAmount))
        TvaAmountItem.SetText(FormatAmount(std::fabs(sousOperation.tvaAmount)));
    if (fills(splitdialog::kCategory, true))
        CategoryItem.SelectRecord(sousOperation.categoryId);
    if (fills(splitdialog::kAffectation, true))
        AffectationItem.SelectRecord(sousOperation.affectationId);
    if (!keep) {
        // A month outside 1 to 12 is shown as no selection. A stored 13 therefore selects 0, and
        // OK leaves the 13 in place.
        MonthItem.SetSelection(
            sousOperation.month >= 1 && sousOperation.month <= 12 ? int16_t(sousOperation.month) : 0);
        LabelItem.SelectAll();
    }
}

// Fills the items from a predefined split line and leaves the caller's record alone; the values
// reach it through OK like typed ones.
void VRLDizoroDsOperationDialog::ApplySousOpPredefinie(const OperationRecord& operation,
                                                       const SousOpPredefinie& predefined,
                                                       CPFunctionsProvider* functions)
{
    Str255 amountText(predefined.amountFormula);
    if (predefined.hasAmount != 0) {
        Str255 answer;
        // Asked before any item is changed, so a cancelled or empty answer beeps and leaves the
        // dialog exactly as it was. The answer replaces the record's formula.
        if (!AskTextById(kQuestionList, kTextAskAmount, answer) || answer.GetLength() == 0) {
            Beep();
            return;
        }
        amountText = answer;
    }
    if (predefined.type == 0)
        DepRecItem.SetSelection(1);
    else if (predefined.type == 1)
        DepRecItem.SetSelection(2);
    else
        DepRecItem.SetSelection(operation.amount > 0.0 ? 2 : 1);
    // The rule is resolved against the operation's month. A result outside 1 to 12 leaves the
    // month item untouched.
    const int16_t month = VRLMonthOfRule(predefined.monthRule, int16_t(operation.month));
    AmountItem.SetText(amountText);
    if (month >= 1 && month <= 12)
        MonthItem.SetSelection(month);
    CategoryItem.SelectRecord(uint8_t(predefined.ownCategory) != 0 ? operation.categoryId
                                                                   : predefined.categoryId);
    AffectationItem.SelectRecord(predefined.byte530 != 0 ? operation.affectationId
                                                         : predefined.affectationId);
    // The VAT rate id sits before the category flag; the VAT amount is computed again whenever
    // the applied rate is not the one it was computed for.
    TvaRateItem.SelectRecord(predefined.int514);
    // Called once the amount and the rate are both set, so one computation covers both. A formula
    // that fails is announced, and the label is still filled afterwards.
    UpdateTaxAmount(functions);

    Str255 label(predefined.label);
    // Expanded with the account's variables alone, then cut to the field width. The variables of
    // the operation and the split line come into play when OK expands the label.
    ExpandVariables(label, true, mCompte);
    label.InitFromPStringMax(label, kLabelWidth);
    LabelItem.SetText(label);
    LabelItem.SelectAll();
}

// Index 22 is looked up in list 351 and every other index in list 442, so another message from
// list 351 would need its own test here.
bool VRLDizoroDsOperationDialog::Evaluate(CPDialogTextItem& item, CPFunctionsProvider* functions,
                                          int16_t textIndex, double& value)
{
    return EvaluateFormulaField(
        item, functions, textIndex == kTextBadFormula ? kSplitErrorTextList : kTitleList, textIndex, value);
}

// If the amount does not evaluate, the VAT text and the remembered values stay unchanged, so the
// next successful call still notices the difference.
void VRLDizoroDsOperationDialog::UpdateTaxAmount(CPFunctionsProvider* functions, bool announce)
{
    const int16_t rate = TvaRateItem.GetSelectedRecord();
    double value = 0.0;
    if (announce ? !Evaluate(AmountItem, functions, kTextBadFormula, value)
                 : !EvaluateFormulaFieldQuietly(AmountItem, functions, value))
        return;
    // A VAT typed by hand survives while the rate and amount stay the same: after a computation
    // for 120, leaving the amount at 120 again rewrites nothing, whereas 130 replaces the VAT.
    if (rate != mLastTvaRate || value != mLastAmount) {
        mLastTvaRate = rate;
        mLastAmount = value;
        TvaAmountItem.SetText(FormatAmount(std::fabs(mCompte.ComputeVATAmount(value, rate))));
    }
}

// Selecting the same rate again returns before the amount is evaluated, so it neither replaces the
// VAT nor raises a formula message.
void VRLDizoroDsOperationDialog::ChangeTauxTVA(int16_t rate, CPFunctionsProvider* functions)
{
    if (rate == mLastTvaRate)
        return;
    UpdateTaxAmount(functions);
    // Must follow UpdateTaxAmount, which compares against the old rate to detect the change. It
    // also records the rate when the amount could not be evaluated.
    mLastTvaRate = rate;
}

Str255 VRLDizoroDsOperationDialog::FormatAmount(double value) const
{
    return FormatGroupAmount(value);
}
