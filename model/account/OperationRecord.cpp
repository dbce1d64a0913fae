/*
 * Fills new operation and split-line records, formats their text fields, and works out numbers,
 * totals and effective dates. An initialiser sets the header first, then resets the other fields
 * around it, then writes its defaults, and that order matters because the reset wipes everything
 * but the header. Nothing here writes to the file; the caller stores the records.
 */
#include "model/account/OperationRecord.h"

#include "foundation/DateFunctions.h"
#include "model/account/MontantSet.h"
#include "model/account/VRLCompte.h"

#include <algorithm>
#include <cstring>

namespace {

void ClearOperationFields(OperationRecord& record)
{
    const StoredRecordHeader header = record.header;
    record = OperationRecord{};
    record.header = header;
}

// A damaged length byte never reads past the field.
template <size_t N> PStr PadLeft(const uint8_t (&field)[N], int width, PStr text)
{
    // Byte 0 holds the length, so a field of N bytes has at most N - 1 characters: in a 10-byte
    // field a length of 200 is cut to 9.
    const uint8_t length = field[0] < N ? field[0] : static_cast<uint8_t>(N - 1);
    text[0] = length;
    std::memcpy(text + 1, field + 1, length);
    static const uint8_t kBlank[] = {1, ' '};
    // Blanks go in at the front until the width is reached: "12" at width 5 gets three. A longer
    // text is kept whole.
    while (text[0] < width) {
        InsertPString(text, 1, kBlank);
    }
    return text;
}

template <typename R> StoredBlock BlockOf(const R& record)
{
    static_assert(sizeof(R) <= kStoredBlockSize);
    StoredBlock block;
    std::memcpy(block.bytes, &record, sizeof(R));
    return block;
}

} // namespace

StoredRecordHeader& InitRecordHeader(StoredRecordHeader& header)
{
    header.magic = kStoredRecordMagic;
    header.flag = kBlockLive;
    header.created = GetCurrentDateTime();
    header.modified = header.created;
    // NextOperation of the block list passes over number 0, so the caller must give a number
    // before the operation can be walked.
    header.number = 0;
    return header;
}

StoredRecordHeader& InitRecordHeaderOfKind(StoredRecordHeader& header, uint8_t kind)
{
    InitRecordHeader(header);
    header.kind = kind;
    return header;
}

OperationRecord& InitOperation(OperationRecord& record)
{
    InitRecordHeaderOfKind(record.header, kBlockKindOperation);
    ClearOperationFields(record);
    record.date = StoredDate(GetCurrentDateTime());
    record.month = 1;
    record.state = kStateEngage;
    record.quantity = 1.0;
    return record;
}

// The neighbouring months wrap round the year: previous in month 1 gives 12, next in month 12
// gives 1. A rule from 1 to 12 is the month itself, and any other value keeps the current month.
uint16_t MonthOfRule(int16_t rule, uint16_t currentMonth)
{
    if (rule == kMonthRulePrevious) {
        return currentMonth == 1 ? 12 : currentMonth - 1;
    }
    if (rule == kMonthRuleNext) {
        return currentMonth == 12 ? 1 : currentMonth + 1;
    }
    if (rule >= 1 && rule <= 12) {
        return static_cast<uint16_t>(rule);
    }
    return currentMonth;
}

OperationRecord& InitOperationFromDefaults(OperationRecord& record, const OperationDefaults& defaults,
                                           bool isTitre)
{
    InitRecordHeaderOfKind(record.header, kBlockKindOperation);
    ClearOperationFields(record);
    record.date = StoredDate(GetCurrentDateTime());
    record.quantity = 1.0;
    record.tvaId = defaults.direction == 0 ? defaults.tvaDebitId : defaults.tvaCreditId;
    record.modeId = defaults.modeId;
    record.categoryId = defaults.categoryId;
    record.affectationId = defaults.affectationId;
    record.state = defaults.state;
    // Needs the date set above, whose month is the current month for the rule.
    record.month =
        MonthOfRule(defaults.monthRule, static_cast<uint16_t>(GetMonthOfDate(record.date.Stored())));
    record.isTitre = isTitre ? 1 : 0;
    return record;
}

