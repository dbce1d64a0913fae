/*
 * Recognises and reads a statement made of two-field header lines, a line of titles and four-field
 * operations, with a shorter header check for card statements. ReadHeader rewinds and checks the
 * shape line by line through ReadFieldsExactly, which relies on ReadNonEmptyField to pass over
 * empty lines. ReadLine then continues from the stream's position, so it has to follow a
 * successful ReadHeader. A bad shape answers false, while an unreadable balance or operation value
 * raises.
 */
#include "modules/statements/formats/TelCompteReader.h"

#include "foundation/CPFormattedStream.h"
#include "modules/statements/formats/QIFReader.h"
#include "modules/statements/formats/StatementFieldFunctions.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    // The size test keeps a text shorter than the prefix from matching; "Carte 12" starts with
    // "Carte", "Cart" does not.
    return text.size() >= prefix.size() && EqualWin1252NoCase(text.substr(0, prefix.size()), prefix);
}

bool ReadsAsOperation(const std::vector<Str255>& fields)
{
    // The date reader takes an empty text as 0 instead of raising, so a blank first field is
    // refused here.
    if (fields.size() != 4 || TrimStatementBlanks(fields[0].View()).empty())
        return false;
    try {
        ReadStatementDate(TrimStatementBlanks(fields[0].View()));
    } catch (...) {
        return false;
    }
    return true;
}

} // namespace

bool TelCompteReader::ReadNonEmptyField(Str255& text, bool& endOfLine)
{
    for (;;) {
        if (StatementAtEnd(mInput))
            return true;
        // Noted again for each field tried, so after skipped empty lines it holds the start of the
        // field really given.
        mFieldStart = mInput.GetPos();
        ReadStatementField(mInput, text, endOfLine);
        // Only an empty field that also ends its line is an empty line; an empty first field
        // followed by others is given to the caller.
        if (text.GetLength() != 0 || !endOfLine)
            return false;
    }
}

bool TelCompteReader::ReadFieldsExactly(int count, Str255& first, Str255& second)
{
    bool endOfLine = false;
    // The first field may not end its line, so count has to be 2 or more.
    if (ReadNonEmptyField(first, endOfLine) || endOfLine)
        return false;
    for (int field = 2; field <= count; ++field) {
        Str255 text;
        ReadStatementField(mInput, text, endOfLine);
        if (field == 2)
            second = text;
        // The line must end at the last field and not before: with a count of 4, fields 2 and 3
        // must leave endOfLine false and field 4 must set it.
        if (endOfLine != (field == count))
            return false;
    }
    return true;
}

bool TelCompteReader::ReadHeader(TelCompteHeader& header)
{
    mInput.Seek(0, kSeekFromStart);
    Str255 first;
    Str255 second;
    if (!ReadFieldsExactly(2, first, second))
        return false;
    const std::string_view key = TrimStatementBlanks(first.View());
    if (!EqualWin1252NoCase(key, "Num Compte") && !EqualWin1252NoCase(key, "Num\xE9ro Compte"))
        return false;
    SetStatementText(header.accountId, TrimStatementBlanks(second.View()), kPStringMax);

    if (!ReadFieldsExactly(2, first, second))
        return false;
    const std::string_view kind = TrimStatementBlanks(first.View());
    if (!EqualWin1252NoCase(kind, "Libell\xE9") && !EqualWin1252NoCase(kind, "Type"))
        return false;
    // A card statement returns from this branch without touching the balance or its date, so the
    // header keeps the values the caller gave it.
    if (StartsWithNoCase(second.View(), "Encours carte") || StartsWithNoCase(second.View(), "Carte")) {
        header.cardStatement = true;
        if (!ReadFieldsExactly(2, first, second))
            return false;
        // Lines up to the column titles, whose first field is "Date".
        for (;;) {
            bool endOfLine = false;
            if (ReadNonEmptyField(first, endOfLine))
                return false;
            // The rest of the line is skipped before the title is tested, so that on success the
            // stream already stands on the first operation.
            if (!endOfLine)
                mInput.SkipLine();
            if (EqualWin1252NoCase(first.View(), "Date"))
                return true;
        }
    }
    // Two lines are read into the same texts and only the second is kept for the date test below.
    if (!ReadFieldsExactly(2, first, second) || !ReadFieldsExactly(2, first, second))
        return false;
    // The statement's day, when the line above the balance gives it.
    if (EqualWin1252NoCase(TrimStatementBlanks(first.View()), "Date")) {
        try {
            header.balanceDate = ReadStatementDate(TrimStatementBlanks(second.View()));
        } catch (...) {
            // An unreadable day is not a reason to refuse the file; it counts as not given.
            header.balanceDate = 0;
        }
    }
    // The balance line; its amount is read once the column titles have shown the format.
    Str255 balance;
    if (!ReadFieldsExactly(2, first, balance))
        return false;
    // Saved now because the next ReadFieldsExactly moves mFieldStart to a later line.
    const int32_t balanceLineStart = mFieldStart;
    if (!ReadFieldsExactly(2, first, second) || !ReadFieldsExactly(4, first, second))
        return false;
    // Under ProbeStatement an unreadable amount counts as a recognised file, so this read waits
    // until every mark has matched.
    header.balance = mAmounts.Read(balance.View(), balanceLineStart);
    return true;
}

bool TelCompteReader::ReadLine(TelCompteLine& line)
{
    const int32_t start = mInput.GetPos();
    Str255* fields = mLineFields;
    bool endOfLine = false;
    bool complete = !ReadNonEmptyField(fields[0], endOfLine) && !endOfLine;
    for (int i = 1; complete && i < 4; ++i) {
        ReadStatementField(mInput, fields[i], endOfLine);
        complete = endOfLine == (i == 3);
    }
    if (!complete) {
        // A line of another shape ends the statement; one followed by further operations is
        // damage.
        mInput.Seek(start, kSeekFromStart);
        std::vector<Str255> later;
        while (ReadStatementLine(mInput, later)) {
            if (ReadsAsOperation(later))
                ThrowStatementImportError();
        }
        return false;
    }
    uint8_t* label = fields[1].GetPtr();
    // The text is a Pascal string: byte 0 is the length and characters start at 1. An int counter
    // can pass 255, where a byte would wrap to 0 and never leave the loop.
    for (int i = 1; i <= label[0]; ++i) {
        if (label[i] == '\r' || label[i] == '\n')
            label[i] = ' ';
    }
    SetStatementText(line.label, TrimStatementBlanks(fields[1].View()), kPStringMax);
    line.date = ReadStatementDate(TrimStatementBlanks(fields[0].View()));
    line.amount = mAmounts.Read(fields[2].View());
    return true;
}

bool IsTelCompteFile(CPFormattedStream& input)
{
    return ProbeStatement(input, [&] {
        TelCompteHeader header;
        return TelCompteReader(input).ReadHeader(header);
    });
}
