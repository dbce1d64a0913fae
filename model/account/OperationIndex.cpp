/*
 * Keeps three multimaps from a value to file positions, one per key, in step with the stored
 * records. Add, Remove and Change do nothing until MarkBuilt is called, so the walk that fills the
 * index must call it before its first Add.
 */
#include "model/account/OperationIndex.h"

#include "model/account/OperationRecord.h"

void VRLOperationIndex::Clear()
{
    for (auto& map : mMaps)
        map.clear();
    mBuilt = false;
}

int32_t VRLOperationIndex::ValueOf(Key key, const OperationRecord& record)
{
    switch (key) {
    case kByNumber:
        return record.header.number;
    case kByCounterpartLink:
        return record.counterpartNumber;
    case kByTransferLink:
        return record.transferLink;
    default:
        return 0;
    }
}

void VRLOperationIndex::Insert(Key key, int32_t value, int32_t position)
{
    // Zero means no link and is left out; a number of 0 is still indexed.
    if (key != kByNumber && value == 0)
        return;
    auto [it, end] = mMaps[key].equal_range(value);
    // A pair already held is not added twice, which lets Erase stop at its first match.
    for (; it != end; ++it)
        if (it->second == position)
            return;
    mMaps[key].emplace(value, position);
}

void VRLOperationIndex::Erase(Key key, int32_t value, int32_t position)
{
    auto [it, end] = mMaps[key].equal_range(value);
    for (; it != end; ++it)
        if (it->second == position) {
            mMaps[key].erase(it);
            return;
        }
}

void VRLOperationIndex::Add(int32_t position, const OperationRecord& record)
{
    if (!mBuilt || record.header.flag != kBlockLive)
        return;
    for (uint8_t key = 0; key < kKeys; ++key)
        Insert(Key(key), ValueOf(Key(key), record), position);
}

void VRLOperationIndex::Remove(int32_t position, const OperationRecord& record)
{
    if (!mBuilt)
        return;
    // The record must carry the values it was indexed under, or its entries are not found and
    // stay.
    for (uint8_t key = 0; key < kKeys; ++key)
        Erase(Key(key), ValueOf(Key(key), record), position);
}

void VRLOperationIndex::Change(int32_t position, const OperationRecord& before, const OperationRecord& after)
{
    if (!mBuilt)
        return;
    const bool wasLive = before.header.flag == kBlockLive;
    const bool isLive = after.header.flag == kBlockLive;
    for (uint8_t key = 0; key < kKeys; ++key) {
        const int32_t old = ValueOf(Key(key), before);
        const int32_t now = ValueOf(Key(key), after);
        // A live operation whose link goes from 0 to 7 passes this test for that key only: Erase
        // finds nothing under 0, then Insert adds 7. A deletion passes it for every key.
        if (wasLive == isLive && old == now)
            continue;
        if (wasLive)
            Erase(Key(key), old, position);
        if (isLive)
            Insert(Key(key), now, position);
    }
}
