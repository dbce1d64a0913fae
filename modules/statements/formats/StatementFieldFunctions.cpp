#include "modules/statements/formats/StatementFieldFunctions.h"

#include "foundation/CPException.h"
#include "foundation/CPFormattedStream.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"

#include <algorithm>
#include <string>
#include <utility>

StatementValueError::StatementValueError(Kind kind, std::string_view text, int32_t lineStart, int32_t line)
    : CPException(kExceptionMessage, kErrorTextList, kind == Kind::kDate ? kTextDateError : kTextAmountError),
      mKind(kind), mText(text), mLineStart(lineStart), mLine(line)
{
}

namespace {

// "Date incorrecte à la ligne ^1 : « ^2 ». Le fichier n'a pas été importé."
constexpr int16_t kBadDateList = 429;
constexpr int16_t kTextBadDateAtLine = 55;
constexpr int16_t kTextBadAmountAtLine = 86; // 35386 "Montant incorrect à la ligne ^1 : « ^2 »…"
constexpr size_t kShownValue = 40;

// The statement module's text for each refusal of an amount but the plain one.
constexpr std::pair<StatementValueError::Kind, int16_t> kAmountRefusalTexts[] = {
    {StatementValueError::Kind::kAmountMark, 92},     // 35392 "Montant ambigu à la ligne ^1 : « ^2 »…"
    {StatementValueError::Kind::kAmountDecimals, 93}, // 35393 "… il a plus de décimales…"
    {StatementValueError::Kind::kAmountDigits, 57},   // 35357 "… plus de chiffres que le programme…"
    {StatementValueError::Kind::kAmountWord, 97},     // 35397 "… ni une marque de débit ou de crédit…"
    {StatementValueError::Kind::kAmountSigns, 55},    // 35355 "… son sens est donné deux fois…"
};

} // namespace

Str255 StatementValueMessage(const StatementValueError& error, int32_t line)
{
    int16_t index = kTextBadAmountAtLine;
    for (const auto& [kind, text] : kAmountRefusalTexts) {
        if (kind == error.GetKind())
            index = text;
    }
    Str255 message = error.GetKind() == StatementValueError::Kind::kDate
                         ? Str255::FromStringTable(kBadDateList, kTextBadDateAtLine)
                         : Str255::FromStringTable(kStatementTextList, index);
    ReplacePlaceholder(message.GetPtr(), 1, Str255::FromBytes(std::to_string(line)).GetPtr());
    // The text as read, a tab shown as the blank it reads as.
    std::string value(error.GetText().substr(0, std::min(error.GetText().size(), kShownValue)));
    std::replace(value.begin(), value.end(), '\t', ' ');
    ReplacePlaceholder(message.GetPtr(), 2, Str255::FromBytes(value).GetPtr());
    return message;
}

void ThrowStatementDateError(std::string_view text, int32_t lineStart)
{
    throw StatementValueError(StatementValueError::Kind::kDate, text, lineStart);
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
    const int32_t made = KeptDayDate(MakeDate(uint16_t(day), uint16_t(month), uint16_t(year)));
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
    return PStringToWholeDate(buffer, date);
}

int32_t ReadStatementDate(std::string_view text, int32_t lineStart)
{
    int32_t date = 0;
    if (!ParseStatementDate(text, date))
        ThrowStatementDateError(text, lineStart);
    return date;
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
    } catch (const StatementValueError&) {
        // The values come after the format's marks: the file is one, which the import refuses.
        found = true;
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
