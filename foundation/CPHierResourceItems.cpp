/*
 * Keeps a display order as a list of kind and id pairs and carries it to and from one record of a
 * second set. Lines count from 1, so a search can answer 0 for an entry that is not listed. A
 * sub-record belongs to the record above it by place alone, which is why removing and moving look
 * at the neighbouring entries. Saving needs an order name, which comes from LoadEntries or
 * RefreshOrderName. The check against the sets only reports: putting a list right is left to the
 * caller.
 */
#include "foundation/CPHierResourceItems.h"

#include "foundation/CPErrorCode.h"
#include "foundation/CPResourceSet.h"
#include "foundation/SystemUtilities.h"

#include <algorithm>
#include <unordered_set>

namespace {

// One number per entry, kind in the upper 16 bits and id in the lower. The unsigned casts keep a
// negative id from spreading its sign over the kind: {1, -1} gives 0x1FFFF.
intptr_t PackKey(int16_t kind, int16_t id)
{
    return (intptr_t(uint16_t(kind)) << 16) | intptr_t(uint16_t(id));
}

// The entry's value plays no part: two entries that differ only there count as the same one.
bool MatchesKey(void*, const CPHierResourceItem* item, int32_t, intptr_t key)
{
    return PackKey(item->kind, item->id) == key;
}

// The sort takes a plain function, so the list itself comes in as the context and the virtual
// CompareEntries decides. The context must have been passed as a CPHierResourceItems pointer,
// since the cast back from void* adjusts nothing.
int32_t CompareForSort(const CPHierResourceItem* a, const CPHierResourceItem* b, int32_t, void* context)
{
    return static_cast<CPHierResourceItems*>(context)->CompareEntries(*a, *b);
}

// A record read whole; the block holds at least the set's record size, since a typed set
// always fills a whole record.
struct RecordCopy {
    // With a stored size of 10 and a fixed record size of 16, the block has 16 bytes while the
    // read is given 10.
    RecordCopy(CPResourceSet& set, int16_t id)
        : size(static_cast<int32_t>(set.GetSize(id))),
          block(std::max<uint32_t>(static_cast<uint32_t>(size),
                                   static_cast<uint32_t>(set.GetFixedRecordSize())))
    {
        set.ReadRecord(id, block.GetPointer(), size);
        set.GetName(id, name);
    }

    // Declared before the block, whose length is computed from it: members are initialized in the
    // order of declaration.
    int32_t size;
    CPStackPtr block;
    Str255 name;
};

} // namespace

CPHierResourceItems::CPHierResourceItems(CPResourceSet& set, CPResourceSet& orderSet, int16_t orderId)
    : mOrderedSet(set), mOrderSet(orderSet), mOrderId(orderId)
{
}

CPHierResourceItems::~CPHierResourceItems() = default;

int16_t CPHierResourceItems::FindEntry(int16_t kind, int16_t id) const
{
    int32_t line = 0;
    if (!FindItem(nullptr, PackKey(kind, id), &MatchesKey, &line)) {
        return 0;
    }
    return static_cast<int16_t>(line);
}

int16_t CPHierResourceItems::FindEntryOrThrow(int16_t kind, int16_t id) const
{
    const int16_t line = FindEntry(kind, id);
    if (line == 0) {
        ThrowErrorCode(kErrNotFound);
    }
    return line;
}

void CPHierResourceItems::InsertRecordEntry(int16_t id, int16_t hint, int16_t* position)
{
    int16_t line = FindEntry(kKindRecord, id);
    if (line == 0) {
        const CPHierResourceItem item{kKindRecord, id, 0};
        const int16_t marker = FindEntry(kKindRecord, 0);
        if (hint >= 1) {
            // A hint past the end appends: the entry's line is then the new count.
            line = std::min<int16_t>(hint, static_cast<int16_t>(EntryCount() + 1));
        } else if (marker != 0) {
            line = marker;
        } else {
            line = static_cast<int16_t>(EntryCount() + 1);
        }
        InsertItemAt(static_cast<uint32_t>(line), item);
    }
    if (position != nullptr) {
        *position = line;
    }
}

void CPHierResourceItems::RemoveRecordEntry(int16_t id)
{
    const int16_t line = FindEntry(kKindRecord, id);
    if (line != 0) {
        RemoveItemAt(static_cast<uint32_t>(line));
    }
}

void CPHierResourceItems::MoveEntry(int16_t from, int16_t to)
{
    if (from == to) {
        return;
    }
    const int16_t count = EntryCount();
    // Only the target is brought into range here; `from` must already name an existing line.
    if (to > count || to < 0) {
        to = count;
    }
    const CPHierResourceItem item = GetItem(static_cast<uint32_t>(from));
    if ((item.kind > kKindRecord && to == 1) || IsMarker(item)) {
        Beep();
        return;
    }
    if (item.kind == kKindRecord) {
        const int16_t marker = FindEntry(kKindRecord, 0);
        if (marker != 0 && to >= marker) {
            to = static_cast<int16_t>(marker - 1);
        }
    }
    MoveItem(static_cast<uint32_t>(from), static_cast<uint32_t>(to));
}

void CPHierResourceItems::SortEntries()
{
    CPArray_T<CPHierResourceItem>::Sort(this, &CompareForSort);
}

