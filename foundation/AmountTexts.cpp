#include "foundation/AmountTexts.h"

#include "foundation/SystemUtilities.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsMark(char c)
{
    return c == '.' || c == ',' || c == ' ';
}

// ASCII letters and the Windows-1252 accented ones.
bool IsLetter(char c)
{
    const auto u = uint8_t(c);
    const auto lower = uint8_t(u | 0x20);
    return (lower >= 'a' && lower <= 'z') || (u >= 0xC0 && u != 0xD7 && u != 0xF7);
}

// €, $, £, ¤ and ¥ in Windows-1252.
bool IsCurrencySign(char c)
{
    const auto u = uint8_t(c);
    return u == 0x80 || u == '$' || u == 0xA3 || u == 0xA4 || u == 0xA5;
}

bool IsWordCharacter(char c)
{
    return IsLetter(c) || IsCurrencySign(c);
}

// The text with every blank as one ' ': a tab, the no-break space as the Windows-1252 byte and as
// its UTF-8 bytes, and the narrow no-break space as its UTF-8 bytes (UTF-8 exports group thousands
// with it; Windows-1252 has no byte for it).
std::string WithPlainBlanks(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\xA0' || text[i] == '\t') {
            plain += ' ';
        } else if (text.substr(i, 2) == "\xC2\xA0") {
            plain += ' ';
            i += 1;
        } else if (text.substr(i, 3) == "\xE2\x80\xAF") {
            plain += ' ';
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

// Takes the words at both ends of the text into `words`: a run of letters stands apart from the
// rest by a blank ("-18,4O" keeps its letter and is no number); a run of currency signs alone may
// touch the digits ("12,50€").
std::string_view TakeWords(std::string_view text, std::vector<std::string>& words)
{
    text = TrimBlanks(text);
    std::vector<std::string> after;
    for (;;) {
        size_t start = text.size();
        bool letters = false;
        while (start > 0 && IsWordCharacter(text[start - 1])) {
            letters = letters || IsLetter(text[start - 1]);
            --start;
        }
        if (start == 0 || start == text.size() || (letters && text[start - 1] != ' '))
            break;
        after.emplace_back(text.substr(start));
        text = TrimBlanks(text.substr(0, start));
    }
    for (;;) {
        size_t end = 0;
        bool letters = false;
        while (end < text.size() && IsWordCharacter(text[end])) {
            letters = letters || IsLetter(text[end]);
            ++end;
        }
        if (end == 0 || end == text.size() || (letters && text[end] != ' '))
            break;
        words.emplace_back(text.substr(0, end));
        text = TrimBlanks(text.substr(end));
    }
    words.insert(words.end(), after.rbegin(), after.rend());
    return text;
}

// Whether the groups between the marks `mark` all have three digits, the first one to three.
bool ThousandsGroups(std::string_view digits, char mark)
{
    size_t start = 0;
    bool first = true;
    for (;;) {
        const size_t end = digits.find(mark, start);
        const size_t length = (end == std::string_view::npos ? digits.size() : end) - start;
        if (first ? (length < 1 || length > 3) : length != 3)
            return false;
        if (end == std::string_view::npos)
            return true;
        first = false;
        start = end + 1;
    }
}

// Digits and marks, no two marks in a row, no blank at either end.
bool IsNumberBody(std::string_view body)
{
    for (size_t i = 0; i < body.size(); ++i) {
        if (!IsDigit(body[i]) && !IsMark(body[i]))
            return false;
        if (IsMark(body[i]) && i > 0 && IsMark(body[i - 1]))
            return false;
    }
    return !body.empty();
}

// Blanks group the whole part; a single '.' or ',' after them is the decimal mark.
bool SplitBlankGroups(std::string_view body, AmountTextParts& parts)
{
    const size_t decimal = body.find_first_of(".,");
    if (decimal != std::string_view::npos &&
        (body.find_first_of(".,", decimal + 1) != std::string_view::npos ||
         body.find(' ', decimal) != std::string_view::npos))
        return false;
    std::string whole(body.substr(0, decimal));
    if (!ThousandsGroups(whole, ' '))
        return false;
    std::erase(whole, ' ');
    parts.whole = whole;
    if (decimal != std::string_view::npos) {
        parts.fraction = body.substr(decimal + 1);
        parts.shownDecimal = body[decimal];
    }
    return true;
}

bool SplitMarks(std::string_view body, AmountTextParts& parts)
{
    const size_t commas = size_t(std::count(body.begin(), body.end(), ','));
    const size_t dots = size_t(std::count(body.begin(), body.end(), '.'));
    if (commas > 0 && dots > 0) {
        // The last mark is the decimal one; the other separates groups of three before it.
        const size_t decimal = body.find_last_of(".,");
        const char group = body[decimal] == ',' ? '.' : ',';
        std::string whole(body.substr(0, decimal));
        if (whole.find(body[decimal]) != std::string::npos || !ThousandsGroups(whole, group))
            return false;
        std::erase(whole, group);
        parts.whole = whole;
        parts.fraction = body.substr(decimal + 1);
        parts.shownDecimal = body[decimal];
    } else if (commas + dots == 1) {
        const size_t mark = body.find_first_of(".,");
        parts.whole = body.substr(0, mark);
        parts.fraction = body.substr(mark + 1);
        const bool couldGroup = parts.fraction.size() == 3 && !parts.whole.empty() &&
                                parts.whole.size() <= 3 && parts.whole.front() != '0';
        if (couldGroup)
            parts.twoWays = body[mark];
        else
            parts.shownDecimal = body[mark];
    } else if (commas + dots > 1) {
        // Several of one mark alone are groups: the decimal mark is the other one.
        const char group = commas > 0 ? ',' : '.';
        if (!ThousandsGroups(body, group))
            return false;
        parts.whole = body;
        std::erase(parts.whole, group);
        parts.shownDecimal = group == ',' ? '.' : ',';
    } else {
        parts.whole = body;
    }
    return true;
}

} // namespace

