// The field rules of the operation dialog: how the fields follow one another as the user works.

#include "foundation/AmountTexts.h"
#include "foundation/CPDialogServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/account/VRLDicoVariables.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "modules/editdialogs/ListActionDialogHelpers.h"
#include "modules/editdialogs/VRLCompteOperationDialog.h"
#include "port/sys/Collation.h"
#include "ui/dialogs/TypedNumberMessages.h"

#include <cmath>

namespace {

constexpr int16_t kRulesErrorTextList = 351;
constexpr int16_t kTextBadQuantity = 9;
constexpr int16_t kQuestionList = 353;
constexpr int16_t kTextAskDate = 3;
constexpr int16_t kTextAskAmount = 4;
constexpr int16_t kTextAskQuantity = 7;
constexpr int16_t kOperationTextList = 374;
constexpr int16_t kTextPurchase = 6;
constexpr int16_t kTextSale = 7;
constexpr int16_t kTextExpense = 8;
constexpr int16_t kTextIncome = 9;
constexpr int16_t kTextBuyTitres = 10;
constexpr int16_t kTextSellTitres = 11;
constexpr int16_t kTextBuyTitre = 12;
constexpr int16_t kTextSellTitre = 13;
constexpr int16_t kTextNull = 37;
constexpr int16_t kTextFree = 38;
constexpr int16_t kTitleList = 442;
constexpr int16_t kTextNewTitle = 1;
constexpr int16_t kTextDuplicateTitle = 2;
constexpr int16_t kTextEditTitle = 3;
constexpr int16_t kTextTransferTitle = 4;
// Longest label, in characters, that the dialog builds itself: expanded predefined labels and
// security wordings are cut to it before they reach the field.
constexpr int16_t kLabelWidth = 99;
constexpr int16_t kQuantityButtonRoom = 60;

WindowPosition sChooserCentred{-1, -1};

Str255 TextOf(const CPDialogTextItem& item)
{
    Str255 text;
    item.GetText(text);
    return text;
}

void ReplaceFirst(Str255& text, int digit, const Str255& argument)
{
    ReplacePlaceholder(text.GetPtr(), digit, argument.GetPtr());
}

} // namespace

// The month a month rule gives for a date's month; a value outside the three rules is a fixed
// month, given back unchanged.
int16_t VRLMonthOfRule(int16_t rule, int16_t month)
{
    // The year wraps at both ends: the previous rule turns January (1) into 12 and the next rule
    // turns December (12) into 1. The default branch doesn't check its value, so 0 or 20 comes
    // back as it is and callers must test for 1 to 12 before they select a month.
    switch (rule) {
    case kMonthRulePrevious:
        return month == 1 ? 12 : int16_t(month - 1);
    case kMonthRuleCurrent:
        return month;
    case kMonthRuleNext:
        return month == 12 ? 1 : int16_t(month + 1);
    default:
        return rule;
    }
}

