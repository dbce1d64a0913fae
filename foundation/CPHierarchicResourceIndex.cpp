/*
 * Shows a record set as a two-level list: each record is followed by its sub-records, and after
 * the marker come the sub-records filed under none. Belonging is expressed by place alone, so
 * changes to the list must keep sub-records behind the right record. Questions such as Count and
 * SubRecordAt first call Validate, which rebuilds the list when it no longer fits the two sets.
 * Rebuild works in a fixed sequence in which later steps rely on what earlier ones noted or
 * removed. RemoveRecord remembers what it took out so that RestoreRemoved can put it back.
 */
#include "foundation/CPHierarchicResourceIndex.h"

#include "foundation/CPErrorCode.h"
#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"

#include <algorithm>
#include <cstddef>

CPHierarchicResourceIndex::CPHierarchicResourceIndex(CPResourceSet& set, CPResourceSet& orderSet,
                                                     int16_t orderId)
    : CPResourceSetIndex(set), CPHierResourceItems(set, orderSet, orderId)
{
    // The set is not whole yet (its kind name is not its own): the order keeps the name it was
    // stored under until the set, in use, gives its kind name.
    Load();
    // Registered last: if Load raises, the destructor does not run, and the set would be left
    // pointing at an index that was never completed.
    set.SetIndex(this);
}

CPHierarchicResourceIndex::~CPHierarchicResourceIndex()
{
    SaveEntriesAtClose();
    // Another index may have been set since; that one must stay attached.
    if (GetSet().GetIndex() == this) {
        GetSet().SetIndex(nullptr);
    }
}

void CPHierarchicResourceIndex::Load()
{
    LoadEntries();
    Rebuild();
}

void CPHierarchicResourceIndex::Save()
{
    // Gives the order a name first, since SaveEntries stores nothing without one.
    RefreshOrderName();
    SaveEntries();
}

// The line stays the same while entries are removed, as each removal brings the next one up to it.
// The run ends at the next entry of kind 0, be it a record or the marker.
void CPHierarchicResourceIndex::RemoveWithSubRecords(int16_t line)
{
    RemoveItemAt(static_cast<uint32_t>(line));
    while (line <= EntryCount() && GetItem(static_cast<uint32_t>(line)).kind > kKindRecord) {
        RemoveItemAt(static_cast<uint32_t>(line));
    }
}

void CPHierarchicResourceIndex::CutAtMarker()
{
    const int16_t marker = FindEntry(kKindRecord, 0);
    if (marker == 0) {
        return;
    }
    while (EntryCount() >= marker) {
        RemoveItemAt(static_cast<uint32_t>(EntryCount()));
    }
}

// Keeps the order of the unfiled sub-records before DropMisplacedEntries removes them. Without a
// marker the earlier note stands: a rebuild with no sub-set attached leaves the list without one,
// and the order noted then still serves once a sub-set is there.
void CPHierarchicResourceIndex::NoteUnattachedOrder()
{
    const int16_t marker = FindEntry(kKindRecord, 0);
    if (marker == 0) {
        return;
    }
    mUnattachedOrder.clear();
    for (int16_t line = static_cast<int16_t>(marker + 1); line <= EntryCount(); ++line) {
        const CPHierResourceItem item = GetItem(static_cast<uint32_t>(line));
        if (item.kind == kKindSubRecord) {
            mUnattachedOrder.push_back(item.id);
        }
    }
}

int16_t CPHierarchicResourceIndex::SubRecordsAfter(int16_t line) const
{
    int16_t next = static_cast<int16_t>(line + 1);
    while (next <= EntryCount() && GetItem(static_cast<uint32_t>(next)).kind != kKindRecord) {
        ++next;
    }
    return static_cast<int16_t>(next - line - 1);
}

