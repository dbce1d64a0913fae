/*
 * Gives the edit dialogs their common steps: closing the gap of a removed row, evaluating formula
 * fields with or without alerts, moving text between records and items, and formatting amounts.
 * Decimals, separators and window positions come from CurrentGroupe, with fallbacks when no group
 * is open. Two small classes carry an amount between the currency it is kept in and the one shown:
 * built with the kept value, they give the shown one and later turn what was typed back.
 */
#include "modules/editdialogs/EditDialogHelpers.h"

#include "foundation/CPDialogServices.h"
#include "foundation/FormulaEvaluator.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/group/FiguresFormulaCurrency.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/editdialogs/ListActionDialogHelpers.h"
#include "ui/dialogs/CPDialog.h"
#include "ui/dialogs/CPDialogFormulaTextItem.h"
#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/dialogs/TypedFormulaNumbers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int16_t kTitleTextList = 442;
constexpr int16_t kTextFormulaNotInShownDevise = 18; // 44218

} // namespace

void RemoveDialogRow(CPDialog& dialog, int32_t fromId, int32_t toId, int32_t firstMoved, int32_t lastMoved,
                     int32_t lastButton, int32_t firstHidden, int32_t lastHidden)
{
    int16_t dh = 0;
    int16_t dv = 0;
    // Measured before anything moves, as the moves below can change this distance. The two ranges
    // are moved separately, so a control standing in both would rise twice.
    dialog.GetItemOffset(fromId, toId, dh, dv);
    if (dv > 0) {
        dialog.MoveItemsBy(firstMoved, lastMoved, 0, int16_t(-dv));
        dialog.MoveItemsBy(1, lastButton, 0, int16_t(-dv));
        dialog.ResizeBy(0, int16_t(-dv));
    }
    // Hidden even when the distance was 0 and nothing moved.
    dialog.ShowItems(firstHidden, lastHidden, false);
}

bool EvaluateFormulaField(CPDialogTextItem& item, CPFunctionsProvider* functions, int16_t list, int16_t index,
                          double& value)
{
    Str255 text;
    item.GetText(text);
    const auto decimals = uint16_t(GroupAmountDecimals());
    // Fault positions count from 1 and selections from 0: position 5 with length 3 selects 4 to 7.
    // A position or length of 0 is raised to 1, so a fault without a place selects 0 to 1.
    auto selectFault = [&item](int16_t position, int16_t length) {
        const int16_t start = int16_t(std::max<int16_t>(position, 1) - 1);
        item.SetSelection(start, int16_t(start + std::max<int16_t>(length, 1)));
    };
    // A number refused says what to type; the formula's own faults keep the evaluator's code. The
    // fault is selected once the message is closed, so that typing replaces it.
    if (const TypedFormulaFault fault = FindTypedFormulaFault(text.GetPtr(), decimals, functions);
        fault.IsFound()) {
        ShowAlert(TypedFormulaFaultMessage(fault, decimals));
        selectFault(fault.position, fault.length);
        return false;
    }
    int16_t error = 0;
    int16_t errorPosition = 0;
    int16_t errorLength = 0;
    if (EvaluateTypedFormula(text.GetPtr(), functions, decimals, value, error, errorPosition, errorLength))
        return true;
    ShowErrorById(error, list, index);
    selectFault(errorPosition, errorLength);
    return false;
}

bool EvaluateFormulaFieldQuietly(const CPDialogTextItem& item, CPFunctionsProvider* functions, double& value)
{
    // The error code and its place are received and dropped: the field keeps its selection and no
    // alert is shown here.
    const Str255 text = ItemText(item);
    int16_t error = 0;
    int16_t errorPosition = 0;
    int16_t errorLength = 0;
    return EvaluateTypedFormula(text.GetPtr(), functions, uint16_t(GroupAmountDecimals()), value, error,
                                errorPosition, errorLength);
}

Str255 ItemText(const CPDialogTextItem& item)
{
    Str255 text;
    item.GetText(text);
    return text;
}

Str255 FieldText(const uint8_t* field, int16_t maximum)
{
    return Str255::FromBytes(PStringView(field).substr(0, size_t(maximum)));
}

