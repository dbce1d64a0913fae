/*
 * Builds the sentences shown when a typed number is refused, all taken from one text list and
 * gathered in a Str255. The kind of refusal is looked at first, and the number of decimals then
 * picks or completes the wording. The full refusal message is the general sentence followed by the
 * same hint that callers can append to a message of their own. The bounds message stands apart: it
 * joins three fragments around the two limits.
 */
#include "foundation/TypedNumberHint.h"

#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"

#include <string>

namespace {

constexpr int16_t kEditTextList = 259;

constexpr int16_t kTextBetween = 8;        // 25908 "Cette valeur doit être comprise entre "
constexpr int16_t kTextBetweenAnd = 9;     // 25909 " et "
constexpr int16_t kTextBetweenEnd = 10;    // 25910 "."
constexpr int16_t kTextNumberInvalid = 13; // 25913 "Ce nombre est incorrect."
constexpr int16_t kTextMarks = 15;         // 25915 ',' marks the decimals, '.' and blanks the thousands
constexpr int16_t kTextDecimalsKept = 16;  // 25916 "Ce champ garde au plus ^1 décimale(s)."
constexpr int16_t kTextNoDecimals = 17;    // 25917
constexpr int16_t kTextNumberAlone = 18;   // 25918 no currency or word beside the number
constexpr int16_t kTextTooManyDigits = 19; // 25919 "... ^1 au plus, décimales comprises."
constexpr int16_t kTextFormulaGroups = 20; // 25920 in a formula, thousands are grouped by a blank
constexpr int16_t kTextCurrencyMark = 21;  // 25921 after an amount, a currency of the group

// The insert position is the length plus one, behind the last character. It is worked out again
// for the part because the blank has just made the message longer. An empty message gets no
// leading blank.
void Append(Str255& message, const Str255& part)
{
    if (message.GetLength() > 0)
        InsertPString(message.GetPtr(), int16_t(message.GetLength() + 1), Str255::FromBytes(" ").GetPtr());
    InsertPString(message.GetPtr(), int16_t(message.GetLength() + 1), part.GetPtr());
}

Str255 WithNumber(int16_t index, int32_t number)
{
    Str255 text = Str255::FromStringTable(kEditTextList, index);
    uint8_t digits[kPStringMax + 1];
    ReplacePlaceholder(text.GetPtr(), 1, IntegerToPString(number, digits));
    return text;
}

} // namespace

void AppendTypedNumberHint(Str255& message, AmountTextRefusal refusal, int16_t decimals)
{
    // The rules about marks and decimals would not help someone who typed a word, so this case
    // ends here; `decimals` merely selects which of two sentences fits.
    if (refusal == AmountTextRefusal::kWord) {
        Append(message,
               Str255::FromStringTable(kEditTextList, decimals == kAmountWithCurrency ? kTextCurrencyMark
                                                                                      : kTextNumberAlone));
        return;
    }
    if (refusal == AmountTextRefusal::kTooManyDigits) {
        Append(message, WithNumber(kTextTooManyDigits, kAmountSignificantDigits));
        return;
    }
    Append(message, Str255::FromStringTable(kEditTextList, kTextMarks));
    if (refusal == AmountTextRefusal::kAmbiguousMark && decimals == kAnyDecimals)
        Append(message, Str255::FromStringTable(kEditTextList, kTextFormulaGroups));
    // The named constants are all negative, so they add no sentence about decimals. With 2 the
    // text says that at most 2 are kept; with 0 it uses the sentence without a number.
    if (decimals > 0)
        Append(message, WithNumber(kTextDecimalsKept, decimals));
    else if (decimals == 0)
        Append(message, Str255::FromStringTable(kEditTextList, kTextNoDecimals));
}

Str255 TypedNumberRefusalMessage(AmountTextRefusal refusal, int16_t decimals)
{
    Str255 message = Str255::FromStringTable(kEditTextList, kTextNumberInvalid);
    AppendTypedNumberHint(message, refusal, decimals);
    return message;
}

Str255 WholeNumberBoundsMessage(int64_t low, int64_t high)
{
    std::string text(Str255::FromStringTable(kEditTextList, kTextBetween).View());
    text += std::to_string(low);
    text += Str255::FromStringTable(kEditTextList, kTextBetweenAnd).View();
    text += std::to_string(high);
    text += Str255::FromStringTable(kEditTextList, kTextBetweenEnd).View();
    return Str255::FromBytes(text);
}
