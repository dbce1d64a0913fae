#pragma once
// A formula of figures (numbers and operators alone) typed in one currency and kept in another:
// "(typed)" followed by the conversion written with the very numbers the rates are made of
// ("(5000*2)*0,9", "(1200/12)/6,55957"), so that the kept formula counts the same money as the
// typed one at the rates' full precision and the typed text comes back while the rates stay.
// Functions, variables and currencies count in whatever currency the formula is evaluated in:
// such a formula is none of figures and is never rewritten. Used by the account's record dialogs
// (VRLCompte::StoredFromShownFormula) and the group's budget cells.

#include "foundation/Str255.h"

#include <cstdint>

class VRLUserPreferences;

// The value of a formula of figures; false for any other formula, the empty one included.
bool FiguresFormulaValue(const Str255& formula, double& value);

// How many units of `shown` one unit of `kept` is worth, at the open group's rates unrounded
// (group currency codes; 1 without a group).
double ShownUnitsPerKept(int32_t kept, int32_t shown);

// `typed`, a formula of figures in `shown`, written for `kept`: "(typed)" and the conversion. False
// when it is none of figures or would pass `maximum` characters.
bool KeptFiguresFormula(const Str255& typed, int32_t kept, int32_t shown, int maximum, Str255& result);

// The text a formula of KeptFiguresFormula was typed as, for the same currencies at the same
// rates (one kept by the earlier form, "(typed)/factor" with a six-digit factor, too); false for
// any other formula.
bool TypedFiguresFormula(const Str255& kept, int32_t keptDevise, int32_t shown, Str255& typed);

// Whether `kept` is a formula typed in `shown` and kept by the earlier form, "(typed)/factor" with
// a six-digit factor: it counts the typed money only to six digits and is kept anew once confirmed.
bool KeptWithSixDigitFactor(const Str255& kept, int32_t keptDevise, int32_t shown);

// A formula of figures kept in `kept`, as a formula of `shown`: "(kept)" and the conversion. False
// when it is none of figures or would pass `maximum` characters.
bool ShownFiguresFormula(const Str255& kept, int32_t keptDevise, int32_t shown, int maximum, Str255& result);

// A formula of figures kept in `from`, written for `to` at `group`'s rates (a group taking `to` as
// its new reference): the text it was typed as when it was typed in `to`, else "(kept)" and the
// conversion. False when it is none of figures or would pass `maximum` characters.
bool FiguresFormulaInCurrency(VRLUserPreferences& group, const Str255& kept, int32_t from, int32_t to,
                              int maximum, Str255& result);
