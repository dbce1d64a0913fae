#pragma once
// The general container of the system: a growable array of fixed-size plain items, addressed
// from 1, lying side by side in one memory handle, with a stream form and a counted-block form.
// Listener lists, storage indexes, record-set items and most in-memory lists are CPArrays.

#include "foundation/CPCollection.h"
#include "foundation/MemoryHandles.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

class CPStream;

// Callbacks take the caller's context pointer; item pointers point into the array's storage.
// match: true stops the search at this item.
using CPArrayMatchFunction = bool (*)(void* context, const void* item, int32_t index, intptr_t extra);
// visit: setting *stop to true ends the walk.
using CPArrayVisitFunction = void (*)(const void* item, int32_t index, void* context, bool* stop);
// compare: below 0 when the key sorts before the item, 0 when equal, above 0 when after.
using CPArrayCompareFunction = int32_t (*)(const void* key, const void* item, int32_t index, void* context);

class CPArray : public CPCollection {
public:
    static constexpr uint32_t kGrowStep = 5;
    // Kinds of counted block for GetExportSize / ExportToHandle.
    static constexpr uint8_t kBlockLongCount = 0;
    static constexpr uint8_t kBlockShortCount = 1;

    explicit CPArray(uint32_t itemSize);
    CPArray(const CPArray& other);
    CPArray& operator=(const CPArray& other);
    ~CPArray() override;

    uint32_t GetItemSize() const { return mItemSize; }
    uint32_t GetCapacity() const { return mCapacity; }
    bool HasStorage() const { return mStorage != nullptr; }
    // Bytes of a counted block with an int32 (kind 0) or int16 (kind 1) count; 0 for other kinds.
    uint32_t GetExportSize(uint8_t kind) const;
    // Bytes of the stream form: the two int32 heads and the items.
    uint32_t GetStreamSize() const;

    // Stream form: int32 count, int32 item size, the items. A stored item size other than the
    // array's leaves the array empty and skips the stored items, so that a following reader
    // stays in step. A count that the stream cannot hold raises kErrBadCountedBlock.
    void ReadFrom(CPStream& stream) override;
    void WriteTo(CPStream& stream) const override;

    virtual void RemoveAll();
    virtual void AppendItems(uint32_t n, const void* items);
    // Counts n more items at the end and answers the address of the first, for the caller to
    // write all n at once (their bytes are not cleared) before any other use of the array.
    uint8_t* AppendRoom(uint32_t n);
    // Room for `items` items in all, so that appends up to that count move nothing; the count
    // stays as it is (the room's bytes are written by those appends). RemoveAll keeps the room.
    void Reserve(uint32_t items);
    // Takes `storage` (a handle of at least `count` items, all written) in place of the array's
    // own storage, which is freed; the array then holds those `count` items.
    void AdoptStorage(Handle storage, uint32_t count);
    // The items side by side (item `index` at (index - 1) * item size), to read only, until the
    // array next changes; 0 without storage.
    const uint8_t* PeekItems() const;
    virtual bool AppendArray(const CPArray& other);
    // Counted block: an int32 or int16 count (the width is the block size modulo the item
    // size, or the item size itself when that is 0), then the items. A width other than 4 or 2,
    // or a count whose items pass the end of the block, raises kErrBadCountedBlock.
    virtual void AppendFromBuffer(const void* block, uint32_t blockSize);
    virtual void AppendFromHandle(Handle handle);
    virtual void CopyItemsTo(void* buffer) const;
    virtual void ExportToBuffer(void* buffer, uint32_t bufferSize) const;
    virtual void ExportToHandle(Handle& handle, uint8_t kind) const;
    // Index arguments are 1-based; out of range raises CPException kExceptionBadIndex.
    virtual void SetItemAt(uint32_t index, const void* item);
    virtual void GetItemAt(uint32_t index, void* item) const;
    virtual void AppendItem(const void* item, int32_t* index = nullptr);
    // Index 0 is out of range; an index above the count appends.
    virtual void InsertItemAt(uint32_t index, const void* item);
    virtual void RemoveItemAt(uint32_t index);
    // The item at `from` ends at `to`; the items between move one place towards `from`.
    virtual void MoveItem(uint32_t from, uint32_t to);
    virtual void SwapItems(uint32_t a, uint32_t b);
    virtual bool FindItem(void* context, intptr_t extra, CPArrayMatchFunction match,
                          int32_t* index = nullptr) const;
    // False as soon as a visit sets stop, else true.
    virtual bool ForEach(void* context, CPArrayVisitFunction visit) const;
    // `from` must be at least 1; `from` and `to` above the count are lowered to the count.
    virtual bool ForEachInRange(void* context, uint32_t from, uint32_t to, CPArrayVisitFunction visit) const;
    // Quicksort (not stable); every exchange goes through SwapItems. False when empty.
    virtual bool Sort(void* context, CPArrayCompareFunction compare);
    // An item equal to existing ones lands right after the equal item the search met.
    virtual void InsertSorted(const void* item, void* context, CPArrayCompareFunction compare,
                              int32_t* index = nullptr);
    // Binary search of a sorted array. False, outputs untouched, when the array is empty or the
    // key sorts after the last item; otherwise the position where the key is or belongs.
    virtual bool FindSortedPosition(const void* key, void* context, CPArrayCompareFunction compare,
                                    int32_t* index, bool* found) const;

protected:
    // Address of item `index` (1-based, unchecked) in the current storage.
    uint8_t* ItemAddress(uint32_t index) const;
    void CheckIndex(uint32_t index) const;