// From {0,5} {1,7} {0,5} {1,8} {0,6} the second {0,5} goes and takes {1,8} with it, leaving {0,5}
// {1,7} {0,6}. The line advances only past an entry that is kept, because a removal brings the
// next one to the same line.
void CPHierResourceItems::DropRepeatedEntries()
{
    std::unordered_set<intptr_t> seen;
    for (int16_t line = 1; line <= EntryCount();) {
        const CPHierResourceItem item = GetItem(static_cast<uint32_t>(line));
        if (seen.insert(PackKey(item.kind, item.id)).second) {
            ++line;
            continue;
        }
        RemoveItemAt(static_cast<uint32_t>(line));
        if (item.kind != kKindRecord || IsMarker(item)) {
            continue;
        }
        // Sub-records removed here were not noted as seen, so a later entry for the same one is
        // still kept.
        while (line <= EntryCount() && GetItem(static_cast<uint32_t>(line)).kind > kKindRecord) {
            RemoveItemAt(static_cast<uint32_t>(line));
        }
    }
}

bool CPHierResourceItems::EntryCountMatches(CPResourceSet* subSet) const
{
    int32_t expected = mOrderedSet.Count();
    if (subSet != nullptr) {
        // The one more is the marker: 3 records and 2 sub-records make 6 entries.
        expected += subSet->Count() + 1;
    }
    return EntryCount() == expected;
}

bool CPHierResourceItems::EntriesMatchRecords(CPResourceSet* subSet) const
{
    if (!EntryCountMatches(subSet)) {
        return false;
    }
    // As many entries as records, each naming an existing record once: every record is listed.
    std::unordered_set<intptr_t> seen;
    for (int16_t line = 1; line <= EntryCount(); ++line) {
        const CPHierResourceItem item = GetItem(static_cast<uint32_t>(line));
        // The count alone would miss this: entries 1 and 1 are as many as records 1 and 2.
        if (!seen.insert(PackKey(item.kind, item.id)).second) {
            return false;
        }
        const bool known = IsMarker(item) ? subSet != nullptr
                           : item.kind == kKindRecord ? mOrderedSet.Exists(item.id)
                           : item.kind == kKindSubRecord && subSet != nullptr && subSet->Exists(item.id);
        if (!known) {
            return false;
        }
    }
    return true;
}

// Both records are read anew for each comparison, and the copies last until it returns.
int32_t CPHierResourceItems::CompareEntries(const CPHierResourceItem& a, const CPHierResourceItem& b)
{
    RecordCopy first(mOrderedSet, a.id);
    RecordCopy second(mOrderedSet, b.id);
    return CompareRecords(first.name, first.block.GetPointer(), first.size, second.name,
                          second.block.GetPointer(), second.size);
}

int32_t CPHierResourceItems::CompareRecords(const Str255& nameA, const void* dataA, int32_t sizeA,
                                            const Str255& nameB, const void* dataB, int32_t sizeB)
{
    return mOrderedSet.CompareRecordNames(nameA, dataA, sizeA, nameB, dataB, sizeB);
}

void CPHierResourceItems::LoadEntries()
{
    if (mOrderId != 0 && mOrderSet.Exists(mOrderId)) {
        // The name is taken along so that a later save can write under it even if the kind name
        // was never asked for.
        mOrderSet.GetName(mOrderId, mOrderName);
        mOrderNamed = true;
    }
    mOrderSet.ReadArray(mOrderId, *this);
    DropRepeatedEntries();
}

void CPHierResourceItems::RefreshOrderName()
{
    Str255 name;
    mOrderName = mOrderedSet.GetKindName(name);
    mOrderNamed = true;
}

void CPHierResourceItems::SaveEntries()
{
    // Id 0 names no record: such an ordering keeps its order in memory only. An order neither
    // stored nor changed while its set lived has no name to be stored under (a closing set no
    // longer answers its own kind name); the next load builds the same list again.
    if (mOrderId == 0 || !mOrderNamed) {
        return;
    }
    mOrderSet.WriteArray(mOrderId, mOrderName, *this);
}

void CPHierResourceItems::StoreEntriesBeforeMarker()
{
    // Also makes sure there is a name, without which StoreEntries would return and store nothing.
    RefreshOrderName();
    const int16_t marker = FindEntry(kKindRecord, 0);
    if (marker == 0) {
        StoreEntries();
        return;
    }
    CPArray_T<CPHierResourceItem> shown;
    shown.AppendItems(static_cast<uint32_t>(marker - 1), PeekItems());
    if (mOrderId != 0) {
        mOrderSet.WriteArrayOrRaise(mOrderId, mOrderName, shown);
    }
}

void CPHierResourceItems::StoreEntries()
{
    if (mOrderId == 0 || !mOrderNamed) {
        return;
    }
    mOrderSet.WriteArrayOrRaise(mOrderId, mOrderName, *this);
}

bool CPHierResourceItems::StoredAsIs() const
{
    if (mOrderId == 0 || !mOrderNamed) {
        return true;
    }
    if (!mOrderSet.Exists(mOrderId)) {
        return false;
    }
    Str255 name;
    mOrderSet.GetName(mOrderId, name);
    CPArray_T<CPHierResourceItem> stored;
    mOrderSet.ReadArray(mOrderId, stored);
    // A changed name alone calls for a new store. Equal counts must be settled first, as the loop
    // below reads both lists by the same line.
    if (!(name == mOrderName) || stored.GetCount() != GetCount()) {
        return false;
    }
    // The entries' values are not compared: nothing reads them.
    for (uint32_t line = 1; line <= GetCount(); ++line) {
        const CPHierResourceItem a = GetItem(line);
        const CPHierResourceItem b = stored.GetItem(line);
        if (a.kind != b.kind || a.id != b.id) {
            return false;
        }
    }
    return true;
}

// Runs from a destructor, where an exception that got out would end the program.
void CPHierResourceItems::SaveEntriesAtClose()
{
    try {
        if (!StoredAsIs()) {
            SaveEntries();
        }
    } catch (...) {
        // The order is lost, never the records: the next load rebuilds it in storage order.
    }
}
