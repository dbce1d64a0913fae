#include "modules/statements/formats/StatementFieldFunctions.h"

#include "foundation/CPException.h"
#include "foundation/CPFormattedStream.h"
#include "foundation/NumberDateTexts.h"

#include <algorithm>

void ThrowStatementDateError()
{
    throw CPException(kExceptionMessage, kErrorTextList, kTextDateError);
}

void ThrowStatementAmountError()
{
    throw CPException(kExceptionMessage, kErrorTextList, kTextAmountError);
}

void ThrowStatementImportError()
{
    throw CPException(kExceptionMessage, kErrorTextList, kTextImportError);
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

bool ParseStatementDate(std::string_view text, int32_t& date)
{
    text = TrimStatementBlanks(text);
    if (text.empty()) {
        date = 0;
        return true;
    }
    // A text without a day of its own would read as a day of the current month.
    if (text.front() < '0' || text.front() > '9')
        return false;
    uint8_t buffer[kPStringMax + 1];
    SetPString(buffer, text.substr(0, std::min<size_t>(text.size(), kPStringMax)));
    return PStringToDate(buffer, date);
}

int32_t ReadStatementDate(std::string_view text)
{
    int32_t date = 0;
    if (!ParseStatementDate(text, date))
        ThrowStatementDateError();
    return date;
}

double ReadStatementAmount(std::string_view text)
{
    uint8_t buffer[kPStringMax + 1];
    SetPString(buffer, text.substr(0, std::min<size_t>(text.size(), kPStringMax)));
    double amount = 0.0;
    if (!PStringToNumber(buffer, amount))
        ThrowStatementAmountError();
    return amount;
}

FourCharCode StatementCurrencyCode(std::string_view text)
{
    Str255 code;
    SetStatementText(code, text, 4);
    return code.ToFourCharCode();
}

bool StatementAtEnd(CPStream& stream)
{
    return stream.GetPos() >= stream.GetLength();
}

bool ReadStatementField(CPFormattedStream& stream, Str255& field, bool& endOfLine)
{
    const bool endOfStream = stream.ReadField(field, endOfLine);
    if (StatementAtEnd(stream))
        endOfLine = true;
    return endOfStream;
}

bool ReadStatementLine(CPFormattedStream& stream, std::vector<Str255>& fields)
{
    fields.clear();
    if (StatementAtEnd(stream))
        return false;
    bool endOfLine = false;
    while (!endOfLine) {
        fields.emplace_back();
        ReadStatementField(stream, fields.back(), endOfLine);
    }
    return true;
}