bool ParseAmountText(std::string_view text, AmountTextParts& parts)
{
    parts = AmountTextParts();
    const std::string plain = WithPlainBlanks(text);
    std::string_view rest = TakeWords(plain, parts.words);
    bool bracketed = false;
    if (rest.size() >= 2 && rest.front() == '(' && rest.back() == ')') {
        bracketed = true;
        rest = TakeWords(rest.substr(1, rest.size() - 2), parts.words);
    }
    bool signed_ = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        parts.negative = rest.front() == '-';
        signed_ = true;
        rest = TakeWords(rest.substr(1), parts.words);
    } else if (!rest.empty() && (rest.back() == '+' || rest.back() == '-')) {
        parts.negative = rest.back() == '-';
        signed_ = true;
        rest = TakeWords(rest.substr(0, rest.size() - 1), parts.words);
    }
    if (rest.empty())
        return !bracketed && !signed_ && parts.words.empty(); // the empty text is 0
    // A bracketed amount is negative; a sign inside the brackets says it twice.
    if (bracketed && signed_)
        return false;
    parts.negative = parts.negative || bracketed;
    if (!IsNumberBody(rest))
        return false;
    const bool split =
        rest.find(' ') != std::string_view::npos ? SplitBlankGroups(rest, parts) : SplitMarks(rest, parts);
    return split && (!parts.whole.empty() || !parts.fraction.empty());
}

AmountTextRefusal AmountTextValue(const AmountTextParts& parts, bool twoWaysIsDecimal, uint16_t decimals,
                                  double& value)
{
    value = 0;
    std::string whole = parts.whole;
    std::string fraction = parts.fraction;
    if (parts.twoWays != 0 && !twoWaysIsDecimal) {
        whole += fraction;
        fraction.clear();
    }
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.size() + decimals > size_t(kAmountSignificantDigits))
        return AmountTextRefusal::kTooManyDigits;
    // Decimals not kept would be rounded away: only zeros may stand there.
    if (fraction.size() > decimals && fraction.find_first_not_of('0', decimals) != std::string::npos)
        return AmountTextRefusal::kTooManyDecimals;
    fraction.resize(std::min(fraction.size(), size_t(decimals)));
    const std::string number = (whole.empty() ? "0" : whole) + (fraction.empty() ? "" : "." + fraction);
    double read = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), read);
    if (error != std::errc() || end != number.data() + number.size())
        return AmountTextRefusal::kNotANumber;
    value = parts.negative && read != 0 ? -read : read;
    return AmountTextRefusal::kNone;
}

TypedAmount ReadTypedAmount(std::string_view text, uint16_t decimals)
{
    TypedAmount result;
    AmountTextParts parts;
    if (!ParseAmountText(text, parts)) {
        result.refusal = AmountTextRefusal::kNotANumber;
        return result;
    }
    if (!parts.words.empty()) {
        result.refusal = AmountTextRefusal::kWord;
        return result;
    }
    const char decimalMark = GetDecimalSeparator();
    if (parts.shownDecimal != 0 && parts.shownDecimal != decimalMark) {
        result.refusal = AmountTextRefusal::kDecimalMark;
        return result;
    }
    double value = 0;
    result.refusal = AmountTextValue(parts, parts.twoWays == decimalMark, decimals, value);
    if (result.IsRead())
        result.value = value;
    return result;
}

TypedAmount ReadTypedAmount(ConstPStr text, uint16_t decimals)
{
    return ReadTypedAmount(PStringView(text), decimals);
}

AmountTextRefusal WholeNumberRefusal(double value, int64_t low, int64_t high)
{
    if (value != std::floor(value))
        return AmountTextRefusal::kTooManyDecimals;
    if (value < double(low) || value > double(high))
        return AmountTextRefusal::kTooManyDigits;
    return AmountTextRefusal::kNone;
}

TypedWholeNumber ReadTypedWholeNumber(std::string_view text, int64_t low, int64_t high)
{
    TypedWholeNumber result;
    const std::string_view trimmed = TrimBlanks(text);
    if (trimmed.find_first_not_of(" \t\xA0") == std::string_view::npos) {
        result.empty = true;
        if (low > 0 || high < 0)
            result.refusal = AmountTextRefusal::kTooManyDigits;
        return result;
    }
    // A sign or a mark alone is no number, though the amounts' grammar reads it as 0.
    if (trimmed.find_first_of("0123456789") == std::string_view::npos) {
        result.refusal = AmountTextRefusal::kNotANumber;
        return result;
    }
    const TypedAmount amount = ReadTypedAmount(text, 0);
    result.refusal = amount.IsRead() ? WholeNumberRefusal(amount.value, low, high) : amount.refusal;
    if (result.IsRead())
        result.value = int32_t(amount.value);
    return result;
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}
