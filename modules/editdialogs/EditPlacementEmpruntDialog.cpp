/*
 * Runs the modal calculator for savings and loans, and turns a confirmed answer into the items of
 * a repetition. The loop in Run drives everything: each pass reads the fields of the selected kind
 * into working values, lays the panels out again when needed, refreshes or blanks the results,
 * then waits for a hit. Most hits only change a flag or an item, and the next pass makes the
 * change visible. The caller's record is read once at construction and written once, on OK, after
 * every check has passed.
 */
#include "modules/editdialogs/EditPlacementEmpruntDialog.h"

#include "foundation/CPDialogServices.h"
#include "foundation/ClipboardFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "modules/editdialogs/PlacementEmpruntCalculations.h"
#include "modules/editdialogs/VRLAmortissementTable.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPDialogComboItem.h"
#include "ui/dialogs/CPDialogControlItem.h"
#include "ui/dialogs/CPDialogGroupItem.h"
#include "ui/dialogs/CPDialogLongTextItem.h"
#include "ui/dialogs/CPDialogNumTextItem.h"
#include "ui/dialogs/CPDialogPopUpItem.h"
#include "ui/dialogs/CPDialogRadioButton.h"
#include "ui/dialogs/CPDialogStaticTextItem.h"

#include <string>

namespace {

constexpr int32_t kTemplateId = 1033;
constexpr int16_t kKindList = 52;
constexpr int16_t kCalcTextList = 369;
constexpr int16_t kTextAmount = 7;         // 36907 "Montant"
constexpr int16_t kTextCapital = 8;        // 36908 "Capital"
constexpr int16_t kTextDonnees = 17;       // 36917
constexpr int16_t kTextAmortissement = 18; // 36918
constexpr int16_t kTextCountTooLarge = 27; // 36927 more payments than the count field shows
constexpr int16_t kFirstQuestionText = 1;  // 36901 + 2 × (kind - 1), the second follows
constexpr int16_t kPlaceholderList = 442;
constexpr int16_t kTextPlaceholder1 = 10; // 44210 "Texte 1"
constexpr int16_t kTextPlaceholder2 = 11; // 44211 "Texte 2"

// Control ids of template 1033.
enum : int32_t {
    kKindPopUp = 3,
    kKindBox = 4,
    kSavingsPanel = 5,
    kQuestion1 = 6,
    kQuestion2 = 7,
    kQuestion1Text = 8,
    kQuestion2Text = 9,
    kAmountLabel = 10,
    kSavingsAmount = 11,
    kSavingsRate = 13,
    kSavingsYearlyRate = 14,
    kSavingsMonthlyRate = 15,
    kSavingsDuration = 17,
    kSavingsYears = 18,
    kSavingsMonths = 19,
    kSavingsResult = 20,
    kLoanPanel = 21,
    kLoanAmount = 23,
    kLoanRate = 25,
    kLoanYearlyRate = 26,
    kLoanMonthlyRate = 27,
    kLoanDuration = 29,
    kLoanYears = 30,
    kLoanMonths = 31,
    kFees = 33,
    kInsurance = 35,
    kInsurancePercent = 36,
    kInsurancePerMonth = 37,
    kPaymentLine = 38,
    kInterestLine = 39,
    kCostLine = 40,
    kCalculer = 41,
    kScheduleButton = 42,
    kCopier = 43,
    kSchedulePanel = 44,
    kScheduleTitle = 45,
    kScheduleHeader = 46,
    kScheduleList = 47,
};

constexpr int16_t kQuestionFont = 1;
constexpr int16_t kQuestionSize = 10;
// Rates and insurance show this many decimals at most, so that an unchanged OK keeps them.
constexpr int16_t kRateDecimals = 4;

// A percentage field: up to four decimals, without trailing zeros.
class RateTextItem : public CPDialogPosNumTextItem {
public:
    RateTextItem(CPDialog* dialog, int32_t controlId, double value)
        : CPDialogPosNumTextItem(dialog, controlId, value, kRateDecimals, false, false)
    {
        // The base class receives the raw value, so the text is written a second time here to get
        // its trimmed form.
        RateTextItem::SetNum(value);
    }
    void SetNum(double value) override
    {
        std::string text(CalcNumberText(value, kRateDecimals, false).View());
        // Zeros are trimmed only behind a decimal comma: "5,2500" becomes "5,25" and "5,0000"
        // becomes "5". Without this test a whole "100" would shrink to "1".
        if (text.find(',') != std::string::npos) {
            while (!text.empty() && text.back() == '0')
                text.pop_back();
            if (!text.empty() && text.back() == ',')
                text.pop_back();
        }
        SetText(Str255::FromBytes(text));
    }
};

// Amounts follow the current group's settings; with no group they take two decimals and no
// thousands separator.
VRLCalcFormat GroupFormat()
{
    VRLCalcFormat format;
    format.decimals = CurrentGroupe ? CurrentGroupe->GetAmountDecimals() : 2;
    format.grouping = CurrentGroupe ? CurrentGroupe->GetUseThousandsSeparator() : false;
    return format;
}

Str255 CalcText(int16_t index)
{
    return Str255::FromStringTable(kCalcTextList, index);
}

// Why a repetition cannot take the calculator's answer, empty when it can.
Str255 RepetitionRefusal(const VRLPlacementRepetition& repetition, int32_t maxOccurrences)
{
    // A non-zero refusal is itself the index of its message in the calculator's text list.
    if (repetition.refusal != 0)
        return CalcText(repetition.refusal);
    // The limit itself is accepted: with a maximum of 9999, a count of 9999 passes and 10000 gets
    // the message, which quotes the count first and the limit second.
    if (repetition.count <= maxOccurrences)
        return Str255();
    Str255 message = CalcText(kTextCountTooLarge);
    uint8_t number[kPStringMax + 1];
    ReplacePlaceholder(message.GetPtr(), 1, IntegerToPString(repetition.count, number));
    ReplacePlaceholder(message.GetPtr(), 2, IntegerToPString(maxOccurrences, number));
    return message;
}

// One run of the calculator: its items, in the order they are built, and its working values.
class PlacementEmpruntCalculator {
public:
    PlacementEmpruntCalculator(PlacementEmprunt* record, bool showCancel, int32_t maxOccurrences);
    bool Run();

private:
    // The entry selected in the pop-up, which is the stored kind plus one. It can be ahead of
    // mShownKind until LayOut has run.
    int16_t Entry() const { return mKind.GetSelection(); }
    void ReadInputs(int16_t entry);
    void LayOut(int16_t entry);
    void ShowSchedule();
    void ShowResults();
    void ClearResults();
    void UpdateButtons();
    void ChooseQuestion(int32_t hit);
    void UpdateAmountLabel();
    void SetScheduleCaption(int16_t text);
    bool FieldsRead(bool forStore);
    // On OK for a repetition: the fields give a monthly amount, as many times as the count field
    // can hold.
    bool MakesRepetition();
    bool FieldRead(CPDialogNumTextItem& item, bool onLoanPanel);
    bool FieldRead(CPDialogLongTextItem& item, bool onLoanPanel);
    bool Refused(const Str255& message, CPDialogTextItem& item, bool onLoanPanel);
    // "Calculer" needs an amount and a rate above 0: an empty or null one is said, selected.
    bool CanCalculate();
    // The record as OK writes it from the fields.
    PlacementEmprunt FieldsRecord();
    void Copy();
    void LoadRecord(const PlacementEmprunt& record);