// Sub-records leading the list, after the marker or under a vanished record leave with the
// entry they follow; sub-records under existing records keep their places.
void CPHierarchicResourceIndex::DropMisplacedEntries()
{
    CPResourceSet& set = GetSet();
    for (int16_t line = 1; line <= EntryCount();) {
        CPHierResourceItem item = GetItem(static_cast<uint32_t>(line));
        const bool leadingSubRecord = line == 1 && item.kind > kKindRecord;
        // The marker is treated as vanished too, so it leaves with the unfiled sub-records;
        // AppendSubRecords brings them back when there is a sub-set.
        const bool vanished = item.kind == kKindRecord && (item.id == 0 || !set.Exists(item.id));
        if (leadingSubRecord || vanished) {
            RemoveWithSubRecords(line);
            continue;
        }
        if (item.kind != kKindRecord) {
            item.value = kSubRecordValue;
            // GetItem filled a copy, so the changed value has to be written back.
            SetItemAt(static_cast<uint32_t>(line), item);
        }
        ++line;
    }
}

void CPHierarchicResourceIndex::AppendMissingRecords()
{
    CPResourceSet& set = GetSet();
    const int16_t count = set.Count();
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t id = set.IdAt(position, false);
        Str255 name;
        int16_t scratch = 0;
        // A record already listed keeps its place, so all of them can be offered. In a rebuild the
        // marker is gone by now, and with a hint of 0 the new ones go to the end of the list in
        // the set's order.
        InsertRecord(id, set.GetName(id, name), 0, &scratch);
    }
}

void CPHierarchicResourceIndex::AppendSubRecords(CPResourceSet& subSet)
{
    if (FindEntry(kKindRecord, 0) == 0) {
        AppendItem(CPHierResourceItem{kKindRecord, 0, 0});
    }
    // The noted order comes first, then whatever is still not listed: with 9, 4 noted and 4, 7, 9
    // in the sub-set, the result is 9, 4, 7. Those filed under a record are found in the list and
    // not added again.
    for (const int16_t id : mUnattachedOrder) {
        if (subSet.Exists(id) && FindEntry(kKindSubRecord, id) == 0) {
            AppendItem(CPHierResourceItem{kKindSubRecord, id, 0});
        }
    }
    const int16_t count = subSet.Count();
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t id = subSet.IdAt(position, true);
        if (FindEntry(kKindSubRecord, id) == 0) {
            AppendItem(CPHierResourceItem{kKindSubRecord, id, 0});
        }
    }
}

void CPHierarchicResourceIndex::DropVanishedSubRecords(CPResourceSet& subSet)
{
    for (int16_t line = 1; line <= EntryCount();) {
        const CPHierResourceItem item = GetItem(static_cast<uint32_t>(line));
        // A kind that neither set holds would make EntriesMatchRecords fail at every check.
        const bool foreign = item.kind != kKindRecord && item.kind != kKindSubRecord;
        if (foreign || (item.kind == kKindSubRecord && !subSet.Exists(item.id))) {
            RemoveItemAt(static_cast<uint32_t>(line));
        } else {
            ++line;
        }
    }
}

// Unlike the store at closing, a refusal by the order set reaches the caller.
void CPHierarchicResourceIndex::StoreChange()
{
    RefreshOrderName();
    StoreEntries();
}

void CPHierarchicResourceIndex::FollowSubSetOrder()
{
    CPResourceSet* subSet = GetSet().GetSubSet();
    if (subSet == nullptr) {
        return;
    }
    // Those filed under a record keep their places; the others are appended again, in order.
    mUnattachedOrder.clear();
    CutAtMarker();
    AppendSubRecords(*subSet);
}

// Take records 1 and 3, sub-records 7, 8, 9 and the list 1, 7, 2, 8, marker, 9. The note keeps 9;
// record 2 goes with 8, and the marker with 9; record 3 is appended; then come the marker, 9 from
// the note and 8 as not listed. The result is 1, 7, 3, marker, 9, 8. Missing records must go in
// before the marker does, and the note must precede the dropping.
void CPHierarchicResourceIndex::Rebuild()
{
    DropRepeatedEntries();
    NoteUnattachedOrder();
    DropMisplacedEntries();
    AppendMissingRecords();
    CPResourceSet* subSet = GetSet().GetSubSet();
    if (subSet != nullptr) {
        AppendSubRecords(*subSet);
        DropVanishedSubRecords(*subSet);
    }
}

