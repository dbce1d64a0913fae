// The statement's record of a line taken into the account, and the operation it names.

#include "modules/statements/TelTakenRecord.h"

#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/StoredFormatReaders.h"
#include "model/account/OperationRecord.h"

#include <charconv>
#include <vector>

namespace {

constexpr std::string_view kCodeTaken = "DREP";
constexpr size_t kFields = 6; // code, day, line, number, moment, amount
// Four decimals keep the ten-thousandths that SameTelAmount compares, so an amount read back still
// matches in IsOperation and HoldsAmount.
constexpr int kAmountDecimals = 4;

// Succeeds only when the number fills the whole field: "12x" stops before the end and fails, as do
// an empty field, a leading blank and a value beyond int32_t.
bool ReadWhole(std::string_view text, int32_t& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

// The size is checked before the copy, since the buffer holds one length byte and at most
// kPStringMax characters.
bool ReadPString(std::string_view text, bool (*read)(ConstPStr, int32_t&), int32_t& value)
{
    if (text.empty() || text.size() > kPStringMax)
        return false;
    uint8_t pascal[kPStringMax + 1];
    SetPString(pascal, text);
    return read(pascal, value);
}

} // namespace

TelTakenOperation TakenOperationOf(const OperationRecord& operation)
{
    TelTakenOperation taken;
    taken.number = operation.header.number;
    taken.created = operation.header.created;
    taken.amount = operation.amount;
    return taken;
}

bool TelTakenRecord::Starts(std::string_view line)
{
    // The size must exceed the code's, so that the character after it exists when it is compared
    // with the tab.
    return line.size() > kCodeTaken.size() && line.starts_with(kCodeTaken) && line[kCodeTaken.size()] == '\t';
}

size_t TelTakenRecord::FindIn(std::string_view text, size_t from)
{
    constexpr std::string_view kStart = "DREP\t";
    static_assert(kStart.substr(0, kCodeTaken.size()) == kCodeTaken);
    // A match inside a line is passed over: in "XDREP\tA\r\nDREP\t" the one at 1 follows an X, so
    // the search goes on and returns 9. The character before is looked at even when the match is
    // at `from`, so starting in mid-line finds no false start.
    for (size_t at = text.find(kStart, from); at != std::string_view::npos; at = text.find(kStart, at + 1))
        if (at == 0 || text[at - 1] == '\r' || text[at - 1] == '\n')
            return at;
    return std::string_view::npos;
}

std::optional<TelTakenRecord> TelTakenRecord::Read(std::string_view line)
{
    if (!Starts(line))
        return std::nullopt;
    const std::vector<std::string_view> fields = RecordFields(line);
    if (fields.size() != kFields)
        return std::nullopt;
    int32_t day = 0;
    TelTakenOperation operation;
    // A number of 0 or less is refused, so a line taken into no operation never reads back as a
    // record.
    if (!ReadPString(fields[1], &stored::PStringToDate, day) || !ReadWhole(fields[3], operation.number) ||
        operation.number <= 0 || !ReadWhole(fields[4], operation.created) || fields[5].empty() ||
        fields[5].size() > kPStringMax)
        return std::nullopt;
    uint8_t amount[kPStringMax + 1];
    SetPString(amount, fields[5]);
    if (!stored::PStringToNumber(amount, operation.amount))
        return std::nullopt;
    const std::optional<TelLineIdentity> taken = TelLineIdentity::FromRecord(day, fields[2]);
    if (!taken)
        return std::nullopt;
    return TelTakenRecord(*taken, operation);
}

std::string TelTakenRecord::Text() const
{
    uint8_t day[kPStringMax + 1];
    DateToPString(mLine.Day(), day);
    // The fields go in the order Read takes them by index; Read expects the line without the
    // "\r\n" added here.
    return std::string(kCodeTaken) + "\t" + std::string(PStringView(day)) + "\t" + mLine.RecordContent() + "\t" +
           std::to_string(mOperation.number) + "\t" + std::to_string(mOperation.created) + "\t" +
           FormatDecimalText(mOperation.amount, kAmountDecimals) + "\r\n";
}

bool TelTakenRecord::IsOperation(const OperationRecord& operation) const
{
    const int32_t number = operation.header.number; // packed: by value
    const int32_t created = operation.header.created;
    // The number must match in both cases. With the same moment, a changed amount is still the
    // same operation; with another moment, 50.00 against 50.00 passes and 50.00 against 51.00 does
    // not.
    return number == mOperation.number &&
           (created == mOperation.created || SameTelAmount(operation.amount, mOperation.amount));
}

bool TelTakenRecord::HoldsAmount(double sum) const
{
    return SameTelAmount(sum, mOperation.amount);
}
