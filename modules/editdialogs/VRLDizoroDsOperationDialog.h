#pragma once
// Dialog 1008 "Sous-opération": one split line of an operation, its label, side, amount, VAT,
// category, month and affectation. The dialog stores nothing; the caller adds or rewrites the
// split line it accepted.

#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountRecords.h"
#include "model/account/OperationRecord.h"
#include "modules/editdialogs/VRLOperationComboItems.h"
#include "modules/editdialogs/VRLSsOpLibelleTextItem.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogLineItem.h"
#include "ui/dialogs/CPDialogStaticTextItem.h"
#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/dialogs/CPMonthsComboItem.h"
#include "ui/dialogs/CPResourceSetComboItem.h"

class CPFunctionsProvider;
class VRLCompte;

// Control ids of template 1008.
namespace splitdialog {
constexpr int32_t kPredefinedButton = 3;
constexpr int32_t kLabel = 5;
constexpr int32_t kDico = 6;
constexpr int32_t kDepRec = 8;
constexpr int32_t kAmount = 11;
constexpr int32_t kComplement = 12;
constexpr int32_t kTvaRate = 14;
constexpr int32_t kTvaAmount = 17;
constexpr int32_t kTvaAmountStatic = 18;
constexpr int32_t kCategory = 22;
constexpr int32_t kMonth = 25;
constexpr int32_t kAffectation = 28;
} // namespace splitdialog

class VRLDizoroDsOperationDialog : public CPDialog {
public:
    static constexpr int32_t kTemplateId = 1008;

    VRLDizoroDsOperationDialog(VRLCompte& compte, WindowPosition* position);
    ~VRLDizoroDsOperationDialog() override;

    // True with the split line holding the entered values; false with it as it was (except that
    // a security operation's split line loses its VAT at once).
    bool Run(bool isNew, bool isDuplicate, const OperationRecord& operation, int16_t predefinedId,
             SousOperationRecord& sousOperation);
    // Whether "Saisie rapide" lets the label complete (no register: on).
    void SetQuickEntry(bool on) { mQuickEntry = on; }

    void SetTitleFor(bool isNew, bool isDuplicate);
    // Fills the items from a split line; `keep` leaves the month and the focus alone.
    void ShowSousOperation(const OperationRecord& operation, const SousOperationRecord& sousOperation,
                           bool keep);
    void ApplySousOpPredefinie(const OperationRecord& operation, const SousOpPredefinie& predefined,
                               CPFunctionsProvider* functions);
    // `announce`: a refused amount is said (not on the way to OK, which says it itself).
    void UpdateTaxAmount(CPFunctionsProvider* functions, bool announce = true);
    void ChangeTauxTVA(int16_t rate, CPFunctionsProvider* functions);

    VRLCompte& GetCompte() { return mCompte; }

    VRLSsOpLibelleTextItem LabelItem;
    VRLDepRecComboItem DepRecItem;
    CPDialogTextItem AmountItem;
    CPResourceSetComboItem TvaRateItem;
    CPDialogTextItem TvaAmountItem;
    CPDialogStaticTextItem TvaAmountStaticItem;
    CPDialogLineItem LineItem;
    CPMonthsComboItem MonthItem;
    CPResourceSetComboItem CategoryItem;
    CPResourceSetComboItem AffectationItem;

private:
    void RemoveRow(int32_t fromId, int32_t toId, int32_t firstMoved, int32_t firstHidden, int32_t lastHidden);
    bool Evaluate(CPDialogTextItem& item, CPFunctionsProvider* functions, int16_t textIndex, double& value);
    Str255 FormatAmount(double value) const;

    VRLCompte& mCompte;
    WindowPosition* mChooserPosition;
    bool mQuickEntry = true;
    double mLastAmount = 0.0;
    // The line's amount as loaded and the text it was shown as, kept when OK leaves the text as
    // shown.
    Str255 mShownAmountText;
    double mShownAmount = 0.0;
    double mShownEntryAmount = 0.0;
    uint32_t mShownEntryCurrency = 0;
    int16_t mLastTvaRate = 0;
};