void CPHierarchicResourceIndex::Validate()
{
    // The sub-set does not tell the tree of its changes: the entries are checked against the
    // records whenever either set may have changed, not only when their number differs.
    CPResourceSet* subSet = GetSet().GetSubSet();
    // The count also tells of a sub-set attached since, even an empty one, because the marker is
    // then expected too.
    if (!RecordsMayHaveChanged() && EntryCountMatches(subSet)) {
        return;
    }
    const bool rebuilt = !EntriesMatchRecords(subSet);
    if (rebuilt) {
        Rebuild();
    }
    // Reached only once the list fits or has been rebuilt; a rebuild that raises does not mark the
    // records as seen.
    NoteRecordsSeen();
    // What a new start reads files the records as the list now does.
    if (rebuilt) {
        GetSet().OrderRebuilt();
    }
}

int16_t CPHierarchicResourceIndex::Count()
{
    Validate();
    int16_t count = 0;
    for (int16_t line = 1; line <= EntryCount(); ++line) {
        const CPHierResourceItem item = GetItem(static_cast<uint32_t>(line));
        if (item.kind == kKindRecord && item.id != 0) {
            ++count;
        }
    }
    return count;
}

int16_t CPHierarchicResourceIndex::IdAt(int16_t position)
{
    Validate();
    // Without a sub-set a checked list holds one line per record, so the position is the line.
    if (!GetSet().HasSubSet()) {
        return GetItem(static_cast<uint32_t>(position)).id;
    }
    int16_t seen = 0;
    for (int16_t line = 1; line <= EntryCount() && position >= 1; ++line) {
        const CPHierResourceItem item = GetItem(static_cast<uint32_t>(line));
        if (item.kind == kKindRecord && item.id != 0 && ++seen == position) {
            return item.id;
        }
    }
    ThrowErrorCode(kErrNotFound);
}

int16_t CPHierarchicResourceIndex::PositionOf(int16_t id)
{
    const int16_t target = FindEntryOrThrow(kKindRecord, id);
    if (!GetSet().HasSubSet()) {
        return target;
    }
    // The reverse of IdAt: one more than the number of records above the target line, passing over
    // sub-records.
    int16_t position = 1;
    for (int16_t line = 1; line < target; ++line) {
        const CPHierResourceItem item = GetItem(static_cast<uint32_t>(line));
        if (item.kind == kKindRecord && item.id != 0) {
            ++position;
        }
    }
    return position;
}

// The name has no use here, because the order is by place.
void CPHierarchicResourceIndex::InsertRecord(int16_t id, const Str255&, int16_t hint, int16_t* position)
{
    InsertRecordEntry(id, hint, position);
}

// A sub-record belongs to the nearest record before it: those filed under the record that goes
// would otherwise fall to the record above (or lead the list). They go under no record, first
// after the marker, in the order they had.
void CPHierarchicResourceIndex::RemoveRecord(int16_t id)
{
    const int16_t line = FindEntry(kKindRecord, id);
    // Id 0 would find the marker, which is no record.
    if (line == 0 || id == 0) {
        return;
    }
    std::vector<CPHierResourceItem> filed;
    const int16_t subCount = SubRecordsAfter(line);
    for (int16_t k = 1; k <= subCount; ++k) {
        filed.push_back(GetItem(static_cast<uint32_t>(line + k)));
    }
    // Copied before the removal below shifts the lines. Only the latest removal is remembered.
    mRemoved = RemovedEntry{id, line, filed};
    RemoveWithSubRecords(line);
    if (filed.empty()) {
        return;
    }
    // Looked up after the removal, which may have moved it.
    int16_t marker = FindEntry(kKindRecord, 0);
    if (marker == 0) {
        AppendItem(CPHierResourceItem{kKindRecord, 0, 0});
        marker = EntryCount();
    }
    for (std::size_t k = 0; k < filed.size(); ++k) {
        InsertItemAt(static_cast<uint32_t>(marker + 1 + static_cast<int16_t>(k)), filed[k]);
    }
}

