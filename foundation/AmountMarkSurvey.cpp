/*
 * Settles what texts such as "1.234" mean by reading a whole import twice. Between Begin and End
 * the readers only note decimal marks and leave the value 0; after End the same calls make the
 * values, with two-way texts following the mark found. Both passes need the same AmountMarkSurvey,
 * which carries the mark from one to the other.
 */
#include "foundation/AmountMarkSurvey.h"

void AmountMarkSurvey::Note(const AmountTextParts& parts)
{
    if (parts.shownDecimal == 0)
        return;
    // Disagreement is final: no shown mark equals '?', so later notes cannot restore ',' or '.'.
    if (mDecimalMark == 0)
        mDecimalMark = parts.shownDecimal;
    else if (mDecimalMark != parts.shownDecimal)
        mDecimalMark = kMarksDisagree;
}

bool AmountMarkSurvey::Decide(const AmountTextParts& parts, bool& twoWaysIsDecimal) const
{
    twoWaysIsDecimal = true;
    if (parts.twoWays == 0)
        return true;
    // With ',' noted, "1.234" has twoWays '.', so its mark groups and the value is 1234.
    if (mDecimalMark == ',' || mDecimalMark == '.') {
        twoWaysIsDecimal = parts.twoWays == mDecimalMark;
        return true;
    }
    if (mDecimalMark == 0 && mUndecidedMark != 0 && mSurveyed) {
        twoWaysIsDecimal = parts.twoWays == mUndecidedMark;
        return true;
    }
    return (mDecimalMark == 0 && mUndecidedMarkDecimal && mSurveyed) || mSurvey;
}

AmountTextRefusal ReadSurveyedNumber(std::string_view text, AmountMarkSurvey& marks, double& value)
{
    value = 0;
    AmountTextParts parts;
    if (!ParseAmountText(text, parts))
        return AmountTextRefusal::kNotANumber;
    marks.Note(parts);
    if (marks.InSurvey())
        return AmountTextRefusal::kNone;
    if (!parts.words.empty())
        return AmountTextRefusal::kWord;
    bool twoWaysIsDecimal = true;
    if (!marks.Decide(parts, twoWaysIsDecimal))
        return AmountTextRefusal::kAmbiguousMark;
    // The decimals written are kept; zeros at their end say nothing.
    const size_t written = parts.fraction.find_last_not_of('0') + 1;
    // Grouping digits move into the whole part, so counting them as decimals too would use up the
    // digit limit twice. An empty or all-zero fraction gives npos + 1, which is 0.
    const auto decimals = uint16_t(parts.twoWays != 0 && !twoWaysIsDecimal ? 0 : written);
    const AmountTextRefusal refusal = AmountTextValue(parts, twoWaysIsDecimal, decimals, value);
    if (refusal != AmountTextRefusal::kNone)
        value = 0;
    return refusal;
}

AmountTextRefusal ReadSurveyedWholeNumber(std::string_view text, AmountMarkSurvey& marks, int64_t low,
                                          int64_t high, int32_t& value)
{
    value = 0;
    const std::string_view trimmed = TrimBlanks(text);
    // A blank text counts as 0 and must still fit the bounds: with low 1 it is refused.
    if (trimmed.find_first_not_of(" \t\xA0") == std::string_view::npos)
        return marks.InSurvey() ? AmountTextRefusal::kNone : WholeNumberRefusal(0, low, high);
    if (trimmed.find_first_of("0123456789") == std::string_view::npos)
        return AmountTextRefusal::kNotANumber;
    double number = 0;
    AmountTextRefusal refusal = ReadSurveyedNumber(text, marks, number);
    if (refusal != AmountTextRefusal::kNone || marks.InSurvey())
        return refusal;
    refusal = WholeNumberRefusal(number, low, high);
    // The cast relies on low and high lying within int32_t.
    if (refusal == AmountTextRefusal::kNone)
        value = int32_t(number);
    return refusal;
}
