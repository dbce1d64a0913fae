#pragma once
// The amounts of one statement file, read by every statement reader but QIF's: each text is one
// number as banks write them, stored only as its text means. A text that reads two ways ("1.234":
// a decimal point or a group of thousands) follows the decimal mark the file's other amounts
// show; the import reads a file twice, a survey that notes the marks, then the reading itself.

#include <cstdint>
#include <string_view>

class StatementAmountReader {
public:
    // `decimals`: what the account's group keeps; more decimals than that must be zeros.
    explicit StatementAmountReader(uint16_t decimals = 2) : mDecimals(decimals) {}
    uint16_t GetDecimals() const { return mDecimals; }

    // A format without groups of thousands (OFX): a single point or comma is the decimal mark.
    void SetMarkAlwaysDecimal() { mMarkAlwaysDecimal = true; }
    // The survey notes the marks each text shows and refuses only what is no number at all.
    void BeginSurvey() { mSurvey = true; }
    void EndSurvey() { mSurvey = false; }

    // The text's amount: digits with blanks between groups, a sign before or after or brackets
    // around, a currency name before or after it set apart by a blank ("1 234,56 EUR", "12,50€").
    // Raises StatementValueError (at `line`, or at the line that begins at byte `lineStart`, when
    // known) for a text that is no number ("1.2.3", "-18,4O", "1'234.56"), that reads two ways the
    // file does not decide, or whose decimals beyond the group's are not zeros ("12,345").
    double Read(std::string_view text, int32_t lineStart = -1, int32_t line = 0);

    // Whether the text reads as a number in any convention (a later line's shape).
    static bool IsNumber(std::string_view text);
    // Whether an amount read by another rule (QIF's) has no decimal beyond the group's.
    bool KeepsDecimals(double amount) const;

private:
    static constexpr char kMarksDisagree = '?';

    void Note(char decimalMark);

    uint16_t mDecimals;
    bool mMarkAlwaysDecimal = false;
    bool mSurvey = false;
    // The decimal mark the file's amounts show: 0 none yet, ',' or '.', or kMarksDisagree.
    char mDecimalMark = 0;
};
