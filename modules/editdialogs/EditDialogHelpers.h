#pragma once
// What the operation edit dialogs share: taking a row of controls out of a dialog, evaluating a
// formula field, and amounts written with the open group's decimals.

#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"

#include <cstdint>

class CPDialog;
class CPDialogFormulaTextItem;
class CPDialogTextItem;
class CPFunctionsProvider;
class VRLCompte;
struct VRLEditDialogFormat;

// The distance from control `fromId` down to `toId` is taken out of the dialog: the controls
// `firstMoved` to `lastMoved` and the buttons 1 to `lastButton` move up by it, the window shrinks
// by it and the controls `firstHidden` to `lastHidden` are hidden. A row already removed
// measures 0 and nothing moves.
void RemoveDialogRow(CPDialog& dialog, int32_t fromId, int32_t toId, int32_t firstMoved, int32_t lastMoved,
                     int32_t lastButton, int32_t firstHidden, int32_t lastHidden);

// Evaluates the field's text, an amount: its numbers must read as typed amounts do, an amount
// with no more than the group's decimals (FindTypedFormulaFault); a refused number is selected
// and the alert says what to type. A formula's own error is selected and shown with its code and
// the text (list, index).
bool EvaluateFormulaField(CPDialogTextItem& item, CPFunctionsProvider* functions, int16_t list, int16_t index,
                          double& value);

// The same evaluation without a word: the field's value when it reads, else false (for a value
// that follows the field, whose refusal OK then says once).
bool EvaluateFormulaFieldQuietly(const CPDialogTextItem& item, CPFunctionsProvider* functions, double& value);

// The text of an edit field as the item reads it.
Str255 ItemText(const CPDialogTextItem& item);

// A Pascal-string field of a record read or written within `maximum` characters, whatever its
// stored length byte says.
Str255 FieldText(const uint8_t* field, int16_t maximum);
void SetFieldText(uint8_t* field, const Str255& text, int16_t maximum);

// The open group's first and third remembered dialog positions; without a group a position
// that centres.
WindowPosition* GroupWindowPosition1();
WindowPosition* GroupWindowPosition3();

// The open group's amount decimals (2 without a group) and the value written with them and its
// thousands option.
int16_t GroupAmountDecimals();
Str255 FormatGroupAmount(double value);
// An amount as its field shows it: in the currency it was typed in when one is kept
// (`entryCurrency`, the magnitude `entryAmount`), else the magnitude of `amount` in the group's form.
Str255 FormatEntryAmount(double amount, double entryAmount, uint32_t entryCurrency);

// A formula field of an account's record as the window it was opened from shows it
// (VRLCompte::GetShownDevise): a lone amount or a formula of figures is shown, typed and read in
// that currency and kept in the account's (VRLCompte::StoredFromShownFormula); a formula with
// functions stays as kept, and one typed in another currency than the account's is refused.
class ShownFormulaAmount {
public:
    ShownFormulaAmount(VRLCompte& account, const Str255& kept);
    const Str255& Shown() const { return mShown; }
    // The formula to keep for the field's text: the kept one when the text is still as shown.
    // False, said in words and the field selected, for a formula that cannot be counted in the
    // account's currency.
    bool Read(CPDialogFormulaTextItem& field, Str255& kept) const;

private:
    VRLCompte& mAccount;
    Str255 mKept;
    Str255 mShown;
};

// A record's objective (money) in a dialog opened from a window (VRLEditDialogFormat's keptDevise
// and shownDevise): shown, typed and read in the window's currency, which the dialog's title then
// names, and kept in the record's.
class ShownObjective {
public:
    ShownObjective(CPDialog& dialog, double kept, const VRLEditDialogFormat& format);
    double Shown() const { return mShown; }
    // A value typed in the shown currency, in the kept one.
    double Kept(double typed) const;

private:
    int32_t mKeptDevise;
    int32_t mShownDevise;
    double mShown;
};