void SetFieldText(uint8_t* field, const Str255& text, int16_t maximum)
{
    // The field needs room for maximum + 1 bytes, the length byte included.
    SetPString(field, text.View().substr(0, size_t(maximum)));
}

WindowPosition* GroupWindowPosition1()
{
    // Static because the caller receives a pointer that must outlive the call. A position written
    // through it stays for the next caller without a group.
    static WindowPosition centred{-1, -1};
    return CurrentGroupe != nullptr ? CurrentGroupe->GetWindowPosition1() : &centred;
}

WindowPosition* GroupWindowPosition3()
{
    static WindowPosition centred{-1, -1};
    return CurrentGroupe != nullptr ? CurrentGroupe->GetWindowPosition3() : &centred;
}

int16_t GroupAmountDecimals()
{
    return CurrentGroupe ? CurrentGroupe->GetAmountDecimals() : 2;
}

Str255 FormatGroupAmount(double value)
{
    Str255 text;
    NumberToPString(value, text.GetPtr(), uint16_t(GroupAmountDecimals()),
                    CurrentGroupe && CurrentGroupe->GetUseThousandsSeparator());
    return text;
}

Str255 FormatEntryAmount(double amount, double entryAmount, uint32_t entryCurrency)
{
    Str255 text;
    // Tested in this order so that a null group is not dereferenced. A currency that
    // DeviseAmountToPString turns down falls back to the group's form as well; fabs drops the sign
    // either way.
    if (entryCurrency == 0 || !CurrentGroupe ||
        !CurrentGroupe->DeviseAmountToPString(std::fabs(entryAmount), int32_t(entryCurrency), text.GetPtr(),
                                              GroupAmountDecimals(),
                                              CurrentGroupe->GetUseThousandsSeparator()))
        text = FormatGroupAmount(std::fabs(amount));
    return text;
}

// Holds a reference to the account, which must therefore outlive this object, but its own copy of
// the kept formula, so Read may write to the very string it was built from.
ShownFormulaAmount::ShownFormulaAmount(VRLCompte& account, const Str255& kept)
    : mAccount(account), mKept(kept), mShown(account.ShownFromStoredFormula(kept))
{
}

bool ShownFormulaAmount::Read(CPDialogFormulaTextItem& field, Str255& kept) const
{
    const Str255 typed = field.GetFormula();
    // Left as shown, the kept formula stays, but for one kept with the earlier six-digit factor:
    // the same typed text is kept anew at the rates' full precision.
    if (typed == mShown && !KeptWithSixDigitFactor(mKept, int32_t(mAccount.GetDeviseCode()),
                                                   int32_t(mAccount.GetShownDevise()))) {
        kept = mKept;
        return true;
    }
    // Reached for an edited text, or for an unedited one whose kept formula has the six-digit
    // factor.
    if (mAccount.StoredFromShownFormula(typed, kept))
        return true;
    Str255 message = Str255::FromStringTable(kTitleTextList, kTextFormulaNotInShownDevise);
    Str255 shown, own;
    if (CurrentGroupe != nullptr) {
        CurrentGroupe->GetDeviseNameOfCode(int32_t(mAccount.GetShownDevise()), shown.GetPtr());
        CurrentGroupe->GetDeviseNameOfCode(int32_t(mAccount.GetDeviseCode()), own.GetPtr());
    }
    ReplacePlaceholder(message.GetPtr(), 1, shown.GetPtr());
    ReplacePlaceholder(message.GetPtr(), 2, own.GetPtr());
    ShowAlert(message);
    field.SelectAll();
    return false;
}

// The kept value is converted once, here. When both currencies are the same the title is left as
// it is.
ShownObjective::ShownObjective(CPDialog& dialog, double kept, const VRLEditDialogFormat& format)
    : mKeptDevise(format.keptDevise), mShownDevise(format.shownDevise),
      mShown(VRLCompte::ConvertDeviseAmount(FourCharCode(format.keptDevise), FourCharCode(format.shownDevise),
                                            kept))
{
    if (mKeptDevise != mShownDevise)
        AppendDeviseToTitle(dialog, mShownDevise);
}

// Reverses the constructor's conversion, from the shown currency to the kept one.
double ShownObjective::Kept(double typed) const
{
    return VRLCompte::ConvertDeviseAmount(FourCharCode(mShownDevise), FourCharCode(mKeptDevise), typed);
}