// Serves two callers: a full load (`fromLabel` false) fills every field, while a label completion
// fills only what the person hasn't touched and leaves the date and month alone. The mLast...
// values are loaded together with their fields, so the change rules below don't take loaded values
// for edits.
void VRLCompteOperationDialog::LoadRecord(const OperationRecord& record, bool fromLabel)
{
    // A label typed or taken from the completion fills a securities operation's other fields: its
    // security, quantity, side and amount stay as the person set them up, as its date does.
    const bool keepTitre = fromLabel && mIsTitreOperation;
    // A completion on a securities operation keeps the securities form even when the record it
    // loads is an ordinary operation.
    const bool titreForm = keepTitre || record.isTitre != 0;
    // What the label loads fills only the items the person has not hit in this run: what they
    // typed, chose or ticked stays theirs.
    const auto fills = [this, fromLabel](int32_t id) { return !fromLabel || !IsPersonsItem(id); };
    OperationDefaults defaults;
    mCompte.GetDefaultValues(defaults);
    // UpdateTvaAmount compares against this amount. With a record of -120 it becomes 120, so
    // passing through an unchanged amount field leaves the stored VAT as loaded instead of
    // computing it again.
    if (!keepTitre && fills(operationdialog::kAmount))
        mLastAmount = std::fabs(record.amount);
    if (fills(operationdialog::kTvaRate))
        mLastTvaRate = record.tvaId;
    if (fills(operationdialog::kMode))
        mLastMode = record.modeId;
    if (fills(operationdialog::kStatus))
        mLastStatus = record.state;
    mLastMonth = int16_t(record.month);
    // Zero makes ProposeChequeNumber look the cheque book up again from the mode, so a book found
    // for an earlier record is not carried over.
    mChequierId = 0;
    if (fills(operationdialog::kTransfer))
        mTransferTarget = record.targetId;

    if (titreForm) {
        // The security must be known before SetQuantity, which looks up its name and price.
        // SetQuantity also derives a side, an amount and a title; on a full load the record's own
        // values are written over them further down.
        if (!keepTitre) {
            mTitreId = record.titreId;
            SetQuantity(record.quantity);
        }
        const Str255 sale = Str255::FromStringTable(kOperationTextList, kTextSale);
        const Str255 purchase = Str255::FromStringTable(kOperationTextList, kTextPurchase);
        // The entry is side + 1 in both forms: side 0 is a sale or an expense, side 1 a purchase
        // or an income. Only the wording changes, so the rules that test the side work for both.
        DepRecItem.SetItemText(1, &sale);
        DepRecItem.SetItemText(2, &purchase);
        NullCheckBox.SetTitle(Str255::FromStringTable(kOperationTextList, kTextFree));
        ShowItem(operationdialog::kQuantity);
        // The label is narrowed and its button moved once at most, and only if the two buttons
        // start at the same left edge. The flag stays set when the quantity button is hidden
        // later, otherwise each return to this form would take another 60 off the label.
        if (!mQuantityShown) {
            const Rect dico = GetItemBounds(operationdialog::kDico);
            const Rect quantity = GetItemBounds(operationdialog::kQuantity);
            if (dico.left == quantity.left) {
                ResizeItemBy(operationdialog::kLabel, int16_t(-kQuantityButtonRoom), 0);
                MoveItemBy(operationdialog::kDico, int16_t(-kQuantityButtonRoom), 0);
            }
            mQuantityShown = true;
        }
    } else {
        const Str255 expense = Str255::FromStringTable(kOperationTextList, kTextExpense);
        const Str255 income = Str255::FromStringTable(kOperationTextList, kTextIncome);
        DepRecItem.SetItemText(1, &expense);
        DepRecItem.SetItemText(2, &income);
        NullCheckBox.SetTitle(Str255::FromStringTable(kOperationTextList, kTextNull));
        HideItem(operationdialog::kQuantity);
    }

    // The sign gives the side: -50 is side 0, 50 is side 1. A zero amount has no sign, so a
    // securities record takes side 1 and any other record takes the account's default direction.
    const uint8_t side = record.amount == 0.0 ? (record.isTitre != 0 ? 1 : (defaults.direction != 0 ? 1 : 0))
                                              : (record.amount > 0.0 ? 1 : 0);
    if (!keepTitre) {
        if (fills(operationdialog::kAmount)) {
            const Str255 amountText =
                FormatEntryAmount(record.amount, record.entryAmount, record.entryCurrency);
            AmountItem.SetText(amountText);
            mShownAmountText = amountText;
            mShownAmount = std::fabs(record.amount);
            mShownEntryAmount = std::fabs(record.entryAmount);
            mShownEntryCurrency = record.entryCurrency;
        }
        if (fills(operationdialog::kDepRec)) {
            DepRecItem.SetSelection(int16_t(side + 1));
            mLastDepRec = side;
        }
        if (fills(operationdialog::kNull))
            NullCheckBox.SetChecked(record.fictive != 0);
    }
    if (fills(operationdialog::kTvaRate))
        TvaRateItem.SelectRecord(record.tvaId);
    if (fills(operationdialog::kTvaAmount))
        TvaAmountItem.SetText(FormatAmount(std::fabs(record.tvaAmount)));
    if (fills(operationdialog::kMode))
        ModeItem.SelectRecord(record.modeId);
    const bool number = fills(operationdialog::kNumber);
    if (number)
        NumberItem.SetText(Str255(record.noPiece));
    // States map to entries by adding one. A state above kStatePointe has no entry and gives
    // selection 0.
    if (fills(operationdialog::kStatus))
        StatusItem.SetSelection(record.state <= kStatePointe ? int16_t(record.state + 1) : 0);
    if (fills(operationdialog::kBankDate)) {
        BankDateItem.SetDate(record.pointedDate.Stored());
        // A loaded bank date is not the person's in this run, whoever gave it before (the rule, a
        // hand, the move past the last statement): it follows the rule once the date, the mode
        // or the side it stands for changes, and stays while they only are looked at.
        mDerivedBankDate = record.pointedDate.Stored();
        // The basis comes from the record, not from the fields. If the person has already chosen
        // another mode, the next UpdateBankDate can see the difference and work the date out
        // again.
        NoteBankDateBasis(record.date.Stored(), record.modeId, uint8_t(side));
    }
    if (fills(operationdialog::kStatement))
        StatementItem.SetText(Str255(record.releve));
    if (fills(operationdialog::kCategory))
        CategoryItem.SelectRecord(record.categoryId);
    if (fills(operationdialog::kAffectation))
        AffectationItem.SelectRecord(record.affectationId);
    if (!fromLabel) {
        DateItem.SetDate(record.date.Stored());
        MonthItem.SetSelection(record.month >= 1 && record.month <= 12 ? int16_t(record.month) : 0);
    }
    const Str255 label(record.label);
    // The field is rewritten only when its text differs from the record's in some way, case
    // included; a label that already matches is not touched.
    if (port::CompareText(TextOf(LabelItem).View(), label.View(), false) != 0 || TextOf(LabelItem) != label)
        LabelItem.SetText(label);
    if (!fromLabel)
        LabelItem.SelectAll();
    // An empty number is proposed at once on a full load. After a completion the work is put off:
    // the flag makes the next ModeChanged run its rules even though the mode equals mLastMode.
    if (number && PStringLength(record.noPiece) == 0) {
        if (fromLabel)
            mModeRulesPending = true;
        else
            ProposeChequeNumber();
    }
    Str255 wording;
    // TitreWording fills `wording` while the condition is evaluated, so the pointer is used only
    // once the text is complete. In the other cases null brings back the standard title, replacing
    // the one SetQuantity may have set.
    UpdateTitle(keepTitre && TitreWording(mQuantity > 0.0 && CurrentSide() == 1, wording) ? &wording
                                                                                          : nullptr);
}

