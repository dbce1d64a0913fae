#pragma once
// A storage in front of another that keeps one new record in memory: its add, its writes and its
// renames change nothing in the storage behind, and every read, count and search sees it as if it
// were stored. `Store` then adds it there once, with its last bytes and name, so that a process
// stopped while the record is being made leaves it whole or absent, never in part.
// Every other record and type goes straight to the storage behind.

#include "foundation/CPResourceStorage.h"
#include "foundation/Str255.h"

#include <cstdint>
#include <vector>

class HeldRecordStorage : public CPResourceStorage {
public:
    // Holds the record (key, id) of `stored` once it is added through this storage.
    HeldRecordStorage(CPResourceStorage& stored, uint32_t key, int16_t id);

    // Whether the record was added (and not removed since).
    bool Holds() const { return mHeld; }
    // Adds the held record to the storage behind, whole; nothing when none is held.
    void Store();

    uint32_t MapType(uint32_t type) override { return mStored.MapType(type); }
    void ReleaseType(uint32_t key) override { mStored.ReleaseType(key); }
    int16_t NewUniqueId(uint32_t key) override;
    bool Exists(uint32_t key, int16_t id) override;
    bool ExistsNamed(uint32_t key, const Str255& name) override;
    void Add(uint32_t key, int16_t id, const Str255& name, const void* data, uint32_t size,
             int16_t* result) override;
    void Remove(uint32_t key, int16_t id) override;
    int16_t Count(uint32_t key) override;
    uint32_t GetSize(uint32_t key, int16_t id) override;
    void Read(uint32_t key, int16_t id, void* buffer, uint32_t bufferSize) override;
    Str255& GetName(uint32_t key, int16_t id, Str255& name) override;
    int16_t IdByName(uint32_t key, const Str255& name) override;
    int16_t IdAt(uint32_t key, int16_t n) override;
    void Write(uint32_t key, int16_t id, const void* data, uint32_t size) override;
    void SetName(uint32_t key, int16_t id, const Str255& name) override;
    void BeginReadAhead(uint32_t key, const int16_t* ids, int32_t count) override;
    void EndReadAhead() override { mStored.EndReadAhead(); }
    uint64_t GetChangeStamp(uint32_t key) const override;

private:
    bool IsHeld(uint32_t key, int16_t id) const { return mHeld && key == mKey && id == mId; }
    bool NameIsHeld(uint32_t key, const Str255& name) const;
    // The position (from 1) the held record takes among the stored ones, ordered by id.
    int16_t HeldPosition();
    void Changed() { mStamp = NewChangeStamp(); }

    CPResourceStorage& mStored;
    uint32_t mKey;
    int16_t mId;
    bool mHeld = false;
    Str255 mName;
    std::vector<uint8_t> mBytes;
    // The held record's changes make the type's stamp new, as the storage behind does for its own.
    uint64_t mStamp = 0;
    mutable uint64_t mStoredSeen = 0;
    mutable uint64_t mHeldSeen = 0;
    mutable uint64_t mShown = 0;
};