void CPHierarchicResourceIndex::RestoreRemoved(int16_t id, const Str255& name, int16_t hint)
{
    // Only the record removed last can be put back with its sub-records, and only while it is not
    // listed again.
    if (id != mRemoved.id || id == 0 || FindEntry(kKindRecord, id) != 0) {
        CPResourceSetIndex::RestoreRemoved(id, name, hint);
        return;
    }
    // The record's own line, and the sub-records it held back under it from wherever they went.
    for (const CPHierResourceItem& sub : mRemoved.filed) {
        const int16_t at = FindEntry(sub.kind, sub.id);
        if (at != 0) {
            RemoveItemAt(static_cast<uint32_t>(at));
        }
    }
    // The list may have become shorter since the removal; the record then goes to the end.
    const int16_t line = std::min<int16_t>(mRemoved.line, static_cast<int16_t>(EntryCount() + 1));
    InsertItemAt(static_cast<uint32_t>(line), CPHierResourceItem{kKindRecord, id, 0});
    for (std::size_t k = 0; k < mRemoved.filed.size(); ++k) {
        InsertItemAt(static_cast<uint32_t>(line + 1 + static_cast<int16_t>(k)), mRemoved.filed[k]);
    }
    mRemoved = RemovedEntry{};
}

void CPHierarchicResourceIndex::MoveRecord(int16_t from, int16_t to)
{
    // An order changed here needs a name, or the closing would not store it.
    RefreshOrderName();
    MoveEntry(from, to);
}

bool CPHierarchicResourceIndex::CanSort()
{
    // Sorting would part sub-records from the record they follow, and place is all that ties them.
    return !GetSet().HasSubSet();
}

void CPHierarchicResourceIndex::Sort()
{
    if (!CanSort()) {
        return;
    }
    RefreshOrderName();
    SortEntries();
}

int16_t CPHierarchicResourceIndex::CountSubRecords(int16_t id)
{
    Validate();
    // Id 0 finds the marker and so counts the sub-records filed under no record.
    return SubRecordsAfter(FindEntryOrThrow(kKindRecord, id));
}

int16_t CPHierarchicResourceIndex::SubRecordAt(int16_t id, int16_t rank)
{
    Validate();
    const int16_t line = FindEntryOrThrow(kKindRecord, id);
    // Without this limit a rank that is too high would read into the next record's entries.
    if (rank < 1 || rank > SubRecordsAfter(line)) {
        ThrowErrorCode(kErrNotFound);
    }
    return GetItem(static_cast<uint32_t>(line + rank)).id;
}

// `rank` counts from 1 below the record and is left as it was when the answer is false.
bool CPHierarchicResourceIndex::FindSubRecord(int16_t id, int16_t subId, int16_t& rank)
{
    Validate();
    const int16_t line = FindEntryOrThrow(kKindRecord, id);
    const int16_t subCount = SubRecordsAfter(line);
    for (int16_t k = 1; k <= subCount; ++k) {
        const CPHierResourceItem item = GetItem(static_cast<uint32_t>(line + k));
        if (item.kind == kKindSubRecord && item.id == subId) {
            rank = k;
            return true;
        }
    }
    return false;
}

int16_t CPHierarchicResourceIndex::CountAll(bool withSubRecords)
{
    Validate();
    // The full count includes the marker: 2 records and 3 sub-records give 6, the number of lines
    // FlatIdAt can be asked for.
    return withSubRecords ? EntryCount() : Count();
}

int16_t CPHierarchicResourceIndex::FlatPositionOf(int16_t id, bool withSubRecords)
{
    Validate();
    // With sub-records shown, the place is the line in the whole list; otherwise it counts records
    // only.
    if (withSubRecords && GetSet().HasSubSet()) {
        return FindEntryOrThrow(kKindRecord, id);
    }
    return PositionOf(id);
}

int16_t CPHierarchicResourceIndex::FlatIdAt(int16_t line, bool withSubRecords, bool& isSubRecord)
{
    isSubRecord = false;
    if (!withSubRecords || !GetSet().HasSubSet()) {
        return IdAt(line);
    }
    Validate();
    const CPHierResourceItem item = GetItem(static_cast<uint32_t>(line));
    // The marker's line answers id 0 and is not reported as a sub-record.
    isSubRecord = item.kind > kKindRecord;
    return item.id;
}

// Gives the line in the whole list, where FindSubRecord gives the rank under one record. `line` is
// left alone when nothing is found.
bool CPHierarchicResourceIndex::FindSubRecordPosition(int16_t subId, int16_t& line)
{
    Validate();
    const int16_t found = FindEntry(kKindSubRecord, subId);
    if (found == 0) {
        return false;
    }
    line = found;
    return true;
}