    // Room kept before the first item, in items (0 unless a subclass makes some): an item put
    // in or taken out near the front then moves only the items before its place. Emptying the
    // array, reading it or adopting a storage gives the room back to the items.
    uint32_t GetFrontRoom() const { return mFront; }
    // `items` more places before the first item (every item moves once).
    void AddFrontRoom(uint32_t items);
    // A new item at `index` (1 to count + 1) from the front room, which must not be empty: the
    // items before it move a place earlier. Answers its address; its bytes are the caller's.
    uint8_t* InsertIntoFrontRoom(uint32_t index);
    // Item `index` taken out by moving the items before it a place later: the front room grows.
    void RemoveIntoFrontRoom(uint32_t index);

private:
    void EnsureStorage();
    void ResizeStorage(uint64_t items, bool forWrite = false);
    void QuickSort(int32_t lo, int32_t hi, void* pivot, void* context, CPArrayCompareFunction compare);
    void StoreNewItem(uint32_t index, const void* item);
    uint32_t CheckedCountWidth(uint32_t blockSize) const;
    uint32_t CheckedExportWidth(uint32_t blockSize) const;

    uint32_t mItemSize;
    uint32_t mCapacity = 0; // items from the first, front room excluded
    uint32_t mFront = 0;
    Handle mStorage = nullptr;
};

// The typed operations of an array of X over an untyped array class (CPArray or a subclass).
// Each forwards to the untyped virtual operation of the same name.
template <typename X, typename Base> class CPTypedArray : public Base {
    static_assert(std::is_trivially_copyable_v<X>, "array items are copied as plain bytes");

public:
    using MatchFunction = bool (*)(void* context, const X* item, int32_t index, intptr_t extra);
    using VisitFunction = void (*)(const X* item, int32_t index, void* context, bool* stop);
    using CompareFunction = int32_t (*)(const X* key, const X* item, int32_t index, void* context);

    CPTypedArray() : Base(sizeof(X)) {}

    using Base::AppendItem;
    using Base::FindItem;
    using Base::FindSortedPosition;
    using Base::ForEach;
    using Base::ForEachInRange;
    using Base::GetItemAt;
    using Base::InsertItemAt;
    using Base::InsertSorted;
    using Base::SetItemAt;
    using Base::Sort;

    void SetItemAt(uint32_t index, const X& item) { this->SetItemAt(index, static_cast<const void*>(&item)); }
    void GetItemAt(uint32_t index, X& item) const { this->GetItemAt(index, static_cast<void*>(&item)); }
    X GetItem(uint32_t index) const
    {
        X item;
        GetItemAt(index, item);
        return item;
    }
    void AppendItem(const X& item, int32_t* index = nullptr)
    {
        this->AppendItem(static_cast<const void*>(&item), index);
    }
    void InsertItemAt(uint32_t index, const X& item)
    {
        this->InsertItemAt(index, static_cast<const void*>(&item));
    }
    bool FindItem(void* context, intptr_t extra, MatchFunction match, int32_t* index = nullptr) const
    {
        Thunk<MatchFunction> thunk{match, context};
        return this->FindItem(&thunk, extra, &CallMatch, index);
    }
    bool Sort(void* context, CompareFunction compare)
    {
        Thunk<CompareFunction> thunk{compare, context};
        return this->Sort(&thunk, &CallCompare);
    }
    void InsertSorted(const X& item, void* context, CompareFunction compare, int32_t* index = nullptr)
    {
        Thunk<CompareFunction> thunk{compare, context};
        this->InsertSorted(static_cast<const void*>(&item), &thunk, &CallCompare, index);
    }
    bool FindSortedPosition(const X& key, void* context, CompareFunction compare, int32_t* index,
                            bool* found) const
    {
        Thunk<CompareFunction> thunk{compare, context};
        return this->FindSortedPosition(static_cast<const void*>(&key), &thunk, &CallCompare, index, found);
    }
    bool ForEach(void* context, VisitFunction visit) const
    {
        Thunk<VisitFunction> thunk{visit, context};
        return this->ForEach(&thunk, &CallVisit);
    }
    bool ForEachInRange(void* context, uint32_t from, uint32_t to, VisitFunction visit) const
    {
        Thunk<VisitFunction> thunk{visit, context};
        return this->ForEachInRange(&thunk, from, to, &CallVisit);
    }

private:
    template <typename F> struct Thunk {
        F function;
        void* context;
    };

    static bool CallMatch(void* context, const void* item, int32_t index, intptr_t extra)
    {
        auto* thunk = static_cast<Thunk<MatchFunction>*>(context);
        return thunk->function(thunk->context, static_cast<const X*>(item), index, extra);
    }
    static void CallVisit(const void* item, int32_t index, void* context, bool* stop)
    {
        auto* thunk = static_cast<Thunk<VisitFunction>*>(context);
        thunk->function(static_cast<const X*>(item), index, thunk->context, stop);
    }
    static int32_t CallCompare(const void* key, const void* item, int32_t index, void* context)
    {
        auto* thunk = static_cast<Thunk<CompareFunction>*>(context);
        return thunk->function(static_cast<const X*>(key), static_cast<const X*>(item), index,
                               thunk->context);
    }
};

// The typed array of X (item size sizeof(X)).
template <typename X> class CPArray_T : public CPTypedArray<X, CPArray> {
public:
    CPArray_T() = default;

    // Hands item `index` (1-based) to `edit` and stores what it leaves, in one visit of the
    // storage; answers what `edit` answers (false: the item is stored unchanged). Out of range
    // raises as GetItemAt does. A subclass that watches SetItemAt does not see such a change.
    template <typename Edit> bool EditItemAt(uint32_t index, Edit edit)
    {
        this->CheckIndex(index);
        uint8_t* address = this->ItemAddress(index);
        X item;
        std::memcpy(&item, address, sizeof(X));
        if (!edit(item))
            return false;
        std::memcpy(address, &item, sizeof(X));
        return true;
    }
};
