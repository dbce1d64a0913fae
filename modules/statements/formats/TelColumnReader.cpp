/*
 * Recognises and reads a semicolon-separated statement whose first seven lines form a header
 * checked against fixed marks. ReadHeader rewinds, checks those lines and leaves the stream on the
 * first operation; repeated ReadLine calls then take one operation each until false.
 * IsTelColumnFile runs the same ReadHeader as a probe. ReadLine continues from the stream's
 * position, so it has to follow ReadHeader.
 */
#include "modules/statements/formats/TelColumnReader.h"

#include "foundation/CPCSVStream.h"
#include "modules/statements/formats/StatementFieldFunctions.h"
#include "modules/statements/formats/TelRecordReader.h"

#include <array>
#include <string_view>
#include <vector>

namespace {

// Counts the titles and also the header lines up to and including them, since ReadHeader sizes its
// line arrays with it.
constexpr size_t kColumnCount = 7;

// Compared byte for byte in Windows-1252. Two literals are split after \xE9 because the b and d
// that follow are hexadecimal digits and would be taken into the escape.
constexpr std::array<std::string_view, kColumnCount> kColumnTitles{"Date",
                                                                   "Nature de l'op\xE9ration",
                                                                   "D\xE9"
                                                                   "bit",
                                                                   "Cr\xE9"
                                                                   "dit",
                                                                   "Monnaie",
                                                                   "Date de valeur",
                                                                   "Libell\xE9 interbancaire"};

bool ReadsAsOperation(const std::vector<Str255>& fields)
{
    // An empty text reads as date 0 without raising, so an empty first field has to be refused
    // before the date is tried.
    if (fields.size() < kColumnCount || fields.front().GetLength() == 0)
        return false;
    try {
        ReadStatementDate(fields.front().View());
    } catch (...) {
        return false;
    }
    return true;
}

} // namespace

bool TelColumnReader::ReadHeader(TelColumnHeader& header)
{
    mInput.Seek(0, kSeekFromStart);
    std::vector<Str255> lines[kColumnCount];
    int32_t lineStarts[kColumnCount] = {};
    for (size_t i = 0; i < kColumnCount; ++i) {
        lineStarts[i] = mInput.GetPos();
        if (!ReadStatementLine(mInput, lines[i]))
            return false;
    }
    SetStatementText(header.title, TrimStatementBlanks(lines[0].front().View()), kPStringMax);
    if (lines[1].size() < 2)
        return false;
    SetStatementText(header.accountId, TrimStatementBlanks(lines[1][0].View()), kPStringMax);
    SetStatementText(header.accountLabel, TrimStatementBlanks(lines[1][1].View()), kPStringMax);
    const std::string_view kind = lines[2].front().View();
    if (kind != "CTE ENTR" && kind != "CTE PART")
        return false;
    if (lines[3].size() < 2 || lines[3][0].View() != "Solde au")
        return false;
    if (lines[4].size() < 3 || lines[4][0].View() != "Solde")
        return false;
    if (lines[6].size() != kColumnCount)
        return false;
    for (size_t i = 0; i < kColumnCount; ++i) {
        if (lines[6][i].View() != kColumnTitles[i])
            return false;
    }
    // Values are read after the last mark: ProbeStatement answers true for a date or amount that
    // does not read, so reading them earlier would claim files of other formats.
    header.balanceDate = ReadStatementDate(lines[3][1].View(), lineStarts[3]);
    header.balance = mAmounts.Read(lines[4][1].View(), lineStarts[4]);
    header.currency = StatementCurrencyCode(lines[4][2].View());
    return true;
}

bool TelColumnReader::ReadLine(TelColumnLine& line)
{
    std::vector<Str255> fields;
    for (;;) {
        if (!ReadStatementLine(mInput, fields))
            return false;
        // A line with an empty first field and further fields is passed over.
        if (fields.size() > 1 && fields.front().GetLength() == 0)
            continue;
        break;
    }
    // An empty line has a single field, so the loop above does not pass over it and it ends the
    // statement here.
    if (fields.size() < kColumnCount) {
        // A line of another shape ends the statement; one followed by further operations is
        // damage.
        std::vector<Str255> later;
        while (ReadStatementLine(mInput, later)) {
            if (ReadsAsOperation(later))
                ThrowStatementImportError();
        }
        return false;
    }
    line = TelColumnLine();
    line.date = ReadStatementDate(fields[0].View());
    SetStatementText(line.label, TrimStatementBlanks(fields[1].View()), kPStringMax);
    // No sign is applied here, so a debit carries its own minus: -12.50 and 0 give -12.50.
    line.amount = mAmounts.Read(fields[2].View()) + mAmounts.Read(fields[3].View());
    line.currency = StatementCurrencyCode(fields[4].View());
    return true;
}

bool IsTelColumnFile(const CPFileSpec& spec, CPCSVStream& input)
{
    return ProbeStatement(input, [&] {
        // The reader does not set the separator itself, so this has to come before ReadHeader
        // splits the first line.
        input.SetSeparator(';');
        TelColumnHeader header;
        return IsStatementCsvType(spec) && TelColumnReader(input).ReadHeader(header);
    });
}