// Both questions come before the first field is written, so a cancelled, empty or unreadable
// answer returns false with the form as it was. A downloaded line keeps its own amount, side and
// state, and is not asked for an amount.
bool VRLCompteOperationDialog::ApplyPredefined(const OpPredefinie& predefined)
{
    int32_t date = predefined.date.Stored();
    if (predefined.hasDate != 0) {
        Str255 answer;
        DateToPString(mFromDownloadedLine ? DateOf(DateItem) : GetCurrentDateTime(), answer.GetPtr());
        if (!AskTextById(kQuestionList, kTextAskDate, answer) || answer.GetLength() == 0)
            return false;
        if (!ReadAnsweredDate(answer, date))
            return false;
    }
    Str255 amountText(predefined.amountFormula);
    if (predefined.hasAmount != 0 && !mFromDownloadedLine) {
        Str255 answer;
        if (!AskTextById(kQuestionList, kTextAskAmount, answer) || answer.GetLength() == 0) {
            Beep();
            return false;
        }
        amountText = answer;
    }
    // The rule applies to the date just answered: the next-month rule on a December date gives
    // January, while a fixed value of 6 gives June whatever the date.
    const int16_t month = VRLMonthOfRule(predefined.monthRule, GetMonthOfDate(date));

    if (!mFromDownloadedLine) {
        // Only types 0 and 1 name a side; any other value leaves the side shown.
        if (predefined.type <= 1)
            DepRecItem.SetSelection(int16_t(predefined.type + 1));
        AmountItem.SetText(amountText);
        StatusItem.SetSelection(predefined.state <= kStatePointe ? int16_t(predefined.state + 1) : 0);
        // Read back from the list, since the type may have left the side unchanged. DepRecChanged
        // then has the true current side to compare with.
        mLastDepRec = CurrentSide();
    }
    DateItem.SetDate(date);
    NullCheckBox.SetChecked(predefined.fictive != 0);
    TvaRateItem.SelectRecord(predefined.int516);
    ModeItem.SelectRecord(predefined.modeId);
    if (month >= 1 && month <= 12)
        MonthItem.SetSelection(month);
    CategoryItem.SelectRecord(predefined.categoryId);
    AffectationItem.SelectRecord(predefined.affectationId);

    // Noted along with the fields, so that a later ModeChanged or StatusChanged with these same
    // values finds nothing new to do.
    mLastMode = predefined.modeId;
    mLastStatus = predefined.state;
    mLastTvaRate = predefined.int516;
    mChequierId = 0;
    mTransferTarget = 0;

    // The number is emptied first because ProposeChequeNumber won't replace an existing one on a
    // downloaded line, and because a mode without a cheque book must not keep the old number.
    // Side, state and mode have to be in their fields by now: this call and UpdateBankDate read
    // them from there.
    NumberItem.SetText(Str255());
    ProposeChequeNumber();
    UpdateBankDate(date);
    UpdateTvaAmount();

    VRLDicoVariables dico(mCompte, &mCompte);
    Str255 label(predefined.label);
    ExpandVariables(label, false, dico);
    // Cut after the variables are expanded, as expansion can make the label longer than its stored
    // form.
    label.InitFromPStringMax(label, kLabelWidth);
    LabelItem.SetText(label);

    // A target set in the predefined operation wins over the mode's. If neither gives one, the
    // target becomes 0, unlike in ModeChanged, which keeps the current target.
    if (predefined.targetId != 0) {
        mTransferTarget = predefined.targetId;
    } else {
        int16_t target = 0;
        WindowPosition& position = mChooserPosition ? *mChooserPosition : sChooserCentred;
        mTransferTarget = mCompte.GetModeTarget(predefined.modeId, target, position, true) ? target : 0;
    }
    UpdateTitle(nullptr);
    LabelItem.SelectAll();
    return true;
}

