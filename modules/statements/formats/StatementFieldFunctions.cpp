#include "modules/statements/formats/StatementFieldFunctions.h"

#include "foundation/CPException.h"
#include "foundation/CPFormattedStream.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"

#include <algorithm>
#include <charconv>
#include <string>

StatementValueError::StatementValueError(Kind kind, std::string_view text, int32_t lineStart, int32_t line)
    : CPException(kExceptionMessage, kErrorTextList, kind == Kind::kDate ? kTextDateError : kTextAmountError),
      mKind(kind), mText(text), mLineStart(lineStart), mLine(line)
{
}

void ThrowStatementDateError(std::string_view text, int32_t lineStart)
{
    throw StatementValueError(StatementValueError::Kind::kDate, text, lineStart);
}

void ThrowStatementAmountError(std::string_view text, int32_t lineStart)
{
    throw StatementValueError(StatementValueError::Kind::kAmount, text, lineStart);
}

void ThrowStatementImportError()
{
    throw CPException(kExceptionMessage, kErrorTextList, kTextImportError);
}

void ThrowStatementCutError()
{
    throw CPException(kExceptionMessage, kStatementTextList, kTextStatementCut);
}

std::string_view TrimStatementBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

void SetStatementText(Str255& target, std::string_view value, size_t capacity)
{
    SetPString(target.GetPtr(), value.substr(0, std::min(value.size(), capacity)));
}

namespace {

// "d/m/yyyy" with one or two digits for the day and the month, read without the general
// reader's work; false for any other form, which the general reader then takes.
bool ParsePlainDate(std::string_view text, int32_t& date)
{
    int numbers[3] = {};
    size_t digits[3] = {};
    size_t field = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            if (digits[field] == 4)
                return false;
            numbers[field] = numbers[field] * 10 + (c - '0');
            ++digits[field];
        } else if (field < 2 && digits[field] > 0) {
            ++field;
        } else {
            return false;
        }
    }
    if (field != 2 || digits[0] > 2 || digits[1] > 2 || digits[2] != 4)
        return false;
    const int day = numbers[0];
    const int month = numbers[1];
    const int year = numbers[2];
    if (year < 1950 || year > 2085 || month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    const int32_t made = MakeDate(uint16_t(day), uint16_t(month), uint16_t(year));
    if (GetDayOfMonth(made) != day)
        return false;
    date = made;
    return true;
}

} // namespace

bool ParseStatementDate(std::string_view text, int32_t& date)
{
    text = TrimStatementBlanks(text);
    if (text.empty()) {
        date = 0;
        return true;
    }
    // Digits and separators only: a text without a day of its own would read as a day of the
    // current month, and letters among the digits would be taken as separators.
    if (text.front() < '0' || text.front() > '9')
        return false;
    for (const char c : text) {
        if ((c < '0' || c > '9') && c != '/' && c != '-' && c != '.' && c != ' ')
            return false;
    }
    if (ParsePlainDate(text, date))
        return true;
    uint8_t buffer[kPStringMax + 1];
    SetPString(buffer, text.substr(0, std::min<size_t>(text.size(), kPStringMax)));
    return PStringToDate(buffer, date);
}

int32_t ReadStatementDate(std::string_view text, int32_t lineStart)
{
    int32_t date = 0;
    if (!ParseStatementDate(text, date))
        ThrowStatementDateError(text, lineStart);
    return date;
}

namespace {

// Whether the groups between the marks `mark` of the integer part all have three digits, the
// first one to three.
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

} // namespace

bool ParseStatementAmount(std::string_view text, double& amount)
{
    // Blanks (and the no-break space) only separate groups of digits.
    std::string body;
    for (const char c : text) {
        if (c != ' ' && c != '\xA0')
            body += c;
    }
    if (body.empty()) {
        amount = 0.0;
        return true;
    }
    bool negative = false;
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        body.erase(0, 1);
    } else if (body.back() == '+' || body.back() == '-') {
        negative = body.back() == '-';
        body.pop_back();
    }
    if (body.empty() || body.find_first_not_of("0123456789.,") != std::string::npos)
        return false;
    const size_t commas = size_t(std::count(body.begin(), body.end(), ','));
    const size_t dots = size_t(std::count(body.begin(), body.end(), '.'));
    std::string integer = body;
    std::string fraction;
    if (commas > 0 && dots > 0) {
        // The last mark is the decimal one; the other separates groups of three before it.
        const size_t decimal = body.find_last_of(".,");
        const char group = body[decimal] == ',' ? '.' : ',';
        integer = body.substr(0, decimal);
        fraction = body.substr(decimal + 1);
        if (integer.find(body[decimal]) != std::string::npos || !ThousandsGroups(integer, group))
            return false;
        std::erase(integer, group);
    } else if (commas + dots == 1) {
        const size_t decimal = body.find_first_of(".,");
        integer = body.substr(0, decimal);
        fraction = body.substr(decimal + 1);
    } else if (commas + dots > 1) {
        const char group = commas > 0 ? ',' : '.';
        if (!ThousandsGroups(body, group))
            return false;
        std::erase(integer, group);
    }
    if (integer.empty() && fraction.empty())
        return false;
    const std::string number = (integer.empty() ? "0" : integer) + (fraction.empty() ? "" : "." + fraction);
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size())
        return false;
    amount = negative ? -value : value;
    return true;
}

double ReadStatementAmount(std::string_view text, int32_t lineStart)
{
    double amount = 0.0;
    if (!ParseStatementAmount(text, amount))
        ThrowStatementAmountError(text, lineStart);
    return amount;
}

FourCharCode StatementCurrencyCode(std::string_view text)
{
    Str255 code;
    SetStatementText(code, text, 4);
    return code.ToFourCharCode();
}

bool ProbeStatement(CPStream& stream, const std::function<bool()>& read)
{
    bool found = false;
    try {
        found = read();
    } catch (...) {
        found = false;
    }
    try {
        stream.Seek(0, kSeekFromStart);
    } catch (...) {
        return false;
    }
    return found;
}

bool StatementAtEnd(CPStream& stream)
{
    return stream.GetPos() >= stream.GetLength();
}

bool ReadStatementField(CPFormattedStream& stream, Str255& field, bool& endOfLine)
{
    // Read in place: a Str255 holds 255 characters, all a field can have.
    const bool endOfStream = stream.ReadField(field.GetPtr(), endOfLine);
    if (StatementAtEnd(stream))
        endOfLine = true;
    return endOfStream;
}

bool ReadStatementLine(CPFormattedStream& stream, std::vector<Str255>& fields)
{
    if (StatementAtEnd(stream)) {
        fields.clear();
        return false;
    }
    // The vector's texts are reused from line to line.
    size_t count = 0;
    bool endOfLine = false;
    while (!endOfLine) {
        if (count == fields.size())
            fields.emplace_back();
        ReadStatementField(stream, fields[count++], endOfLine);
    }
    fields.resize(count);
    return true;
}