    // Owned by the caller and possibly null, in which case OK closes the dialog and writes
    // nothing.
    PlacementEmprunt* mRecord;
    // Zero or less means that no repetition takes the answer, so OK skips that check.
    int32_t mMaxOccurrences;
    // Declared ahead of the items because members are initialised in declaration order and the
    // amount fields take their decimals and grouping from it.
    VRLCalcFormat mFormat = GroupFormat();

    // Working values of the passes; a field holding a text it refuses gives no result.
    int16_t mShownKind = 0;
    bool mInputsRead = true;
    // Rebuilt by ReadInputs on every pass, for whichever kind is selected. Results, schedule and
    // copied text are all derived from it.
    VRLCalcValues mValues;
    double mFees = 0.0;
    double mInsurance = 0.0;
    bool mInsurancePerMonth = false;
    double mSavingsResult = 0.0;
    VRLLoanResults mLoan;
    // Set by "Calculer" and reset by ClearResults. While one of these two flags is on, its result
    // is computed again at each pass in which its kind shows with usable inputs.
    bool mSavingsResultOn = false;
    bool mLoanResultOn = false;
    // Survives a change of kind: going from the schedule to a savings kind and back to the loan
    // shows the schedule again.
    bool mScheduleShown = false;
    // Never reset once set, so leaving the opening kind and coming back to it still counts as a
    // change. FieldsRecord uses it to decide the kind byte.
    bool mKindChanged = false;