void VRLCompteOperationDialog::UpdateTitle(const Str255* text)
{
    if (text) {
        mTitle = *text;
    } else {
        // A duplicate is tested first, so it gets its own title even when it is also marked as
        // new.
        const int16_t index = mIsDuplicate ? kTextDuplicateTitle : mIsNew ? kTextNewTitle : kTextEditTitle;
        mTitle.InitFromStringTable(kTitleList, index);
    }
    // A target that is no longer in the account's set adds nothing to the title.
    if (mTransferTarget != 0 && mCompte.GetTargetsSet().Exists(mTransferTarget)) {
        Str255 name;
        mCompte.GetTargetsSet().GetName(mTransferTarget, name);
        Str255 suffix = Str255::FromStringTable(kTitleList, kTextTransferTitle);
        ReplaceFirst(suffix, 1, name);
        // Joined in a std::string because title and suffix together can exceed what a Str255
        // holds: 250 and 20 bytes make 270, of which the first 255 are kept.
        std::string title(mTitle.View());
        title += suffix.View();
        mTitle = Str255::FromBytes(std::string_view(title).substr(0, 255));
    }
    // Before the window exists the text is only kept in mTitle, where GetTitleText can read it.
    if (HasWindow())
        SetTitle(mTitle);
}

// Runs the rules that depend on the mode: bank date, cheque number, then transfer target. The list
// is set first because UpdateBankDate and ProposeChequeNumber read the mode from it.
void VRLCompteOperationDialog::ModeChanged(int16_t mode)
{
    if (mode == mLastMode && !mModeRulesPending)
        return;
    ModeItem.SelectRecord(mode);
    UpdateBankDate(DateOf(DateItem));
    // Cheque numbers belong to side 0 and to states other than kStatePrevu. Outside these the
    // number field is left alone, whatever the new mode.
    if (CurrentState() != kStatePrevu && CurrentSide() == 0) {
        int16_t chequier = 0;
        Str255 piece;
        if (mCompte.NextChequeNumberForMode(mode, chequier, piece)) {
            // With the book set, ProposeChequeNumber asks that book directly instead of searching
            // by mode again.
            mChequierId = chequier;
            ProposeChequeNumber();
        } else {
            // The new mode has no book, so the number shown is dropped, except on a downloaded
            // line, which keeps the one it has.
            mChequierId = 0;
            if (!mFromDownloadedLine)
                NumberItem.SetText(Str255());
        }
    }
    int16_t target = 0;
    WindowPosition& position = mChooserPosition ? *mChooserPosition : sChooserCentred;
    if (mCompte.GetModeTarget(mode, target, position, true) && target != 0) {
        mTransferTarget = target;
        UpdateTitle(nullptr);
    }
    mLastMode = mode;
    mModeRulesPending = false;
}

