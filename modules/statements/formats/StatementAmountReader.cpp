#include "modules/statements/formats/StatementAmountReader.h"

#include "modules/statements/formats/StatementFieldFunctions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\xA0';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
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

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A currency name before or after the number goes: signs alone may touch the digits, a name of
// letters stands apart by a blank ("-18,4O" keeps its letter and is refused).
std::string_view DropCurrency(std::string_view text)
{
    text = TrimBlanks(text);
    size_t start = text.size();
    bool letters = false;
    while (start > 0 && (IsLetter(text[start - 1]) || IsCurrencySign(text[start - 1]))) {
        letters = letters || IsLetter(text[start - 1]);
        --start;
    }
    if (start > 0 && start < text.size() && (!letters || IsBlank(text[start - 1])))
        text = TrimBlanks(text.substr(0, start));
    size_t end = 0;
    letters = false;
    while (end < text.size() && (IsLetter(text[end]) || IsCurrencySign(text[end]))) {
        letters = letters || IsLetter(text[end]);
        ++end;
    }
    if (end > 0 && end < text.size() && (!letters || IsBlank(text[end])))
        text = TrimBlanks(text.substr(end));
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

// What a text says as a number: its digits on either side of the decimal mark, and what it
// shows of the file's marks.
struct AmountReading {
    bool negative = false;
    std::string whole;
    std::string fraction;
    // The one mark of a text that reads two ways: one to three digits, the mark, three digits.
    char twoWays = 0;
    // The decimal mark the text shows, 0 when it shows none.
    char shownDecimal = 0;
};

bool ParseAmount(std::string_view text, AmountReading& reading)
{
    text = DropCurrency(text);
    bool bracketed = false;
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        bracketed = true;
        text = DropCurrency(text.substr(1, text.size() - 2));
    }
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        reading.negative = text.front() == '-';
        text = TrimBlanks(text.substr(1));
    } else if (!text.empty() && (text.back() == '+' || text.back() == '-')) {
        reading.negative = text.back() == '-';
        text = TrimBlanks(text.substr(0, text.size() - 1));
    } else if (text.empty()) {
        return !bracketed; // the empty text is 0
    }
    // A bracketed amount is negative; a sign inside the brackets says it twice.
    if (bracketed && reading.negative)
        return false;
    reading.negative = reading.negative || bracketed;

    std::string body;
    bool blankGroups = false; // a blank between digits before any mark: blanks are the groups
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsBlank(c)) {
            if (body.find_first_of(".,") == std::string::npos && !body.empty() && i + 1 < text.size() &&
                IsDigit(text[i + 1]))
                blankGroups = true;
            continue;
        }
        if (!IsDigit(c) && c != '.' && c != ',')
            return false;
        body += c;
    }
    if (body.empty())
        return false;
    const size_t commas = size_t(std::count(body.begin(), body.end(), ','));
    const size_t dots = size_t(std::count(body.begin(), body.end(), '.'));
    if (commas > 0 && dots > 0) {
        // The last mark is the decimal one; the other separates groups of three before it.
        const size_t decimal = body.find_last_of(".,");
        const char group = body[decimal] == ',' ? '.' : ',';
        std::string whole = body.substr(0, decimal);
        if (whole.find(body[decimal]) != std::string::npos || !ThousandsGroups(whole, group))
            return false;
        std::erase(whole, group);
        reading.whole = whole;
        reading.fraction = body.substr(decimal + 1);
        reading.shownDecimal = body[decimal];
    } else if (commas + dots == 1) {
        const size_t mark = body.find_first_of(".,");
        reading.whole = body.substr(0, mark);
        reading.fraction = body.substr(mark + 1);
        const bool couldGroup = reading.fraction.size() == 3 && !reading.whole.empty() &&
                                reading.whole.size() <= 3 && reading.whole.front() != '0' && !blankGroups;
        if (couldGroup)
            reading.twoWays = body[mark];
        else
            reading.shownDecimal = body[mark];
    } else if (commas + dots > 1) {
        // Several of one mark alone are groups: the decimal mark is the other one.
        const char group = commas > 0 ? ',' : '.';
        if (!ThousandsGroups(body, group))
            return false;
        std::erase(body, group);
        reading.whole = body;
        reading.shownDecimal = group == ',' ? '.' : ',';
    } else {
        reading.whole = body;
    }
    return !reading.whole.empty() || !reading.fraction.empty();
}

} // namespace

void StatementAmountReader::Note(char decimalMark)
{
    if (mDecimalMark == 0)
        mDecimalMark = decimalMark;
    else if (mDecimalMark != decimalMark)
        mDecimalMark = kMarksDisagree;
}

double StatementAmountReader::Read(std::string_view text, int32_t lineStart, int32_t line)
{
    using Kind = StatementValueError::Kind;
    AmountReading reading;
    if (!ParseAmount(text, reading))
        throw StatementValueError(Kind::kAmount, text, lineStart, line);
    if (reading.shownDecimal != 0 && !mMarkAlwaysDecimal)
        Note(reading.shownDecimal);
    if (reading.twoWays != 0) {
        bool decimal = true;
        if (mMarkAlwaysDecimal)
            decimal = true;
        else if (mDecimalMark == ',' || mDecimalMark == '.')
            decimal = reading.twoWays == mDecimalMark;
        else if (!mSurvey)
            throw StatementValueError(Kind::kAmountMark, text, lineStart, line);
        if (!decimal) {
            reading.whole += reading.fraction;
            reading.fraction.clear();
        }
    }
    // Decimals the group does not keep would be rounded away: only zeros may stand there.
    if (!mSurvey && reading.fraction.size() > mDecimals &&
        reading.fraction.find_first_not_of('0', mDecimals) != std::string::npos)
        throw StatementValueError(Kind::kAmountDecimals, text, lineStart, line);
    const std::string number = (reading.whole.empty() ? "0" : reading.whole) +
                               (reading.fraction.empty() ? "" : "." + reading.fraction);
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size())
        throw StatementValueError(Kind::kAmount, text, lineStart, line);
    return reading.negative ? -value : value;
}

bool StatementAmountReader::KeepsDecimals(double amount) const
{
    const double scaled = amount * std::pow(10.0, mDecimals);
    return std::fabs(scaled - std::round(scaled)) <= 1e-6 * std::max(1.0, std::fabs(scaled));
}

bool StatementAmountReader::IsNumber(std::string_view text)
{
    AmountReading reading;
    return ParseAmount(text, reading);
}
