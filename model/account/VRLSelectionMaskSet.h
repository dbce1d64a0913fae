#pragma once
// A record set of selection masks (filters and saved selections). In memory a record is a
// VRLSelectionMask (its 560-byte image and its owned lists); in the storage it is the mask's
// criteria list, encoded and decoded with the sets of the document that owns the set, so a
// record keeps its meaning when categories are renumbered. Every entry point, typed or
// untyped, takes and gives whole VRLSelectionMask objects: an untyped buffer must hold one
// (GetSize bytes, zero bytes being an empty mask).

#include "foundation/CPResourceSet.h"
#include "foundation/CPSortableResourceIndex.h"
#include "foundation/CPSortedResourceIndex.h"
#include "foundation/MemoryHandles.h"

#include <cstdint>

struct VRLSelectionMask;

class VRLSelectionMaskSet : public CPResourceSet {
public:
    // The title and the name of a new record are texts of the record sets' list.
    VRLSelectionMaskSet(CPResourceStorage& storage, uint32_t type, int16_t kindText, int16_t untitledText);

    Str255& GetKindName(Str255& name) override;
    Str255& GetUntitledName(Str255& name) override;

    // --- Typed operations ---
    virtual void InitRecord(int16_t id, VRLSelectionMask& mask);
    // Raises CPException when the stored criteria list does not read back as a mask; the
    // caller's mask is then unchanged.
    virtual void ReadRecord(int16_t id, VRLSelectionMask& mask);
    virtual void WriteRecord(int16_t id, const VRLSelectionMask& mask);
    virtual void AddRecord(int16_t id, Str255& name, const VRLSelectionMask& mask, int16_t* position);
    virtual bool ReadRecordIfExists(int16_t id, VRLSelectionMask& mask);
    virtual bool StoreRecord(int16_t id, const Str255& name, const VRLSelectionMask& mask);
    virtual bool EditRecord(Str255& name, VRLSelectionMask& mask);

    // --- Untyped entry points: the data is a VRLSelectionMask ---
    // The size of a mask in memory, whatever the stored size.
    uint32_t GetSize(int16_t id) override;
    int32_t GetRecordBlockSize() override;
    void InitRecord(int16_t id, void* data) override;
    void ReadRecord(int16_t id, void* buffer, int32_t bufferSize) override;
    bool ReadRecordIfExists(int16_t id, void* buffer, int32_t bufferSize) override;
    void WriteRecord(int16_t id, const void* data, int32_t size) override;
    void AddRecord(int16_t id, Str255& name, const void* data, int32_t size, int16_t* position) override;
    void AddRecordUnder(int16_t parentId, int16_t id, Str255& name, const void* data, int32_t size,
                        int16_t* position) override;
    bool StoreRecord(int16_t id, const Str255& name, const void* data, int32_t size) override;
    bool EditRecord(Str255& name, void* data, int32_t size) override;

    // --- The record procedures on a local mask ---
    bool CreateRecord(int16_t& id, Str255& name, int16_t* position) override;
    bool ModifyRecord(int16_t id, Str255& name, int16_t* position) override;
    bool DuplicateRecord(int16_t id, Str255& name, bool editFirst, int16_t& newId,
                         int16_t* position) override;

protected:
    // Adds the initial mask under the name (what a bare block of the stored size stands for).
    void AddFreshRecord(int16_t id, Str255& name, int16_t* position);
    // The criteria list of a mask in a new handle for the caller.
    virtual void Encode(const VRLSelectionMask& mask, Handle& criteria) = 0;
    // False when the list does not validate.
    virtual bool Decode(Handle criteria, VRLSelectionMask& mask) = 0;

private:
    // The stored record's criteria list, whole, in a new handle.
    Handle ReadStoredList(int16_t id);

    int16_t mKindText;
    int16_t mUntitledText;
};

// Filters: kept in name order.
class VRLSortedMaskSet : public VRLSelectionMaskSet {
public:
    VRLSortedMaskSet(CPResourceStorage& storage, uint32_t type, int16_t kindText, int16_t untitledText);
    ~VRLSortedMaskSet() override;

private:
    CPSortedResourceIndex mOrdering;
};

// Saved selections: in the user's order; sorting compares the names without decoding a mask.
class VRLSortableMaskSet : public VRLSelectionMaskSet {
public:
    VRLSortableMaskSet(CPResourceStorage& storage, uint32_t type, CPResourceSet& orderSet, int16_t orderId,
                       int16_t kindText, int16_t untitledText);
    ~VRLSortableMaskSet() override;

private:
    class NameOrdering : public CPSortableResourceIndex {
    public:
        using CPSortableResourceIndex::CPSortableResourceIndex;
        int32_t CompareEntries(const CPHierResourceItem& a, const CPHierResourceItem& b) override;
    };

    NameOrdering mOrdering;
};