void VRLCompteOperationDialog::DepRecChanged(uint8_t side)
{
    if (side == mLastDepRec)
        return;
    DepRecItem.SetSelection(int16_t(side + 1));
    if (side == 0) {
        // A number already in the field is kept; only an empty one is filled.
        if (TextOf(NumberItem).GetLength() == 0)
            ProposeChequeNumber();
    } else {
        // On side 1 a number is taken back only if it is the one the book would propose. With 1042
        // next, a field showing 1042 is emptied, while 1040 stays because the person must have
        // wanted it.
        const Str255 next = NextNumberOfBook();
        if (next.GetLength() != 0 && TextOf(NumberItem) == next)
            NumberItem.SetText(Str255());
    }
    // Called after the list shows the new side, which UpdateBankDate reads from there.
    UpdateBankDate(DateOf(DateItem));
    mLastDepRec = side;
}

// Moves the number, dates and statement along with the state. The list is set before the rest
// because ProposeChequeNumber reads the state from it and would refuse while it still showed
// kStatePrevu.
void VRLCompteOperationDialog::StatusChanged(uint8_t state)
{
    if (state == mLastStatus)
        return;
    StatusItem.SetSelection(int16_t(state + 1));
    if (mLastStatus == kStatePrevu && state != kStatePrevu) {
        if (TextOf(NumberItem).GetLength() == 0)
            ProposeChequeNumber();
    } else if (state == kStatePrevu) {
        // As for a change of side, only the number the book would propose is withdrawn.
        const Str255 next = NextNumberOfBook();
        if (next.GetLength() != 0 && TextOf(NumberItem) == next)
            NumberItem.SetText(Str255());
    }
    if (state != kStatePointe) {
        if (TextOf(DateItem).GetLength() == 0) {
            DateItem.SetDate(GetCurrentDateTime());
            DateItem.SelectAll();
        }
    } else {
        // Statement number and bank date are filled in only where empty, so existing entries
        // survive the change to kStatePointe.
        if (TextOf(StatementItem).GetLength() == 0)
            StatementItem.SetText(mRegisterParams.statementNumber);
        const int32_t date = DateOf(DateItem);
        if (TextOf(BankDateItem).GetLength() == 0 && date != 0) {
            BankDateItem.SetDate(date);
            mDerivedBankDate = date;
            // This bank date is a copy of the operation's date, not a result of the value date
            // rule. With no known basis, the next UpdateBankDate in another state works it out
            // even if date, mode and side are unchanged.
            mBankDateBasisKnown = false;
            BankDateItem.SelectAll();
        }
    }
    mLastStatus = state;
}

