#include "modules/statements/formats/TelSoldeReader.h"

#include "foundation/CPFormattedStream.h"
#include "modules/statements/formats/StatementFieldFunctions.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace {

constexpr size_t kLabelMax = 127;
constexpr std::string_view kOldBalance = "Ancien Solde :";
constexpr std::string_view kBalanceLine = "Solde au";
constexpr std::string_view kColumnTitles = "Date operation;Date de Valeur;Libelle;Montant;Devise";
// The balance: from the 20th character of its line (after "Solde au" and the date) to its end.
constexpr size_t kBalanceStart = 19;
constexpr size_t kBalanceLineIndex = 6;

// The columns of an operation line: date, value date, label, amount and the currency after
// them. False when the line has fewer than four ';'.
bool SplitColumns(std::string_view line, std::array<std::string_view, 5>& columns)
{
    for (size_t i = 0; i < 4; ++i) {
        const size_t separator = line.find(';');
        if (separator == std::string_view::npos)
            return false;
        columns[i] = line.substr(0, separator);
        line.remove_prefix(separator + 1);
    }
    columns[4] = line;
    return true;
}

bool ReadsAsOperation(std::string_view line)
{
    std::array<std::string_view, 5> columns;
    if (!SplitColumns(line, columns) || TrimStatementBlanks(columns[0]).empty())
        return false;
    try {
        ReadStatementDate(columns[0]);
    } catch (...) {
        return false;
    }
    return StatementAmountReader::IsNumber(columns[3]);
}

} // namespace

bool TelSoldeReader::NextLine(std::string& line)
{
    if (StatementAtEnd(mInput))
        return false;
    const int32_t start = mInput.GetPos();
    Str255 field;
    bool endOfLine = false;
    ReadStatementField(mInput, field, endOfLine);
    line = field.View();
    if (endOfLine && field.GetLength() < kPStringMax)
        return true;
    // A line that holds a tab, or is longer than a field, is read whole from the file's bytes: its
    // columns are ';'-separated, and a tab is a blank of the column it stands in.
    if (!endOfLine)
        mInput.SkipLine();
    const int32_t end = mInput.GetPos();
    std::string bytes(size_t(std::max(end - start, 0)), '\0');
    int32_t count = int32_t(bytes.size());
    mInput.Seek(start, kSeekFromStart);
    mInput.Read(bytes.data(), count);
    mInput.Seek(end, kSeekFromStart);
    bytes.resize(size_t(std::clamp(count, 0, int32_t(bytes.size()))));
    line = bytes.substr(0, bytes.find_first_of("\r\n"));
    std::replace(line.begin(), line.end(), '\t', ' ');
    return true;
}

bool TelSoldeReader::ReadHeader(TelSoldeHeader& header)
{
    mInput.Seek(0, kSeekFromStart);
    std::string lines[10];
    int32_t balanceLineStart = 0;
    for (size_t i = 0; i < std::size(lines); ++i) {
        if (i == kBalanceLineIndex)
            balanceLineStart = mInput.GetPos();
        if (!NextLine(lines[i]))
            return false;
    }
    if (!lines[1].empty() || !lines[3].empty())
        return false;
    const std::string_view oldBalance = lines[4];
    const size_t colon = oldBalance.find(':');
    if (colon == std::string_view::npos || oldBalance.substr(0, colon + 1) != kOldBalance)
        return false;
    const std::string_view balanceLine = lines[kBalanceLineIndex];
    if (!balanceLine.starts_with(kBalanceLine) || lines[8] != kColumnTitles)
        return false;
    const std::string_view identifier = lines[2];
    SetStatementText(header.accountId, identifier.substr(0, identifier.find(' ')), kLabelMax);
    const std::string_view balance = balanceLine.size() > kBalanceStart
                                         ? TrimStatementBlanks(balanceLine.substr(kBalanceStart))
                                         : std::string_view();
    header.balance = mAmounts.Read(balance, balanceLineStart);
    // The day of the balance, between "Solde au" and the amount: none when it does not read.
    try {
        header.balanceDate = ReadStatementDate(TrimStatementBlanks(
            balanceLine.substr(kBalanceLine.size(), kBalanceStart - kBalanceLine.size())));
    } catch (...) {
        header.balanceDate = 0;
    }
    return true;
}

bool TelSoldeReader::ReadLine(TelSoldeLine& line)
{
    std::string text;
    if (!NextLine(text))
        return false;
    const std::string_view view = text;
    const size_t firstSeparator = view.find(';');
    if (firstSeparator != std::string_view::npos)
        ReadStatementDate(view.substr(0, firstSeparator));
    std::array<std::string_view, 5> columns;
    if (!SplitColumns(view, columns)) {
        // A blank or short line ends the statement; one followed by further operations is damage.
        std::string later;
        while (NextLine(later)) {
            if (ReadsAsOperation(later))
                ThrowStatementImportError();
        }
        return false;
    }
    line = TelSoldeLine();
    line.date = ReadStatementDate(columns[0]);
    line.amount = mAmounts.Read(columns[3]);
    SetStatementText(line.label, TrimStatementBlanks(columns[2].substr(0, kLabelMax)), kLabelMax);
    line.currency = StatementCurrencyCode(columns[4]);
    return true;
}

bool IsTelSoldeFile(CPFormattedStream& input)
{
    return ProbeStatement(input, [&] {
        TelSoldeHeader header;
        return TelSoldeReader(input).ReadHeader(header);
    });
}
