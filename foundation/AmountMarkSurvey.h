#pragma once
// The decimal mark of a whole text's amounts (a statement file, a text a person imports): every
// amount's mark is noted first, then each text that reads two ways ("1.234") follows the mark the
// others show. The statement readers (StatementAmountReader), the register's text import and the
// record sets' text import decide by it, so that a text reads the same wherever it is imported.

#include "foundation/AmountTexts.h"

#include <string_view>

class AmountMarkSurvey {
public:
    // A format that writes no groups of thousands (OFX): a text that reads two ways is decimal
    // when the survey found no mark.
    void SetUndecidedMarkDecimal() { mUndecidedMarkDecimal = true; }
    // A text a person wrote: a text that reads two ways follows `mark` when the survey found no
    // mark, as a typed amount does ("1.500" is 1 500 with ',').
    void SetUndecidedDecimalMark(char mark) { mUndecidedMark = mark; }

    void Begin() { mSurvey = true; }
    void End()
    {
        mSurvey = false;
        mSurveyed = true;
    }
    bool InSurvey() const { return mSurvey; }
    bool WasSurveyed() const { return mSurveyed; }

    // Notes the decimal mark the text shows.
    void Note(const AmountTextParts& parts);
    // How a text that reads two ways is read (true: its mark is decimal). False when the text's
    // marks do not decide it, outside the survey; a text that reads one way is decided.
    bool Decide(const AmountTextParts& parts, bool& twoWaysIsDecimal) const;

private:
    static constexpr char kMarksDisagree = '?';

    bool mUndecidedMarkDecimal = false;
    char mUndecidedMark = 0;
    bool mSurvey = false;
    bool mSurveyed = false;
    // The decimal mark the text's amounts show: 0 none yet, ',' or '.', or kMarksDisagree.
    char mDecimalMark = 0;
};

// One number of a text a person imports into records whose fields keep any decimals (the record
// sets' text import): the grammar of AmountTexts.h, a text that reads two ways decided by
// `marks`, the decimals written kept, no word or currency sign beside it. In the survey the text
// is only noted, and only what is no number at all is refused. kNone: `value` is set.
AmountTextRefusal ReadSurveyedNumber(std::string_view text, AmountMarkSurvey& marks, double& value);

// A whole number of such a text (a count, a day, a number of a record): ReadSurveyedNumber, then
// whole ("2,00" is 2; "2,50" kTooManyDecimals) and within [low, high] (kTooManyDigits). A text
// with no digit ("-") is no number; the empty text is 0.
AmountTextRefusal ReadSurveyedWholeNumber(std::string_view text, AmountMarkSurvey& marks, int64_t low,
                                          int64_t high, int32_t& value);