// Shows the next number of the book without using it up. Does nothing in state kStatePrevu, on
// side 1, or when no number is found, so whatever the field holds then stays.
void VRLCompteOperationDialog::ProposeChequeNumber()
{
    if (CurrentState() == kStatePrevu || CurrentSide() != 0)
        return;
    Str255 piece;
    bool found = false;
    // The first book found for the mode is remembered, and later calls keep to it until
    // mChequierId is reset to 0.
    if (mChequierId == 0) {
        int16_t chequier = 0;
        found = mCompte.NextChequeNumberForMode(ModeItem.GetSelectedRecord(), chequier, piece);
        if (found)
            mChequierId = chequier;
    } else {
        found = mCompte.NextChequeNumber(mChequierId, piece);
    }
    if (!found)
        return;
    if (mFromDownloadedLine && TextOf(NumberItem).GetLength() != 0)
        return;
    NumberItem.SetText(piece);
}

void VRLCompteOperationDialog::UpdateBankDate(int32_t date)
{
    // In state kStatePointe, and on a downloaded line, the bank date is not an estimate to be
    // recalculated.
    if (CurrentState() == kStatePointe || mFromDownloadedLine)
        return;
    // A bank date the person typed in this run is theirs: the field no longer shows the one the
    // program put there. A visit that typed nothing leaves it the program's.
    if (!SameDay(DateOf(BankDateItem), mDerivedBankDate))
        return;
    const int16_t mode = ModeItem.GetSelectedRecord();
    const uint8_t side = CurrentSide();
    // A shown bank date moves only when what it stands for changed: the date only tabbed
    // through, or chosen again, leaves it as it is.
    if (mDerivedBankDate != 0 && mBankDateBasisKnown && SameDay(date, mBankDateBasisDate) &&
        mode == mBankDateBasisMode && side == mBankDateBasisSide)
        return;
    // Reached when the basis changed, when it is unknown, or when the program's date is empty. The
    // result and its basis are stored together, so the next call can tell a typed date from this
    // one and a real change from a mere visit.
    const int32_t valueDate = ValueDateOf(date, mode, side);
    BankDateItem.SetDate(valueDate);
    mDerivedBankDate = valueDate;
    NoteBankDateBasis(date, mode, side);
}

void VRLCompteOperationDialog::NoteBankDateBasis(int32_t date, int16_t mode, uint8_t side)
{
    mBankDateBasisKnown = true;
    mBankDateBasisDate = date;
    mBankDateBasisMode = mode;
    mBankDateBasisSide = side;
}

// The date drives the month only until the person chooses one, and only if the account's default
// is one of the three relative rules; a default outside them leaves the month shown.
void VRLCompteOperationDialog::UpdateMonthFromDate(int32_t date)
{
    if (mMonthChosen || date == 0)
        return;
    OperationDefaults defaults;
    mCompte.GetDefaultValues(defaults);
    if (defaults.monthRule < kMonthRulePrevious || defaults.monthRule > kMonthRuleNext)
        return;
    const int16_t month = VRLMonthOfRule(defaults.monthRule, GetMonthOfDate(date));
    if (month >= 1 && month <= 12) {
        MonthItem.SetSelection(month);
        // Keeps MonthChanged from taking the month set here for the person's choice.
        mLastMonth = month;
    }
}

void VRLCompteOperationDialog::MonthChanged(int16_t month)
{
    // Once set, the flag is not cleared here, even if the person returns to the earlier month;
    // from then on UpdateMonthFromDate leaves the month alone.
    if (month != mLastMonth)
        mMonthChosen = true;
}

void VRLCompteOperationDialog::UpdateTvaAmount(bool announce)
{
    const int16_t rate = TvaRateItem.GetSelectedRecord();
    // No rate means zero VAT at once, without reading the amount, so an unreadable amount raises
    // no message here.
    if (rate == 0) {
        TvaAmountItem.SetText(FormatAmount(0.0));
        return;
    }
    double value = 0.0;
    if (announce ? !EvaluateAmount(AmountItem, &mCompte, value)
                 : !EvaluateFormulaFieldQuietly(AmountItem, &mCompte, value))
        return;
    // The VAT is replaced only when rate or amount changed. At the same rate, an amount still
    // reading 120 keeps a VAT adjusted by hand; 130 has it computed again.
    if (rate != mLastTvaRate || value != mLastAmount) {
        mLastTvaRate = rate;
        mLastAmount = value;
        TvaAmountItem.SetText(FormatAmount(std::fabs(mCompte.ComputeVATAmount(value, rate))));
    }
}