    // Must stay above the items, which all take its address when they are built; as the earlier
    // member it is also destroyed after them.
    CPDialog mDialog{kTemplateId};
    CPDialogGroupBoxPopUpItem mKind{&mDialog, kKindPopUp, kKindBox, kKindList, 1};
    CPDialogPanelItem mSavingsPanel{&mDialog, kSavingsPanel, kQuestion1, kSavingsResult, &mKind, false};
    CPDialogRadioButton mQuestion1{&mDialog, kQuestion1, kQuestion1, kQuestion2, true};
    CPDialogRadioButton mQuestion2{&mDialog, kQuestion2, kQuestion1, kQuestion2, false};
    CPDialogStaticTextItem mQuestion1Text{&mDialog, kQuestion1Text,
                                          Str255::FromStringTable(kPlaceholderList, kTextPlaceholder1), true};
    CPDialogStaticTextItem mQuestion2Text{&mDialog, kQuestion2Text,
                                          Str255::FromStringTable(kPlaceholderList, kTextPlaceholder2), true};
    CPDialogStaticTextItem mAmountLabel{&mDialog, kAmountLabel, CalcText(kTextAmount), true};
    CPDialogPosNumTextItem mSavingsAmount{&mDialog,         kSavingsAmount,   100000.0,
                                          mFormat.decimals, mFormat.grouping, false};
    RateTextItem mSavingsRate{&mDialog, kSavingsRate, 5.0};
    CPDialogRadioButton mSavingsYearlyRate{&mDialog, kSavingsYearlyRate, kSavingsYearlyRate,
                                           kSavingsMonthlyRate, true};
    CPDialogRadioButton mSavingsMonthlyRate{&mDialog, kSavingsMonthlyRate, kSavingsYearlyRate,
                                            kSavingsMonthlyRate, false};
    CPDialogMinMaxLongTextItem mSavingsDuration{&mDialog,         kSavingsDuration, 1,
                                                kCalcMinDuration, kCalcMaxDuration, false};
    CPDialogRadioButton mSavingsYears{&mDialog, kSavingsYears, kSavingsYears, kSavingsMonths, true};
    CPDialogRadioButton mSavingsMonths{&mDialog, kSavingsMonths, kSavingsYears, kSavingsMonths, false};
    CPDialogStaticTextItem mSavingsResultLine{&mDialog, kSavingsResult, true};
    CPDialogPanelItem mLoanPanel{&mDialog, kLoanPanel, kLoanPanel + 1, kCostLine, &mKind, false};
    CPDialogPosNumTextItem mLoanAmount{&mDialog,         kLoanAmount,      100000.0,
                                       mFormat.decimals, mFormat.grouping, false};
    RateTextItem mLoanRate{&mDialog, kLoanRate, 10.0};
    CPDialogRadioButton mLoanYearlyRate{&mDialog, kLoanYearlyRate, kLoanYearlyRate, kLoanMonthlyRate, true};
    CPDialogRadioButton mLoanMonthlyRate{&mDialog, kLoanMonthlyRate, kLoanYearlyRate, kLoanMonthlyRate,
                                         false};
    CPDialogMinMaxLongTextItem mLoanDuration{&mDialog,         kLoanDuration,    10,
                                             kCalcMinDuration, kCalcMaxDuration, false};
    CPDialogRadioButton mLoanYears{&mDialog, kLoanYears, kLoanYears, kLoanMonths, true};
    CPDialogRadioButton mLoanMonths{&mDialog, kLoanMonths, kLoanYears, kLoanMonths, false};
    CPDialogPosNumTextItem mFeesItem{&mDialog, kFees, 0.0, mFormat.decimals, mFormat.grouping, false};
    RateTextItem mInsuranceItem{&mDialog, kInsurance, 0.0};
    CPDialogRadioButton mInsurancePercent{&mDialog, kInsurancePercent, kInsurancePercent, kInsurancePerMonth,
                                          true};
    CPDialogRadioButton mInsuranceMonthly{&mDialog, kInsurancePerMonth, kInsurancePercent, kInsurancePerMonth,
                                          false};
    CPDialogStaticTextItem mPaymentLine{&mDialog, kPaymentLine, true};
    CPDialogStaticTextItem mInterestLine{&mDialog, kInterestLine, true};
    CPDialogStaticTextItem mCostLine{&mDialog, kCostLine, true};
    CPDialogPanelItem mSchedulePanel{&mDialog, kSchedulePanel, kScheduleTitle, kScheduleList, &mKind, false};
    CPDialogStaticTextItem mScheduleTitle{&mDialog, kScheduleTitle, true};
    VRLAmortissementHeader mScheduleHeader{&mDialog, kScheduleHeader};
    // Built from members of mValues, mLoan and mFormat, so those three have to be declared before
    // it.
    VRLAmortissementTable mScheduleList{
        &mDialog,      kScheduleList,      mValues.amount, mValues.monthlyRate,
        mLoan.payment, mLoan.interestCost, mFormat};
    // The kind byte exactly as loaded, kept because the pop-up cannot show a value above 3. It
    // stays 0 without a record.
    uint8_t mStoredKind = 0;
};

PlacementEmpruntCalculator::PlacementEmpruntCalculator(PlacementEmprunt* record, bool showCancel,
                                                       int32_t maxOccurrences)
    : mRecord(record), mMaxOccurrences(maxOccurrences)
{
    mQuestion1Text.SetFont(kQuestionFont, kQuestionSize, 0);
    mQuestion2Text.SetFont(kQuestionFont, kQuestionSize, 0);
    mScheduleTitle.SetFont(kQuestionFont, kQuestionSize, 0);
    mDialog.ShowItem(CPDialog::kCancelId, showCancel);
    // Hidden before the dialog is shown, since UpdateButtons first runs after Show.
    mDialog.HideItem(kCopier);
    // These fields are marked required for the Validate call in CanCalculate. The casts give the
    // braced list a single element type, which the range loop needs because amounts and rates are
    // of different classes.
    for (CPDialogNumTextItem* item :
         {static_cast<CPDialogNumTextItem*>(&mSavingsAmount),
          static_cast<CPDialogNumTextItem*>(&mSavingsRate), static_cast<CPDialogNumTextItem*>(&mLoanAmount),
          static_cast<CPDialogNumTextItem*>(&mLoanRate)})
        item->SetRequired(true);
    if (record != nullptr)
        LoadRecord(*record);
    // Comes after LoadRecord, which may have selected the second question and so changed the label
    // that applies.
    UpdateAmountLabel();
}

// Fills both the savings and the loan panel from the same record, whatever its kind, so that
// switching kind in the pop-up keeps the capital, rate and duration that were stored.
void PlacementEmpruntCalculator::LoadRecord(const PlacementEmprunt& record)
{
    mStoredKind = record.kind;
    mSavingsAmount.SetNum(record.capital);
    mLoanAmount.SetNum(record.capital);
    mSavingsRate.SetNum(record.rate);
    mLoanRate.SetNum(record.rate);
    mSavingsDuration.SetLong(record.int22);
    mLoanDuration.SetLong(record.int22);
    mFeesItem.SetNum(record.double28);
    mInsuranceItem.SetNum(record.double36);
    // A unit byte other than kCalcUnitYear selects the monthly button; the duration unit below
    // follows the same rule.
    const bool yearlyRate = record.byte20 == kCalcUnitYear;
    (yearlyRate ? mSavingsYearlyRate : mSavingsMonthlyRate).SetSelected(true);
    (yearlyRate ? mLoanYearlyRate : mLoanMonthlyRate).SetSelected(true);
    const bool years = record.byte26 == kCalcUnitYear;
    (years ? mSavingsYears : mSavingsMonths).SetSelected(true);
    (years ? mLoanYears : mLoanMonths).SetSelected(true);
    (record.byte44 == 0 ? mInsurancePercent : mInsuranceMonthly).SetSelected(true);
    (IsFirstQuestion(record.kind, record.byte10) ? mQuestion1 : mQuestion2).SetSelected(true);
    // A kind the system never writes shows as the loan.
    mKind.SetSelection(record.kind > 3 ? kCalcEmprunt : int16_t(record.kind + 1));
}

bool PlacementEmpruntCalculator::Run()
{
    mDialog.Show();
    // Taken after the constructor has applied the record, so it is the stored kind's entry rather
    // than the pop-up's initial one.
    const int16_t openingEntry = Entry();
    for (;;) {
        const int16_t entry = Entry();
        if (entry != openingEntry)
            mKindChanged = true;
        // Has to precede LayOut, which may show the schedule and then relies on the loan values of
        // this same pass.
        ReadInputs(entry);
        // Laying out selects the whole amount field, so doing it on every pass would move the
        // selection away from the field being edited.
        if (entry != mShownKind)
            LayOut(entry);
        if (mInputsRead && AreUsable(mValues))
            ShowResults();
        else
            ClearResults();
        UpdateButtons();

        const int32_t hit = mDialog.WaitItemHit();
        switch (hit) {
        case CPDialog::kOkId:
            // The fields are checked first because MakesRepetition builds a record from their
            // numbers. A refusal leaves the switch only, and the dialog stays open.
            if (!FieldsRead(true) || !MakesRepetition())
                break;
            if (mRecord != nullptr)
                *mRecord = FieldsRecord();
            return true;
        case CPDialog::kCancelId:
            return false;
        case kQuestion1:
        case kQuestion2:
        case kQuestion1Text:
        case kQuestion2Text:
            ChooseQuestion(hit);
            break;
        case kCalculer:
            // Only the flag is raised here; the next pass computes the result and writes its lines
            // in ShowResults.
            if (FieldsRead(false) && CanCalculate())
                (mShownKind < kCalcEmprunt ? mSavingsResultOn : mLoanResultOn) = true;
            break;
        case kScheduleButton:
            // The schedule opens only once a loan result is shown, but it can be closed even if
            // that result has been cleared since.
            if (mShownKind == kCalcEmprunt && (mLoanResultOn || mScheduleShown)) {
                mScheduleShown = !mScheduleShown;
                // The kind has not changed, so it is made stale on purpose: the next pass then
                // swaps the loan panel and the schedule.
                mShownKind = 0;
            }
            break;
        case kCopier:
            Copy();
            break;
        default:
            // Called for the dialog's own handling of the hit. Its answer is not used, so no hit
            // in this branch ends the loop.
            mDialog.IsExitHit(hit);
            break;
        }
    }
}

// The fields a command reads hold numbers: a refused text shows its message, with the field
// selected, and is never read as 0 or as its digits. OK also writes the loan's fees and
// insurance whatever the kind.
bool PlacementEmpruntCalculator::FieldsRead(bool forStore)
{
    // Checks stop at the first refused field, so one command raises one message at most.
    const int16_t entry = Entry();
    if (entry < kCalcEmprunt) {
        if (!FieldRead(mSavingsAmount, false) || !FieldRead(mSavingsRate, false) ||
            !FieldRead(mSavingsDuration, false))
            return false;
        if (!forStore)
            return true;
    } else if (!FieldRead(mLoanAmount, true) || !FieldRead(mLoanRate, true) ||
               !FieldRead(mLoanDuration, true)) {
        return false;
    }
    // Reached by the loan in both modes and by a savings kind on OK. Passing true lets Refused
    // switch to the loan panel, where these two fields are, before it selects one of them.
    return FieldRead(mFeesItem, true) && FieldRead(mInsuranceItem, true);
}

bool PlacementEmpruntCalculator::FieldRead(CPDialogNumTextItem& item, bool onLoanPanel)
{
    Str255 message;
    // Refused returns false after its alert, so the expression is true only for an accepted field.
    return item.ValidateNumber(message) || Refused(message, item, onLoanPanel);
}

bool PlacementEmpruntCalculator::FieldRead(CPDialogLongTextItem& item, bool onLoanPanel)
{
    // A duration is also checked against its range: 0 or 1000 years make no loan.
    Str255 message;
    return item.Validate(message) || Refused(message, item, onLoanPanel);
}

// Stricter than FieldsRead, which Run calls first: that one asks whether the texts are numbers,
// this one whether they are enough to calculate with. The amount is tried before the rate.
bool PlacementEmpruntCalculator::CanCalculate()
{
    const bool loan = Entry() >= kCalcEmprunt;
    for (CPDialogNumTextItem* item :
         {loan ? static_cast<CPDialogNumTextItem*>(&mLoanAmount) : &mSavingsAmount,
          loan ? static_cast<CPDialogNumTextItem*>(&mLoanRate) : &mSavingsRate}) {
        Str255 message;
        if (!item->Validate(message))
            return Refused(message, *item, loan);
    }
    return true;
}

bool PlacementEmpruntCalculator::MakesRepetition()
{
    // The null test also protects FieldsRecord below, which dereferences mRecord.
    if (mMaxOccurrences <= 0 || mRecord == nullptr)
        return true;
    const VRLPlacementRepetition repetition = PlacementRepetition(FieldsRecord());
    const Str255 refusal = RepetitionRefusal(repetition, mMaxOccurrences);
    if (refusal.GetLength() == 0)
        return true;
    const bool loan = Entry() >= kCalcEmprunt;
    // There is a message at this point, so a zero refusal code can only mean too many payments.
    // The duration is then the field to correct; for the other refusals it is the amount.
    const bool tooMany = repetition.refusal == 0;
    CPDialogTextItem& field = tooMany
                                  ? static_cast<CPDialogTextItem&>(loan ? mLoanDuration : mSavingsDuration)
                                  : static_cast<CPDialogTextItem&>(loan ? mLoanAmount : mSavingsAmount);
    return Refused(refusal, field, loan);
}

// A refused field of the loan panel out of view (a savings kind or the schedule in view) is
// brought into view first, so that the person sees what is refused.
bool PlacementEmpruntCalculator::Refused(const Str255& message, CPDialogTextItem& item, bool onLoanPanel)
{
    if (onLoanPanel && (mShownKind != kCalcEmprunt || mScheduleShown)) {
        mKind.SetSelection(kCalcEmprunt);
        // Cleared before LayOut, which would otherwise bring up the schedule instead of the
        // fields.
        mScheduleShown = false;
        LayOut(kCalcEmprunt);
        UpdateButtons();
    }
    ShowAlert(message);
    // Must come last: LayOut selects the loan amount, which would replace the selection of the
    // refused field.
    item.SelectAll();
    return false;
}

// Turns the fields of one kind into mValues. The refusal texts are dropped because this runs on
// every pass, also while a field is half typed; the messages are shown only by the commands,
// through FieldRead.
void PlacementEmpruntCalculator::ReadInputs(int16_t entry)
{
    Str255 refusal;
    VRLCalcInputs inputs;
    if (entry < kCalcEmprunt) {
        mInputsRead = mSavingsAmount.ValidateNumber(refusal) && mSavingsRate.ValidateNumber(refusal) &&
                      mSavingsDuration.Validate(refusal);
        // The numbers are taken even when a check above has failed; mInputsRead is what keeps Run
        // from showing results based on them.
        inputs.amount = mSavingsAmount.GetNum();
        inputs.ratePercent = mSavingsRate.GetNum();
        inputs.yearlyRate = mSavingsYearlyRate.IsSelected();
        inputs.duration = mSavingsDuration.GetLong();
        inputs.durationInYears = mSavingsYears.IsSelected();
        mValues = SavingsValues(inputs);
        // Fees and insurance keep the values of the last loan pass, which the savings results do
        // not use.
        return;
    }
    mInputsRead = mLoanAmount.ValidateNumber(refusal) && mLoanRate.ValidateNumber(refusal) &&
                  mLoanDuration.Validate(refusal) && mFeesItem.ValidateNumber(refusal) &&
                  mInsuranceItem.ValidateNumber(refusal);
    inputs.amount = mLoanAmount.GetNum();
    inputs.ratePercent = mLoanRate.GetNum();
    inputs.yearlyRate = mLoanYearlyRate.IsSelected();
    inputs.duration = mLoanDuration.GetLong();
    inputs.durationInYears = mLoanYears.IsSelected();
    inputs.fees = mFeesItem.GetNum();
    inputs.insurance = mInsuranceItem.GetNum();
    inputs.insurancePerMonth = mInsuranceMonthly.IsSelected();
    mValues = LoanValues(inputs);
    mFees = inputs.fees;
    mInsurance = inputs.insurance;
    mInsurancePerMonth = inputs.insurancePerMonth;
}

// Shows one panel out of savings, loan and schedule, and selects the amount when fields come into
// view. It records the entry as shown, so the next pass does not lay it out again.
void PlacementEmpruntCalculator::LayOut(int16_t entry)
{
    mShownKind = entry;
    const bool loan = entry == kCalcEmprunt;
    mSavingsPanel.SetVisible(entry >= kCalcPlacementSimple && entry < kCalcEmprunt);
    mLoanPanel.SetVisible(loan && !mScheduleShown);
    mSchedulePanel.SetVisible(loan && mScheduleShown);
    if (entry >= kCalcPlacementSimple && entry < kCalcEmprunt) {
        // Each savings kind has two consecutive texts: entry 1 uses 1 and 2, entry 2 uses 3 and 4,
        // entry 3 uses 5 and 6.
        const int16_t first = int16_t(kFirstQuestionText + 2 * (entry - 1));
        mQuestion1Text.SetText(CalcText(first));
        mQuestion2Text.SetText(CalcText(int16_t(first + 1)));
        mSavingsAmount.SelectAll();
    } else if (loan && mScheduleShown) {
        ShowSchedule();
    } else if (loan) {
        mLoanAmount.SelectAll();
        // The button names the view it leads to, so its caption changes together with the panel.
        SetScheduleCaption(kTextAmortissement);
    }
}

// The title, the rows and the copy all rest on the loan inputs just read.
void PlacementEmpruntCalculator::ShowSchedule()
{
    const bool usable = AreUsable(mValues);
    // Computed here because LayOut runs before ShowResults in a pass, and the rows need the
    // payment and the interest at once.
    if (usable)
        mLoan = LoanResults(mValues, mInsurance, mInsurancePerMonth);
    mScheduleTitle.SetText(ScheduleTitle(mValues, mFormat));
    // One row for each month of the loan, and an empty list when the values cannot be used.
    mScheduleList.SetRowCount(usable ? mValues.months : 0);
    // The same number of rows can hold other figures, for example after a change of rate, so a
    // redraw is requested in any case.
    mScheduleList.Invalidate();
    SetScheduleCaption(kTextDonnees);
}

// Called on every pass with usable values, so a shown result follows later changes of the fields
// without another "Calculer". Nothing is written while the flag of the kind in view is off.
void PlacementEmpruntCalculator::ShowResults()
{
    if (mSavingsResultOn && mShownKind < kCalcEmprunt) {
        mSavingsResult = SavingsResult(mShownKind, mQuestion1.IsSelected(), mValues);
        mSavingsResultLine.SetText(SavingsResultLine(mSavingsResult, mFormat));
        return;
    }
    // The loan's lines follow the loan panel's inputs only.
    if (!mLoanResultOn || mShownKind != kCalcEmprunt)
        return;
    // The schedule and its copy also read mLoan, so it is stored rather than used only for the
    // three lines.
    mLoan = LoanResults(mValues, mInsurance, mInsurancePerMonth);
    mPaymentLine.SetText(PaymentLine(mLoan, mInsurance, mInsurancePerMonth, mFormat));
    mInterestLine.SetText(InterestLine(mLoan, mValues.amount, mFormat));
    mCostLine.SetText(CostLine(mLoan, mFees, mFormat));
    mLoanPanel.Invalidate();
}

// Blanks the lines and lowers the flag with them: once an input has become unusable, correcting it
// does not bring the result back until "Calculer" is pressed again.
void PlacementEmpruntCalculator::ClearResults()
{
    if (mSavingsResultOn && mShownKind < kCalcEmprunt) {
        mSavingsResultLine.SetText(Str255());
        mSavingsResultOn = false;
    } else if (mLoanResultOn) {
        mPaymentLine.SetText(Str255());
        mInterestLine.SetText(Str255());
        mCostLine.SetText(Str255());
        mLoanResultOn = false;
    }
}

void PlacementEmpruntCalculator::UpdateButtons()
{
    const bool loan = mShownKind == kCalcEmprunt;
    mDialog.ShowItem(kScheduleButton, loan);
    // While the schedule shows, "Données" always leads back to the loan's fields.
    mDialog.EnableControl(kScheduleButton, mLoanResultOn || (loan && mScheduleShown));
    // "Calculer" and "Copier" have opposite conditions, so exactly one of them is visible at a
    // time.
    mDialog.ShowItem(kCalculer, !(loan && mScheduleShown));
    mDialog.ShowItem(kCopier, loan && mScheduleShown);
}

// A click on a question's text counts as a click on its button, which has to be selected
// explicitly. For a hit on the button itself that is left to IsExitHit, so the label is updated
// after it.
void PlacementEmpruntCalculator::ChooseQuestion(int32_t hit)
{
    if (hit == kQuestion1Text)
        mQuestion1.SetSelected(true);
    else if (hit == kQuestion2Text)
        mQuestion2.SetSelected(true);
    mDialog.IsExitHit(hit);
    UpdateAmountLabel();
}

void PlacementEmpruntCalculator::UpdateAmountLabel()
{
    mAmountLabel.SetText(CalcText(mQuestion1.IsSelected() ? kTextAmount : kTextCapital));
}

void PlacementEmpruntCalculator::SetScheduleCaption(int16_t text)
{
    // The button has no member item; this short-lived one only serves to reach its control by id.
    CPDialogControlItem button(&mDialog, kScheduleButton);
    button.SetTitle(CalcText(text));
}

// Builds the record without touching the caller's, so MakesRepetition can test an answer that may
// still be refused. mRecord must not be null, which both callers check. Starting from a copy keeps
// whatever the fields do not cover.
PlacementEmprunt PlacementEmpruntCalculator::FieldsRecord()
{
    PlacementEmprunt record = *mRecord;
    const int16_t entry = Entry();
    const bool savings = entry >= kCalcPlacementSimple && entry < kCalcEmprunt;
    if (savings) {
        // Reverses the shift of LoadRecord: entry 1 is stored as kind 0. It is set before the
        // question below, whose stored value depends on the kind.
        record.kind = uint8_t(entry - 1);
        record.capital = mSavingsAmount.GetNum();
        record.byte10 = AmountRoleOf(record.kind, mQuestion1.IsSelected());
        record.rate = mSavingsRate.GetNum();
        record.byte20 = mSavingsYearlyRate.IsSelected() ? kCalcUnitYear : kCalcUnitMonth;
        record.int22 = mSavingsDuration.GetLong();
        record.byte26 = mSavingsYears.IsSelected() ? kCalcUnitYear : kCalcUnitMonth;
    } else {
        // A stored kind above 3 opened as the loan and stays as it was unless the kind was changed.
        record.kind = mStoredKind > 3 && !mKindChanged ? mStoredKind : uint8_t(kCalcEmprunt - 1);
        record.capital = mLoanAmount.GetNum();
        record.byte10 = 0;
        record.rate = mLoanRate.GetNum();
        record.byte20 = mLoanYearlyRate.IsSelected() ? kCalcUnitYear : kCalcUnitMonth;
        record.int22 = mLoanDuration.GetLong();
        record.byte26 = mLoanYears.IsSelected() ? kCalcUnitYear : kCalcUnitMonth;
    }
    // Written for savings kinds too, which is why OK checks these two fields whatever the kind.
    record.double28 = mFeesItem.GetNum();
    record.double36 = mInsuranceItem.GetNum();
    record.byte44 = mInsurancePercent.IsSelected() ? 0 : 1;
    // The callers take the result as an amount: it is what the fields written give.
    record.double46 = PlacementEmpruntResult(record);
    return record;
}

// Its button shows only with the schedule, so mValues and mLoan hold the figures of the rows in
// view.
void PlacementEmpruntCalculator::Copy()
{
    const std::string text = AmortissementText(mValues, mLoan.payment, mLoan.interestCost, mFormat);
    // The length is that of the text alone, without a terminating zero.
    PutClipboardData(kClipboardTypeText, text.data(), int32_t(text.size()));
}

} // namespace

