#pragma once
// The amounts of one statement file, read by every statement reader, QIF's included: each text is
// one number as banks write them (the grammar of foundation/AmountTexts.h), stored only as its
// text means. A text that reads two ways ("1.234": a decimal point or a group of thousands)
// follows the decimal mark the file's other amounts show; the import surveys a file's marks
// first, then reads it. A word beside the number is a debit mark ("DB", "D", "Débit": negative),
// a credit mark ("CR", "C", "Crédit": positive) or the account's currency; any other word
// refuses the file, so that another currency is never taken for the account's.

#include "foundation/AmountMarkSurvey.h"

#include <cstdint>
#include <string>
#include <string_view>

class StatementAmountReader {
public:
    // `decimals`: what the account's group keeps; more decimals than that must be zeros.
    explicit StatementAmountReader(uint16_t decimals = 2) : mDecimals(decimals) {}
    uint16_t GetDecimals() const { return mDecimals; }

    // The account's currency: its code ("EUR") and sign ("€", Windows-1252) may stand beside an
    // amount, and no other. A reader that knows no account (probes, readers used alone) takes
    // any currency code of three capital letters or a currency sign as the statement's own.
    void SetAccountCurrency(std::string_view code, std::string_view sign);

    // A format that writes no groups of thousands (OFX): a text that reads two ways follows the
    // file's decimal mark as in every format, and is decimal when the survey found none.
    void SetUndecidedMarkDecimal() { mMarks.SetUndecidedMarkDecimal(); }
    // A text a person wrote (the register's text import and paste): a text that reads two ways
    // follows the file's decimal mark as in every format, and `mark` when the survey found none,
    // as a typed amount does ("1.500" is 1 500 with ',').
    void SetUndecidedDecimalMark(char mark) { mMarks.SetUndecidedDecimalMark(mark); }
    // The survey notes the marks each text shows and refuses only what is no number at all.
    void BeginSurvey() { mMarks.Begin(); }
    void EndSurvey() { mMarks.End(); }
    bool InSurvey() const { return mMarks.InSurvey(); }
    bool WasSurveyed() const { return mMarks.WasSurveyed(); }

    // The text's amount. Raises StatementValueError (at `line`, or at the line that begins at
    // byte `lineStart`, when known) for a text that is no number ("1.2.3", "-18,4O", "12 50"),
    // that reads two ways the file does not decide, whose decimals beyond the group's are not
    // zeros ("12,345"), that has more digits than are kept exactly (kAmountDigits), a word beside
    // it that is neither a debit or credit mark nor the account's currency (kAmountWord), or whose
    // sign is given twice: a debit or credit mark beside a sign, brackets or another mark
    // (kAmountSigns).
    double Read(std::string_view text, int32_t lineStart = -1, int32_t line = 0);

    // Whether the text reads as a number in any convention (a later line's shape).
    static bool IsNumber(std::string_view text);
    // Whether the word is a debit or credit mark ("DB", "CR", "Débit"…, any case).
    static bool IsDirectionMark(std::string_view word);

private:
    // +1 for a credit mark, -1 for a debit mark, 0 for the accepted currency; false for another.
    bool ReadWord(std::string_view word, int& direction) const;

    uint16_t mDecimals;
    AmountMarkSurvey mMarks;
    bool mCurrencyKnown = false;
    std::string mCurrencyCode;
    std::string mCurrencySign;
};