void VRLCompteOperationDialog::TvaRateChanged(int16_t rate)
{
    if (rate == mLastTvaRate)
        return;
    // The comparison inside UpdateTvaAmount needs the old rate, so the new one is noted
    // afterwards. That last line matters for rate 0, which UpdateTvaAmount doesn't note: going
    // from rate 2 to 0 and back to 2 then counts as a change and computes the VAT again.
    UpdateTvaAmount();
    mLastTvaRate = rate;
}

bool VRLCompteOperationDialog::AskQuantity()
{
    const auto decimals = uint16_t(GroupQuantityDecimals());
    // A refused answer is asked again as typed, selected, after the message says what to type.
    Str255 answer = FormatQuantity(mQuantity);
    // Ends only with a readable quantity or a cancel; a cancel returns false and leaves quantity,
    // side and amount as they were.
    for (;;) {
        if (!AskTextById(kQuestionList, kTextAskQuantity, answer))
            return false;
        const TypedAmount read = ReadTypedAmount(answer.GetPtr(), decimals);
        if (read.IsRead()) {
            SetQuantity(read.value);
            return true;
        }
        Str255 message = Str255::FromStringTable(kRulesErrorTextList, kTextBadQuantity);
        AppendTypedNumberHint(message, read.refusal, int16_t(decimals));
        ShowAlert(message);
    }
}

// "Achat de 3,00000 ACME" (`bought`) or "Vente de ...": the wording of the quantity; false, with "Achat de
// titres" or "Vente de titres", while no security of the account is chosen.
bool VRLCompteOperationDialog::TitreWording(bool bought, Str255& text) const
{
    if (mTitreId == 0 || !mCompte.GetTitresSet().Exists(mTitreId)) {
        text = Str255::FromStringTable(kOperationTextList, bought ? kTextBuyTitres : kTextSellTitres);
        return false;
    }
    Str255 name;
    mCompte.GetTitresSet().GetName(mTitreId, name);
    text = Str255::FromStringTable(kOperationTextList, bought ? kTextBuyTitre : kTextSellTitre);
    ReplaceFirst(text, 1, FormatQuantity(mQuantity));
    // The name goes in last, so no later replacement can hit characters inside the name itself.
    ReplaceFirst(text, 2, name);
    return true;
}

// The sign of the argument carries the side and mQuantity keeps the size: -3 stores 3 and selects
// side 0, a sale. mQuantity is set before TitreWording, which prints it.
void VRLCompteOperationDialog::SetQuantity(double quantity)
{
    const bool purchase = quantity >= 0.0;
    mQuantity = std::fabs(quantity);
    DepRecChanged(purchase ? 1 : 0);
    Str255 text;
    const bool named = TitreWording(quantity > 0.0, text);
    UpdateTitle(&text);
    Titre titre;
    // Without a known security there is no price or name, so only the quantity, side and title
    // change.
    if (!named || !mCompte.GetTitresSet().ReadRecordIfExists(mTitreId, titre))
        return;
    // The amount follows the price of the side: 3 at a buying price of 12.5 gives 37.5. In state
    // kStatePointe the amount already entered is kept.
    if (CurrentState() != kStatePointe) {
        const double price = purchase ? titre.buyPrice : titre.sellPrice;
        AmountItem.SetText(FormatAmount(std::fabs(mQuantity * price)));
        AmountItem.SelectAll();
    }
    // The wording serves as a label only if none was entered.
    if (TextOf(LabelItem).GetLength() == 0) {
        text.InitFromPStringMax(text, kLabelWidth);
        LabelItem.SetText(text);
    }
}
