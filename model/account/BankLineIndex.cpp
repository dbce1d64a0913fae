/*
 * Keeps two maps from a statement mark to the operations holding it, and answers which operations
 * hold a given mark. Each half starts empty with the version of its part and is filled by a walk;
 * from then on the store's calls keep the working half in step. FindHolders goes the other way: it
 * takes the positions listed under a mark, reads each record back and accepts the list only if
 * they all still match. Mark 0 means no mark and enters neither map.
 */
#include "model/account/BankLineIndex.h"

#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"

#include <algorithm>

namespace {

// A block that is not live counts as mark 0, so its operation is treated as holding no line.
uint32_t MarkOf(const OperationRecord& record)
{
    return record.header.flag == kBlockLive ? uint32_t(record.bankLine) : 0U;
}

} // namespace

void VRLBankLineIndex::StartWorkingPart()
{
    mWorking.clear();
    // Taken before the walk adds anything, so blocks that change during the walk leave this half
    // out of date.
    mWorkingFrom = mBlocksVersion;
    mWorkingBuilt = true;
}

void VRLBankLineIndex::StartHistoryPart()
{
    mHistory.clear();
    mHistoryFrom = mHistoryVersion;
    mHistoryBuilt = true;
}

void VRLBankLineIndex::AddHistoryOperation(const OperationRecord& record)
{
    const uint32_t mark = MarkOf(record);
    if (mark != 0)
        mHistory[mark].push_back({0, record.header.number, record.header.created, record.amount});
}

void VRLBankLineIndex::Insert(uint32_t mark, int32_t position)
{
    if (mark == 0)
        return;
    // The multimap would accept the same pair twice, and FindHolders would then list one operation
    // twice.
    auto [it, end] = mWorking.equal_range(mark);
    for (; it != end; ++it)
        if (it->second == position)
            return;
    mWorking.emplace(mark, position);
}

void VRLBankLineIndex::Erase(uint32_t mark, int32_t position)
{
    auto [it, end] = mWorking.equal_range(mark);
    for (; it != end; ++it)
        if (it->second == position) {
            mWorking.erase(it);
            return;
        }
}

void VRLBankLineIndex::Add(int32_t position, const OperationRecord& record)
{
    ++mStoreChanges;
    if (mWorkingBuilt)
        Insert(MarkOf(record), position);
}

void VRLBankLineIndex::Remove(int32_t position, const OperationRecord& record)
{
    ++mStoreChanges;
    // The raw mark, not MarkOf: a record already flagged as no longer live would give 0 and its
    // entry would stay.
    if (mWorkingBuilt)
        Erase(uint32_t(record.bankLine), position);
}

void VRLBankLineIndex::Change(int32_t position, const OperationRecord& before, const OperationRecord& after)
{
    ++mStoreChanges;
    if (!mWorkingBuilt)
        return;
    // Losing the live flag shows as a change of mark: from 7 to 0, Erase drops the entry and
    // Insert does nothing.
    const uint32_t old = MarkOf(before);
    const uint32_t now = MarkOf(after);
    if (old == now)
        return;
    Erase(old, position);
    Insert(now, position);
}

VRLBankLineIndex::WorkingWalk::WorkingWalk(VRLBankLineIndex& index)
    : mIndex(index), mBlocksVersion(index.mBlocksVersion), mStoreChanges(index.mStoreChanges),
      mWanted(!index.IsWorkingPartCurrent())
{
}

void VRLBankLineIndex::WorkingWalk::Note(int32_t position, const OperationRecord& record)
{
    const uint32_t mark = MarkOf(record);
    if (mWanted && mark != 0)
        mMarks.emplace_back(mark, position);
}

void VRLBankLineIndex::WorkingWalk::Done()
{
    // A store change or block move since the walk began may have made the noted positions wrong,
    // so they are dropped.
    if (!mWanted || mIndex.mBlocksVersion != mBlocksVersion || mIndex.mStoreChanges != mStoreChanges ||
        mIndex.IsWorkingPartCurrent())
        return;
    mIndex.StartWorkingPart();
    for (const auto& [mark, position] : mMarks)
        mIndex.Insert(mark, position);
}

std::vector<int32_t> VRLBankLineIndex::WorkingPositions(uint32_t mark) const
{
    std::vector<int32_t> positions;
    if (mark == 0)
        return positions;
    const auto [begin, end] = mWorking.equal_range(mark);
    for (auto it = begin; it != end; ++it)
        positions.push_back(it->second);
    // An unordered map gives equal keys in no useful order; sorting restores file order.
    std::sort(positions.begin(), positions.end());
    return positions;
}

const std::vector<VRLBankLineHolder>* VRLBankLineIndex::HistoryHolders(uint32_t mark) const
{
    const auto found = mHistory.find(mark);
    return found != mHistory.end() ? &found->second : nullptr;
}

void VRLBankLineIndex::FindHolders(VRLCompte& compte, uint32_t mark, std::vector<VRLBankLineHolder>& holders)
{
    holders.clear();
    if (mark == 0)
        return;
    // A stale position discards what was gathered and forgets the half, so the second look asks
    // for the index anew. If that one is stale too, holders stays empty.
    for (int look = 0; look < 2; ++look) {
        VRLBankLineIndex& index = compte.CurrentBankLineIndex();
        if (!index.Holds(mark))
            return;
        bool stale = false;
        for (const int32_t position : index.WorkingPositions(mark)) {
            OperationRecord there;
            try {
                compte.GetOperationAt(position, there);
            } catch (...) {
                stale = true;
                break;
            }
            if (there.header.kind != kBlockKindOperation || MarkOf(there) != mark) {
                stale = true;
                break;
            }
            holders.push_back({position, there.header.number, there.header.created, there.amount});
        }
        if (!stale) {
            if (const std::vector<VRLBankLineHolder>* history = index.HistoryHolders(mark))
                holders.insert(holders.end(), history->begin(), history->end());
            return;
        }
        holders.clear();
        index.ForgetWorkingPart();
    }
}