bool EditPlacementEmpruntDialog(PlacementEmprunt* record, bool showCancel, int32_t maxOccurrences)
{
    PlacementEmpruntCalculator calculator(record, showCancel, maxOccurrences);
    return calculator.Run();
}

bool OpenPlacementEmpruntCalculator(uint8_t kind)
{
    PlacementEmprunt record;
    // Initialised first and given its kind afterwards, so that the defaults cannot replace the
    // requested kind.
    InitPlacementEmprunt(record);
    record.kind = kind;
    // Mode 0 contains neither kPlacementEmpruntShowCancel nor kPlacementEmpruntForRepetition. The
    // record is local, so the answer ends with this call.
    return GetEditDialogServices().EditPlacementEmprunt(record, 0);
}

bool TakeBackPlacementEmprunt(const PlacementEmprunt& record, const VRLRepetitionItems& items)
{
    constexpr int16_t kMonthEntry = 3; // "Mois"
    constexpr int16_t kDepense = 1;
    constexpr int16_t kRecette = 2;
    const VRLPlacementRepetition repetition = PlacementRepetition(record);
    // Tested before any item is set, so a refused answer leaves the repetition as it was.
    if (const Str255 refusal = RepetitionRefusal(repetition, kMaxRepetitionCount); refusal.GetLength() > 0) {
        ShowAlert(refusal);
        return false;
    }
    // The answer is always a monthly repetition: a count of 120 becomes every 1 month, limited to
    // 120 times, with the limit box ticked.
    items.periodCount.SetLong(1);
    items.periodUnit.SetSelection(kMonthEntry);
    items.countLimit.SetChecked(true);
    items.limitCount.SetLong(repetition.count);
    // Without an amount the direction is left alone as well, since both come from the same answer.
    if (repetition.hasAmount) {
        items.type.SetSelection(repetition.income ? kRecette : kDepense);
        items.amount.SetText(FormatGroupAmount(repetition.monthlyAmount));
    }
    return true;
}
