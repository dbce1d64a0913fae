/*
 * Turns one amount text of a statement into a signed double. Read has the text split into its
 * parts, notes its marks, judges the words beside the number, settles the decimal mark, and only
 * then computes the value and applies the sign. The mark survey is state shared by the calls on
 * one reader: while it runs, the checks on words, signs, decimals and digits let a text through,
 * so what Read returns then is not an amount to keep. Refusals leave as StatementValueError, with
 * a kind that selects the message.
 */
#include "modules/statements/formats/StatementAmountReader.h"

#include "foundation/AmountTexts.h"
#include "modules/statements/formats/QIFReader.h"
#include "modules/statements/formats/StatementFieldFunctions.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool IsCurrencyCodeShape(std::string_view word)
{
    return word.size() == 3 &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool IsCurrencySignShape(std::string_view word)
{
    // The cast matters where char is signed: 0x80 would otherwise compare as a negative number. A
    // word of any other length becomes 0, which matches no sign.
    const auto u = word.size() == 1 ? uint8_t(word[0]) : 0;
    return u == 0x80 || u == '$' || u == 0xA3 || u == 0xA4 || u == 0xA5;
}

StatementValueError::Kind ErrorKind(AmountTextRefusal refusal)
{
    using Kind = StatementValueError::Kind;
    switch (refusal) {
    case AmountTextRefusal::kAmbiguousMark:
        return Kind::kAmountMark;
    case AmountTextRefusal::kTooManyDecimals:
        return Kind::kAmountDecimals;
    case AmountTextRefusal::kTooManyDigits:
        return Kind::kAmountDigits;
    case AmountTextRefusal::kWord:
        return Kind::kAmountWord;
    default:
        return Kind::kAmount;
    }
}

} // namespace

void StatementAmountReader::SetAccountCurrency(std::string_view code, std::string_view sign)
{
    // Set even when both texts are empty: from then on ReadWord accepts no currency by its shape
    // alone.
    mCurrencyKnown = true;
    mCurrencyCode = TrimStatementBlanks(code);
    mCurrencySign = TrimStatementBlanks(sign);
}

namespace {

// +1 for a credit mark, -1 for a debit mark, 0 for any other word.
int MarkDirection(std::string_view word)
{
    const auto isAny = [&](std::initializer_list<std::string_view> marks) {
        return std::any_of(marks.begin(), marks.end(),
                           [&](std::string_view mark) { return EqualWin1252NoCase(word, mark); });
    };
    // The literals are split after \xE9 because a hex escape takes in every hex digit that
    // follows, here the "b" of "bit".
    if (isAny({"DB", "D",
               "D\xE9"
               "bit",
               "Debit"}))
        return -1;
    if (isAny({"CR", "C",
               "Cr\xE9"
               "dit",
               "Credit"}))
        return 1;
    return 0;
}

} // namespace

bool StatementAmountReader::IsDirectionMark(std::string_view word)
{
    return MarkDirection(word) != 0;
}

bool StatementAmountReader::ReadWord(std::string_view word, int& direction) const
{
    direction = MarkDirection(word);
    if (direction != 0)
        return true;
    if (!mCurrencyKnown)
        return IsCurrencyCodeShape(word) || IsCurrencySignShape(word);
    // The empty tests keep an unset code or sign from matching. The code ignores case, while the
    // sign must match byte for byte.
    return (!mCurrencyCode.empty() && EqualWin1252NoCase(word, mCurrencyCode)) ||
           (!mCurrencySign.empty() && word == mCurrencySign);
}

double StatementAmountReader::Read(std::string_view text, int32_t lineStart, int32_t line)
{
    const auto refuse = [&](AmountTextRefusal refusal) {
        throw StatementValueError(ErrorKind(refusal), text, lineStart, line);
    };
    AmountTextParts parts;
    if (!ParseAmountText(text, parts))
        refuse(AmountTextRefusal::kNotANumber);
    mMarks.Note(parts);
    const bool survey = mMarks.InSurvey();
    // One debit or credit mark at most, and not beside a sign or brackets that say it already.
    int direction = 0;
    for (const std::string& word : parts.words) {
        int said = 0;
        if (!ReadWord(word, said) && !survey)
            refuse(AmountTextRefusal::kWord);
        if (said != 0 && direction != 0 && !survey)
            throw StatementValueError(StatementValueError::Kind::kAmountSigns, text, lineStart, line);
        direction = said != 0 ? said : direction;
    }
    // A plus sign is looked for in the text itself, since parts.negative tells only of a negative
    // form.
    const bool signShown = parts.negative || text.find('+') != std::string_view::npos;
    if (direction != 0 && signShown && !survey)
        throw StatementValueError(StatementValueError::Kind::kAmountSigns, text, lineStart, line);
    bool twoWaysIsDecimal = true;
    if (!mMarks.Decide(parts, twoWaysIsDecimal))
        refuse(AmountTextRefusal::kAmbiguousMark);
    // The survey only notes marks: the reading proper refuses decimals and digits.
    double value = 0;
    const AmountTextRefusal refusal = AmountTextValue(parts, twoWaysIsDecimal, mDecimals, value);
    if (refusal != AmountTextRefusal::kNone && !survey)
        refuse(refusal);
    // Outside a survey a mark never meets a shown sign here, so "100 DB" gives -100 and is not
    // negated twice.
    return direction < 0 ? -value : value;
}

bool StatementAmountReader::IsNumber(std::string_view text)
{
    AmountTextParts parts;
    return ParseAmountText(text, parts);
}
