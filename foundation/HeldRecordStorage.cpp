/*
 * Puts one in-memory record in front of another storage: calls that name its key and id are
 * answered from the held name and bytes, and others are forwarded. Counts, name searches and
 * positions merge both sides, so the held record appears in its place by id. Add starts the
 * holding; Store or Remove ends it. Changes to the held record renew a stamp that GetChangeStamp
 * combines with the one of the storage behind.
 */
#include "foundation/HeldRecordStorage.h"

#include "foundation/CPErrorCode.h"
#include "port/sys/Collation.h"

#include <algorithm>
#include <cstring>

HeldRecordStorage::HeldRecordStorage(CPResourceStorage& stored, uint32_t key, int16_t id)
    : mStored(stored), mKey(key), mId(id)
{
}

void HeldRecordStorage::Store()
{
    if (!mHeld)
        return;
    // The record stops being held only after this add returns; if it throws, the name and bytes
    // are still held and Store can be called again.
    mStored.Add(mKey, mId, mName, mBytes.data(), uint32_t(mBytes.size()), nullptr);
    mHeld = false;
}

bool HeldRecordStorage::NameIsHeld(uint32_t key, const Str255& name) const
{
    return mHeld && key == mKey && port::EqualText(mName.View(), name.View(), true);
}

int16_t HeldRecordStorage::NewUniqueId(uint32_t key)
{
    const int16_t id = mStored.NewUniqueId(key);
    // The storage behind does not know the held id yet: it gives the next one instead.
    return IsHeld(key, id) ? mStored.NewUniqueId(key) : id;
}

bool HeldRecordStorage::Exists(uint32_t key, int16_t id)
{
    return IsHeld(key, id) || mStored.Exists(key, id);
}

bool HeldRecordStorage::ExistsNamed(uint32_t key, const Str255& name)
{
    return NameIsHeld(key, name) || mStored.ExistsNamed(key, name);
}

void HeldRecordStorage::Add(uint32_t key, int16_t id, const Str255& name, const void* data, uint32_t size,
                            int16_t* result)
{
    if (mHeld || key != mKey || id != mId) {
        if (IsHeld(key, id))
            ThrowErrorCode(kErrAlreadyPresent);
        mStored.Add(key, id, name, data, size, result);
        return;
    }
    // A stored record with the same id would be hidden by the held one and counted twice, so the
    // add is refused.
    if (mStored.Exists(key, id))
        ThrowErrorCode(kErrAlreadyPresent);
    mName = name.GetLength() > kResourceNameMax ? Str255::FromBytes(name.View().substr(0, kResourceNameMax))
                                                : name;
    // Null data with a size gives a record of that many zero bytes.
    mBytes.assign(size, 0);
    if (data != nullptr && size > 0)
        std::memcpy(mBytes.data(), data, size);
    // Set last, so that a failed allocation above leaves no half-filled record held.
    mHeld = true;
    Changed();
}

void HeldRecordStorage::Remove(uint32_t key, int16_t id)
{
    if (!IsHeld(key, id)) {
        mStored.Remove(key, id);
        return;
    }
    // The old name and bytes stay in memory but nothing reads them while this is false; the next
    // Add overwrites both.
    mHeld = false;
    Changed();
}

int16_t HeldRecordStorage::Count(uint32_t key)
{
    return int16_t(mStored.Count(key) + (mHeld && key == mKey ? 1 : 0));
}

uint32_t HeldRecordStorage::GetSize(uint32_t key, int16_t id)
{
    return IsHeld(key, id) ? uint32_t(mBytes.size()) : mStored.GetSize(key, id);
}

void HeldRecordStorage::Read(uint32_t key, int16_t id, void* buffer, uint32_t bufferSize)
{
    if (!IsHeld(key, id)) {
        mStored.Read(key, id, buffer, bufferSize);
        return;
    }
    // A larger buffer keeps its own bytes past the record's end.
    const size_t count = std::min<size_t>(bufferSize, mBytes.size());
    if (count > 0)
        std::memcpy(buffer, mBytes.data(), count);
}

Str255& HeldRecordStorage::GetName(uint32_t key, int16_t id, Str255& name)
{
    if (!IsHeld(key, id))
        return mStored.GetName(key, id, name);
    name = mName;
    return name;
}

int16_t HeldRecordStorage::IdByName(uint32_t key, const Str255& name)
{
    if (!NameIsHeld(key, name))
        return mStored.IdByName(key, name);
    // The lowest id of that name.
    if (mStored.ExistsNamed(key, name))
        return std::min(mStored.IdByName(key, name), mId);
    return mId;
}

int16_t HeldRecordStorage::HeldPosition()
{
    // Binary search for the first stored id not below the held one; it relies on IdAt giving
    // ascending ids. With stored ids 128, 130, 140 and held id 135, the range 1 to 4 narrows to 3.
    // The upper bound is one past the count, so the held record can come last; with nothing stored
    // the result is 1.
    int16_t low = 1;
    int16_t high = int16_t(mStored.Count(mKey) + 1);
    while (low < high) {
        const int16_t middle = int16_t(low + (high - low) / 2);
        if (mStored.IdAt(mKey, middle) < mId)
            low = int16_t(middle + 1);
        else
            high = middle;
    }
    return low;
}

int16_t HeldRecordStorage::IdAt(uint32_t key, int16_t n)
{
    if (!mHeld || key != mKey)
        return mStored.IdAt(key, n);
    const int16_t held = HeldPosition();
    if (n == held)
        return mId;
    // Positions after the held record shift by one: if it is third, position 4 reads stored
    // position 3.
    return mStored.IdAt(key, n < held ? n : int16_t(n - 1));
}

void HeldRecordStorage::Write(uint32_t key, int16_t id, const void* data, uint32_t size)
{
    if (!IsHeld(key, id)) {
        mStored.Write(key, id, data, size);
        return;
    }
    mBytes.assign(size, 0);
    if (data != nullptr && size > 0)
        std::memcpy(mBytes.data(), data, size);
    Changed();
}

void HeldRecordStorage::SetName(uint32_t key, int16_t id, const Str255& name)
{
    if (!IsHeld(key, id)) {
        mStored.SetName(key, id, name);
        return;
    }
    mName = name.GetLength() > kResourceNameMax ? Str255::FromBytes(name.View().substr(0, kResourceNameMax))
                                                : name;
    Changed();
}

void HeldRecordStorage::BeginReadAhead(uint32_t key, const int16_t* ids, int32_t count)
{
    mStored.BeginReadAhead(key, ids, count);
}

uint64_t HeldRecordStorage::GetChangeStamp(uint32_t key) const
{
    const uint64_t stored = mStored.GetChangeStamp(key);
    // Before the held record changes anything, the storage behind's stamp stands as it is.
    if (key != mKey || mStamp == 0 || stored == 0)
        return stored;
    // A new combined stamp is made only when either side has changed since the last call, so
    // repeated calls without changes return the same value.
    if (stored != mStoredSeen || mStamp != mHeldSeen) {
        mStoredSeen = stored;
        mHeldSeen = mStamp;
        mShown = NewChangeStamp();
    }
    return mShown;
}