OperationRecord& InitOperationForCompte(OperationRecord& record, VRLCompte& compte, bool isTitre)
{
    OperationDefaults defaults;
    // Comes before the account's call, so that a default the account leaves alone has a defined
    // value.
    InitOperationDefaults(defaults);
    compte.GetDefaultValues(defaults);
    return InitOperationFromDefaults(record, defaults, isTitre);
}

SousOperationRecord& InitSousOperation(SousOperationRecord& record)
{
    InitRecordHeaderOfKind(record.header, kBlockKindSousOperation);
    const StoredRecordHeader header = record.header;
    record = SousOperationRecord{};
    record.header = header;
    record.month = 1;
    return record;
}

SousOperationRecord& InitSousOperationOf(SousOperationRecord& record, const OperationRecord& parent)
{
    InitSousOperation(record);
    // Taken from the parent's count, so the parent must not have counted this line yet: a
    // splitCount of 2 gives number 3.
    record.header.number = parent.splitCount + 1;
    // Only the low 16 bits are kept; readers must compare them as unsigned.
    record.parentNumber = static_cast<int16_t>(parent.header.number);
    record.tvaId = parent.tvaId;
    record.categoryId = parent.categoryId;
    record.month = parent.month;
    record.tiersId = parent.tiersId;
    record.affaireId = parent.affaireId;
    record.affectationId = parent.affectationId;
    return record;
}

OperationDefaults& InitOperationDefaults(OperationDefaults& defaults)
{
    defaults = OperationDefaults{};
    return defaults;
}

CPDate GetOperationEffectiveDate(const OperationRecord& record)
{
    // A pointed date, once set, takes precedence over the operation's own date.
    return record.pointedDate != 0 ? record.pointedDate.Date() : record.date.Date();
}

CPDate GetOperationEffectiveDay(const OperationRecord& record)
{
    return GetOperationEffectiveDate(record).Day();
}

PStr FormatNoPiece(const OperationRecord& record, PStr text)
{
    return PadLeft(record.noPiece, kNoPieceWidth, text);
}

PStr FormatReleve(const OperationRecord& record, PStr text)
{
    return PadLeft(record.releve, kReleveWidth, text);
}

bool IsCredit(const OperationRecord& record)
{
    // An amount of zero counts as a credit.
    return record.amount >= 0.0;
}

void CountSousOperation(OperationRecord& parent, const SousOperationRecord& line, int sign)
{
    // A sign of 1 adds the line and -1 takes it out. To change a line, take it out with its old
    // amounts, then add it with the new ones, or the sums drift.
    parent.splitCount = int16_t(parent.splitCount + sign);
    parent.splitSum += sign * line.amount;
    parent.splitTvaSum += sign * line.tvaAmount;
}

int32_t NumberFromCounter(uint16_t counter)
{
    // Counter 41 gives number 42; 0 tells the caller that no number is left.
    return counter < kLastOperationNumber ? int32_t(counter) + 1 : 0;
}

uint16_t CounterAfterNumber(uint16_t counter, int32_t number)
{
    // A lower number never pulls the counter back: counter 50 stays at 50 after number 10 and
    // becomes 61 after number 60. The upper bound makes NumberFromCounter answer 0.
    return uint16_t(std::clamp<int32_t>(number + 1, counter, kLastOperationNumber + 1));
}

int32_t NextSousOperationNumber(const uint8_t* blocks, size_t size, int32_t operationNumber)
{
    int32_t highest = 0;
    // An incomplete block at the end is ignored: 600 bytes are read as two blocks.
    for (size_t offset = 0; offset + kStoredBlockSize <= size; offset += kStoredBlockSize) {
        StoredRecordHeader header;
        std::memcpy(&header, blocks + offset, sizeof header);
        int16_t parent = 0;
        std::memcpy(&parent, blocks + offset + offsetof(SousOperationRecord, parentNumber), sizeof parent);
        if (header.kind == kBlockKindSousOperation && uint16_t(parent) == uint16_t(operationNumber))
            highest = std::max(highest, int32_t(header.number));
    }
    // Without any line the answer is 1; at the largest value it stays there instead of
    // overflowing.
    return highest < INT32_MAX ? highest + 1 : highest;
}

bool IsSousOperationCredit(const SousOperationRecord& record)
{
    return record.amount >= 0.0;
}

StoredBlock MakeStoredBlock(const OperationRecord& record)
{
    return BlockOf(record);
}

StoredBlock MakeStoredBlock(const SousOperationRecord& record)
{
    return BlockOf(record);
}
