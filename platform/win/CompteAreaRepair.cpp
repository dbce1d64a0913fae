#include "platform/win/CompteAreaRepair.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace {

constexpr int32_t kLastNumber = 0xFFFF;

// The blocks as the repair leaves them: the planned bytes of a changed block, else the stored.
class PlannedArea {
public:
    PlannedArea(const uint8_t* data, int32_t end) : mData(data), mEnd(end) {}

    int32_t End() const { return mEnd; }
    template <typename Record> Record Get(int32_t offset) const
    {
        Record record;
        std::memcpy(&record, BytesAt(offset), sizeof record);
        return record;
    }
    template <typename Record> void Set(int32_t offset, const Record& record)
    {
        auto [at, added] = mChanged.try_emplace(offset);
        if (added)
            std::memcpy(at->second.bytes, mData + offset, kStoredBlockSize);
        std::memcpy(at->second.bytes, &record, sizeof record);
    }
    std::vector<std::pair<int32_t, StoredBlock>> Changed() const
    {
        return {mChanged.begin(), mChanged.end()};
    }

private:
    const uint8_t* BytesAt(int32_t offset) const
    {
        const auto found = mChanged.find(offset);
        return found != mChanged.end() ? found->second.bytes : mData + offset;
    }

    const uint8_t* mData;
    int32_t mEnd;
    std::map<int32_t, StoredBlock> mChanged;
};

// A stored amount that is not a number counts as 0.
double Finite(double value, bool& mended)
{
    if (std::isfinite(value))
        return value;
    mended = true;
    return 0.0;
}

bool IsLiveOperation(const StoredRecordHeader& header)
{
    return header.kind == kBlockKindOperation && header.flag == kBlockLive && header.number != 0;
}

// The highest operation number any block holds, as an operation's number or a split line's
// parent; operations numbered past 16 bits are listed apart.
int32_t HighestNumber(const PlannedArea& area, std::vector<int32_t>& outOfRange)
{
    int32_t highest = 0;
    for (int32_t offset = 0; offset < area.End(); offset += kStoredBlockSize) {
        const auto line = area.Get<SousOperationRecord>(offset);
        if (line.header.kind == kBlockKindSousOperation)
            highest = std::max(highest, int32_t(uint16_t(line.parentNumber)));
        else if (line.header.number < 0 || line.header.number > kLastNumber)
            outOfRange.push_back(offset);
        else
            highest = std::max(highest, int32_t(line.header.number));
    }
    return highest;
}

// A live operation numbered past the counter's 16 bits takes the next free number; with none
// left, or when it was deleted already, it is dropped.
void Renumber(PlannedArea& area, const std::vector<int32_t>& outOfRange, int32_t& highest)
{
    for (const int32_t offset : outOfRange) {
        auto record = area.Get<OperationRecord>(offset);
        if (record.header.flag == kBlockLive && highest < kLastNumber) {
            record.header.number = ++highest;
        } else {
            record.header.flag = kBlockDeleted;
            record.header.number = 0;
        }
        area.Set(offset, record);
    }
}

void MendOperation(PlannedArea& area, int32_t offset, CompteAreaRepair& repair)
{
    auto record = area.Get<OperationRecord>(offset);
    bool mended = false;
    record.amount = Finite(record.amount, mended);
    record.tvaAmount = Finite(record.tvaAmount, mended);
    record.splitSum = Finite(record.splitSum, mended);
    record.splitTvaSum = Finite(record.splitTvaSum, mended);
    record.quantity = Finite(record.quantity, mended);
    record.entryAmount = Finite(record.entryAmount, mended);
    if (mended)
        area.Set(offset, record);
    ++repair.count;
    repair.sums.AddAtState(record.state, record.amount);
}

// A live split line whose operation no block holds is dropped: a later operation of that number
// would otherwise take it as its own. The lines of a deleted operation stay with it.
void MendSousOperation(PlannedArea& area, int32_t offset, const std::vector<bool>& heldNumbers)
{
    auto line = area.Get<SousOperationRecord>(offset);
    bool mended = false;
    if (!heldNumbers[uint16_t(line.parentNumber)]) {
        line.header.flag = kBlockDeleted;
        mended = true;
    }
    line.amount = Finite(line.amount, mended);
    line.tvaAmount = Finite(line.tvaAmount, mended);
    line.entryAmount = Finite(line.entryAmount, mended);
    if (mended)
        area.Set(offset, line);
}

} // namespace

CompteAreaRepair PlanCompteAreaRepair(const uint8_t* data, int32_t end, uint16_t counter)
{
    PlannedArea area(data, end);
    std::vector<int32_t> outOfRange;
    int32_t highest = HighestNumber(area, outOfRange);
    Renumber(area, outOfRange, highest);

    std::vector<bool> heldNumbers(kLastNumber + 1, false);
    for (int32_t offset = 0; offset < end; offset += kStoredBlockSize) {
        const auto header = area.Get<StoredRecordHeader>(offset);
        if (header.kind == kBlockKindOperation && header.number != 0)
            heldNumbers[size_t(header.number)] = true;
    }
    CompteAreaRepair repair;
    for (int32_t offset = 0; offset < end; offset += kStoredBlockSize) {
        const auto header = area.Get<StoredRecordHeader>(offset);
        if (IsLiveOperation(header))
            MendOperation(area, offset, repair);
        else if (header.kind == kBlockKindSousOperation && header.flag == kBlockLive)
            MendSousOperation(area, offset, heldNumbers);
    }
    // A counter at or below a stored number would hand that number out again.
    repair.counter = counter;
    if (highest > 0 && highest >= counter && counter < kLastNumber)
        repair.counter = uint16_t(std::min(highest + 1, kLastNumber));
    repair.blocks = area.Changed();
    return repair;
}
