#pragma once
// The entry list of the user and tree orderings: records of the ordered set (kind 0), records
// of its sub-set (kind 1) and the end-of-records marker {0, 0}, in display order. It holds the
// rules both orderings share: finding, inserting, moving, sorting, and the stored 'HIER' form.

#include "foundation/CPArray.h"
#include "foundation/FourCharCode.h"
#include "foundation/Str255.h"

#include <cstddef>
#include <cstdint>

class CPResourceSet;

#pragma pack(push, 1)
// One entry, also one 8-byte item of a stored order record.
struct CPHierResourceItem {
    int16_t kind;
    int16_t id;
    int32_t value;
};
#pragma pack(pop)

static_assert(sizeof(CPHierResourceItem) == 8);
static_assert(offsetof(CPHierResourceItem, kind) == 0);
static_assert(offsetof(CPHierResourceItem, id) == 2);
static_assert(offsetof(CPHierResourceItem, value) == 4);

// Type of the document's order set, whose records hold the stored orders.
constexpr FourCharCode kOrderResourceType = FourCharLo("HIER");

class CPHierResourceItems : public CPArray_T<CPHierResourceItem> {
public:
    static constexpr int16_t kKindRecord = 0;
    static constexpr int16_t kKindSubRecord = 1;
    // Written into sub-record entries by the tree rebuild; nothing reads it.
    static constexpr int32_t kSubRecordValue = 100;

    // Neither set is owned; the order set must outlive the ordering, which saves into it.
    CPHierResourceItems(CPResourceSet& set, CPResourceSet& orderSet, int16_t orderId);
    ~CPHierResourceItems() override;
    CPHierResourceItems(const CPHierResourceItems&) = delete;
    CPHierResourceItems& operator=(const CPHierResourceItems&) = delete;

    int16_t GetOrderId() const { return mOrderId; }
    const Str255& GetOrderName() const { return mOrderName; }
    int16_t EntryCount() const { return static_cast<int16_t>(GetCount()); }

    // The line of the first entry {kind, id}, or 0.
    int16_t FindEntry(int16_t kind, int16_t id) const;
    // As FindEntry; the integer error kErrNotFound when absent.
    int16_t FindEntryOrThrow(int16_t kind, int16_t id) const;
    bool IsMarker(const CPHierResourceItem& item) const { return item.kind == kKindRecord && item.id == 0; }

    // A record's entry: where it is when present; else at the hint line (from 1), else before
    // the marker, else at the end. `position` (may be null) receives the line.
    void InsertRecordEntry(int16_t id, int16_t hint, int16_t* position);
    void RemoveRecordEntry(int16_t id);
    // Moves one entry by lines. A target past the end or negative means the last line; a
    // sub-record may not lead the list nor the marker move (a beep, nothing changes); a record
    // stays before the marker.
    void MoveEntry(int16_t from, int16_t to);
    // Ascending order of CompareEntries.
    void SortEntries();
    // Removes every entry that repeats an earlier one (same kind and id), as a damaged stored
    // order may hold; a repeated record takes the sub-records after it along, so a tree lists
    // them again as filed under no record rather than under another one.
    void DropRepeatedEntries();
    // True when the entries name every record of the ordered set once and nothing else; with a
    // sub-set, also the marker once and every record of the sub-set once.
    bool EntriesMatchRecords(CPResourceSet* subSet) const;
    // Only the number of entries against the number of records, as above.
    bool EntryCountMatches(CPResourceSet* subSet) const;

    // The stored order replaces the entries, repeated entries dropped, and its record's name
    // becomes the order name; nothing when the order id is 0 or the record is missing. A count
    // that does not fit the record raises kErrBadCountedBlock, entries empty.
    void LoadEntries();
    // Stores the entries under the order id with the order name (nothing for order id 0, nor
    // before the order has a name: neither loaded nor refreshed).
    void SaveEntries();
    // Stores the entries before the marker (all when there is none), leaving the list as it is;
    // raises what the order set refused.
    void StoreEntriesBeforeMarker();
    // Stores the entries, as SaveEntries, raising what the order set refused.
    void StoreEntries();
    // True when the order set already holds the entries under the order name (or the ordering
    // stores none): a closing then writes nothing.
    bool StoredAsIs() const;
    // What a closing stores: the entries when they differ from the stored ones; a failure is
    // swallowed, the records themselves are safe and the next load rebuilds the order from them.
    void SaveEntriesAtClose();
    // The order name becomes the kind name of the ordered set. Called only while the whole set
    // object lives (never from a constructor or a destructor, where the set answers the base's
    // kind name, "Ressources"): its destructor saves under the name found last.
    void RefreshOrderName();

    // Reads both records whole from the ordered set and compares them through CompareRecords.
    virtual int32_t CompareEntries(const CPHierResourceItem& a, const CPHierResourceItem& b);
    // The ordered set's record comparison (by names unless a typed set says otherwise).
    virtual int32_t CompareRecords(const Str255& nameA, const void* dataA, int32_t sizeA, const Str255& nameB,
                                   const void* dataB, int32_t sizeB);

private:
    CPResourceSet& mOrderedSet;
    CPResourceSet& mOrderSet;
    int16_t mOrderId;
    Str255 mOrderName;
    bool mOrderNamed = false;
};
