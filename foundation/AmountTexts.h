#pragma once
// One reading of every amount the program takes from a text: the lines of bank statement files
// (modules/statements/formats, StatementAmountReader) and the amount, rate, price and quantity
// fields a person types in (ReadTypedAmount). Both read the same grammar:
// - one number, a sign '+' or '-' before or after it, or brackets around it (negative);
// - digits with group marks between groups of exactly three before the decimal mark: '.', ','
//   or a blank (' ', a tab, the no-break space U+00A0 as the Windows-1252 byte 0xA0 or its UTF-8
//   bytes, the narrow no-break space U+202F as its UTF-8 bytes), one kind of group mark a text;
// - a decimal mark ',' or '.' (the other one than the groups'), decimals only after it;
// - words before or after the number (a currency code, "DB", "CR"), set apart by a blank; a
//   currency sign (€ $ £ ¤ ¥) may touch the digits. The grammar only hands them over: files
//   accept debit and credit marks and the account's currency, typed fields accept none.
// A letter or a stray mark among the digits ("-18,4O", "1.2.3", "1'234.56", "12 50") is no
// number. A text of one to three digits, one mark and three digits ("1.234") reads two ways:
// the caller decides (a file by the mark its other amounts show, a typed field by the person's
// decimal mark). Then the value must keep what is written: no non-zero decimal beyond the
// `decimals` kept, and no more than kAmountSignificantDigits digits counting the whole part
// and the kept decimals (what a double keeps exactly), which also bounds the largest amount.

#include "foundation/PStringFunctions.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The digits an amount keeps exactly: its whole digits plus the decimals kept (a double keeps
// 15 significant decimal digits). With 2 decimals the largest amount is 9 999 999 999 999,99.
constexpr int kAmountSignificantDigits = 15;

// Why a text is not the amount it was meant to be.
enum class AmountTextRefusal : uint8_t {
    kNone = 0,
    kNotANumber,      // no number by the grammar: a letter or stray mark, groups not of three
    kAmbiguousMark,   // "1.234" where nothing decides the mark (files only)
    kDecimalMark,     // a decimal mark that is not the person's ("12.50" typed with ',')
    kTooManyDecimals, // non-zero decimals beyond the ones kept ("12,345" at 2 decimals)
    kTooManyDigits,   // more digits than kept exactly, or beyond the largest amount
    kWord,            // a word or currency sign beside the number that the reader does not take
};

// What a text says as a number, before its value is made.
struct AmountTextParts {
    bool negative = false;
    std::string whole;    // the digits before the decimal mark, groups taken out
    std::string fraction; // the digits after it
    // The one mark of a text that reads two ways ("1.234"): whole and fraction hold the digits
    // on either side of it; 0 when the text reads one way only.
    char twoWays = 0;
    // The decimal mark the text shows, 0 when it shows none (or reads two ways).
    char shownDecimal = 0;
    // Words and currency signs before and after the number, in order, blanks taken out.
    std::vector<std::string> words;
};

// Splits `text` by the grammar; false when it is no number. The empty text is 0.
bool ParseAmountText(std::string_view text, AmountTextParts& parts);

// The value of parsed parts once the caller decided the two-way mark (`twoWaysIsDecimal`),
// with the checks of kept decimals and digits; words are not looked at. kNone: `value` is set.
AmountTextRefusal AmountTextValue(const AmountTextParts& parts, bool twoWaysIsDecimal, uint16_t decimals,
                                  double& value);

// The typed entry: the text a person typed in an amount, rate, price or quantity field that
// keeps `decimals` decimals, read by the grammar with the person's decimal mark
// (GetDecimalSeparator, ','): the other mark ('.') and blanks only group thousands ("1.234" is
// 1234, "12.50" kDecimalMark), decimals beyond `decimals` must be zeros (refused, never rounded:
// the field shows what is kept), and no word or currency sign may stand beside the number. The
// empty text (or blanks only) is 0. Refusals leave `value` 0.
struct TypedAmount {
    double value = 0;
    AmountTextRefusal refusal = AmountTextRefusal::kNone;

    bool IsRead() const { return refusal == AmountTextRefusal::kNone; }
};
TypedAmount ReadTypedAmount(std::string_view text, uint16_t decimals);
TypedAmount ReadTypedAmount(ConstPStr text, uint16_t decimals);

// The typed entry of a whole number (a count, a day, a period, a number of a record): the typed
// amount's reading with no decimal kept, so "2,00" is 2 and "1.500" 1 500, while "2,50", "2.00",
// "1e3", "-" or "12 e" are refused, and so is a value outside [low, high] (kTooManyDigits). The
// empty text (or blanks only) is 0 with `empty` set: the caller says whether it may be empty.
struct TypedWholeNumber {
    int32_t value = 0;
    AmountTextRefusal refusal = AmountTextRefusal::kNone;
    bool empty = false;

    bool IsRead() const { return refusal == AmountTextRefusal::kNone; }
};
TypedWholeNumber ReadTypedWholeNumber(std::string_view text, int64_t low = INT32_MIN, int64_t high = INT32_MAX);

// Whether a value read as a number is whole and within [low, high]: kNone, kTooManyDecimals for a
// fraction, kTooManyDigits beyond the bounds.
AmountTextRefusal WholeNumberRefusal(double value, int64_t low, int64_t high);

// The text without the plain blanks at its ends.
std::string_view TrimBlanks(std::string_view text);
