#pragma once
// Dialog 1001 "Opération": the form in which every operation of an account is entered or
// changed. The caller owns the record: Run loads it, follows the user's work with the field rules
// (mode and cheque number, side, state, date and month, bank date, VAT, quantity, predefined
// operations) and, on acceptance, writes the checked, signed and rounded values back into it.
// The dialog stores no operation itself; only cheque books advance at OK.

#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountRecords.h"
#include "model/account/OperationRecord.h"
#include "modules/editdialogs/VRLOpLibelleTextItem.h"
#include "modules/editdialogs/VRLOperationComboItems.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPDialogDateTextItem.h"
#include "ui/dialogs/CPDialogLineItem.h"
#include "ui/dialogs/CPDialogStaticTextItem.h"
#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/dialogs/CPMonthsComboItem.h"
#include "ui/dialogs/CPResourceSetComboItem.h"

class CPFunctionsProvider;
class VRLCompte;

// The month a month rule (-3, -2, -1) gives for a date's month; any other value is a fixed month.
int16_t VRLMonthOfRule(int16_t rule, int16_t month);

// Control ids of template 1001.
namespace operationdialog {
constexpr int32_t kPredefinedButton = 4;
constexpr int32_t kSplitButton = 3;
constexpr int32_t kLabel = 6;
constexpr int32_t kDico = 7;
constexpr int32_t kDate = 9;
constexpr int32_t kDepRec = 10;
constexpr int32_t kAmount = 13;
constexpr int32_t kAmountStatic = 14;
constexpr int32_t kNull = 15;
constexpr int32_t kQuantity = 16;
constexpr int32_t kTvaRate = 18;
constexpr int32_t kTvaAmount = 21;
constexpr int32_t kTvaAmountStatic = 22;
constexpr int32_t kMode = 25;
constexpr int32_t kNumber = 28;
constexpr int32_t kTransfer = 29;
constexpr int32_t kStatus = 32;
constexpr int32_t kCategory = 35;
constexpr int32_t kMonth = 38;
constexpr int32_t kAffectation = 41;
constexpr int32_t kBankDateCaption = 50;
constexpr int32_t kEstimatedDateCaption = 51;
constexpr int32_t kBankDate = 52;
constexpr int32_t kStatement = 54;
} // namespace operationdialog

// What the register gives the dialog when it is open: its "Saisie rapide" option and its current
// statement number. Without a register: completion on, no statement number.
struct VRLOperationRegisterParams {
    bool quickEntry = true;
    Str255 statementNumber;
};

class VRLCompteOperationDialog : public CPDialog {
public:
    static constexpr int32_t kTemplateId = 1001;

    // `position` is the remembered position the lists and choosers open at (may be null).
    VRLCompteOperationDialog(VRLCompte& compte, WindowPosition* position);
    ~VRLCompteOperationDialog() override;

    // True when the record was validated and written back ("OK", "Sous-op.", or a predefined
    // operation whose split lines the user accepted); the record is untouched otherwise.
    // `splitLines` in: the caller takes split lines after the dialog; out: true after "Sous-op."
    // and "Prédéfinies", false after "OK". `subOpsPressed`: the hit was "Sous-op.".
    // `predefinedForSplits`: the predefined operation whose split lines the user accepted.
    bool Run(bool isNew, bool isDuplicate, int16_t predefinedId, OperationRecord& record, bool& splitLines,
             bool& subOpsPressed, int16_t& predefinedForSplits, bool fromDownloadedLine);

    // The register's settings the next runs use.
    void SetRegisterParams(const VRLOperationRegisterParams& params) { mRegisterParams = params; }

    // Field rules.
    void LoadRecord(const OperationRecord& record, bool fromLabel);
    bool ApplyPredefined(const OpPredefinie& predefined);
    void UpdateTitle(const Str255* text);
    void ModeChanged(int16_t mode);
    void DepRecChanged(uint8_t side);
    void StatusChanged(uint8_t state);
    void ProposeChequeNumber();
    void UpdateBankDate(int32_t date);
    void UpdateMonthFromDate(int32_t date);
    void MonthChanged(int16_t month);
    // `announce`: a refused amount is said (not on the way to OK, which says it itself).
    void UpdateTvaAmount(bool announce = true);
    void TvaRateChanged(int16_t rate);
    bool AskQuantity();
    void SetQuantity(double quantity);

    VRLCompte& GetCompte() { return mCompte; }
    const Str255& GetTitleText() const { return mTitle; }
    int16_t GetChequierId() const { return mChequierId; }
    int16_t GetTransferTarget() const { return mTransferTarget; }
    bool IsMonthChosen() const { return mMonthChosen; }

    // Items, in the order the dialog builds them.
    VRLOpLibelleTextItem LabelItem;
    CPDialogDateTextItem DateItem;
    VRLDepRecComboItem DepRecItem;
    CPDialogStaticTextItem AmountStaticItem;
    CPDialogTextItem AmountItem;
    CPDialogCheckBox NullCheckBox;
    CPDialogCheckBox TransferCheckBox;
    CPResourceSetComboItem TvaRateItem;
    CPDialogTextItem TvaAmountItem;
    CPDialogStaticTextItem TvaAmountStaticItem;
    CPResourceSetComboItem ModeItem;
    CPDialogTextItem NumberItem;
    CPDialogLineItem UpperLineItem;
    CPMonthsComboItem MonthItem;
    CPResourceSetComboItem CategoryItem;
    CPResourceSetComboItem AffectationItem;
    VRLOpStatusComboItem StatusItem;
    CPDialogLineItem LowerLineItem;
    CPDialogDateTextItem BankDateItem;
    CPDialogTextItem StatementItem;

private:
    // What the bank date shown was made from.
    void NoteBankDateBasis(int32_t date, int16_t mode, uint8_t side);
    struct RunState;

    void RemoveRow(int32_t fromId, int32_t toId, int32_t firstMoved, int32_t firstHidden, int32_t lastHidden);
    void RefreshBeforeWait(RunState& run);
    bool LeaveField(int32_t previousHit, int32_t& hit);
    bool ApplyPredefinedHit(RunState& run, int32_t& hit, int16_t id);
    bool Store(RunState& run);
    bool EvaluateAmount(CPDialogTextItem& item, CPFunctionsProvider* functions, double& value);
    int32_t DateOf(const CPDialogDateTextItem& item) const;
    uint8_t CurrentSide() const;
    uint8_t CurrentState() const;
    Str255 FormatAmount(double value) const;
    Str255 FormatQuantity(double value) const;
    bool TitreWording(bool bought, Str255& text) const;
    bool ChooseTitreAndQuantity();
    Str255 NextNumberOfBook() const;
    // The person's own item: one they hit in this run (a list by either of its ids). What the
    // label's completion loads never replaces it.
    bool IsPersonsItem(int32_t id) const;
    // The value date the date rule gives for a record's date, its mode and side.
    int32_t ValueDateOf(int32_t date, int16_t mode, uint8_t side);

    VRLCompte& mCompte;
    WindowPosition* mChooserPosition;
    VRLOperationRegisterParams mRegisterParams;
    bool mIsNew = false;
    bool mIsDuplicate = false;
    bool mFromDownloadedLine = false;
    Str255 mTitle;
    double mLastAmount = 0.0;
    // The amount of the record loaded last and the text it was shown as: a pass that leaves the
    // text as shown keeps them, so that changing another field never reads the amount again (at
    // today's rate, or a currency the text cannot name).
    Str255 mShownAmountText;
    double mShownAmount = 0.0;
    double mShownEntryAmount = 0.0;
    uint32_t mShownEntryCurrency = 0;
    int16_t mLastMode = 0;
    uint8_t mLastDepRec = 2;
    uint8_t mLastStatus = 255;
    int16_t mLastTvaRate = 0;
    int16_t mLastMonth = 0;
    bool mModeRulesPending = false;
    int16_t mChequierId = 0;
    int16_t mTransferTarget = 0;
    // The bank date the program put in the field (the date rule's, or the one loaded): changes of
    // the date, the mode or the side it stands for (its basis) move it. A field that shows another
    // holds what the person typed in this run, which stays.
    int32_t mDerivedBankDate = 0;
    bool mBankDateBasisKnown = false;
    int32_t mBankDateBasisDate = 0;
    int16_t mBankDateBasisMode = 0;
    uint8_t mBankDateBasisSide = 0;
    bool mIsTitreOperation = false;
    int16_t mTitreId = 0;
    double mQuantity = 0.0;
    bool mMonthChosen = false;
    bool mQuantityShown = false;
};
