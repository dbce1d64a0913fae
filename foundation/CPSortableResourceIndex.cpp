/*
 * Keeps a list of record entries in an order the user controls and brings it back in line with the
 * set whenever the two differ. Loading always reconciles the stored entries with the set, while
 * validation rebuilds only when the entries fail to match the records. The entry handling comes
 * from CPHierResourceItems, and the set reaches this object through the index pointer registered
 * in the constructor. Save, MoveRecord and Sort refresh the order's name before they touch the
 * entries.
 */
#include "foundation/CPSortableResourceIndex.h"

#include "foundation/CPErrorCode.h"
#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"

CPSortableResourceIndex::CPSortableResourceIndex(CPResourceSet& set, CPResourceSet& orderSet, int16_t orderId)
    : CPResourceSetIndex(set), CPHierResourceItems(set, orderSet, orderId)
{
    // The set is not whole yet (its kind name is not its own): the order keeps the name it was
    // stored under until the set, in use, gives its kind name.
    Load();
    // Attached only after Load, so the set receives an ordering that is already filled and
    // reconciled.
    set.SetIndex(this);
}

CPSortableResourceIndex::~CPSortableResourceIndex()
{
    SaveEntriesAtClose();
    // The set may have been given another ordering since; only this object's own registration is
    // cleared, so no pointer to a destroyed ordering stays behind.
    if (GetSet().GetIndex() == this) {
        GetSet().SetIndex(nullptr);
    }
}

void CPSortableResourceIndex::Load()
{
    LoadEntries();
    Rebuild();
}

void CPSortableResourceIndex::Save()
{
    RefreshOrderName();
    SaveEntries();
}

void CPSortableResourceIndex::StoreChange()
{
    StoreEntriesBeforeMarker();
}

void CPSortableResourceIndex::Rebuild()
{
    DropRepeatedEntries();
    CPResourceSet& set = GetSet();
    for (int16_t line = 1; line <= EntryCount();) {
        const CPHierResourceItem item = GetItem(static_cast<uint32_t>(line));
        if (item.kind == kKindRecord && set.Exists(item.id)) {
            ++line;
        } else {
            RemoveItemAt(static_cast<uint32_t>(line));
        }
    }
    const int16_t count = set.Count();
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t id = set.IdAt(position, false);
        Str255 name;
        int16_t scratch = 0;
        InsertRecord(id, set.GetName(id, name), 0, &scratch);
    }
}

void CPSortableResourceIndex::Validate()
{
    CPResourceSet* subSet = nullptr;
    if (!RecordsMayHaveChanged() && EntryCountMatches(subSet)) {
        return;
    }
    const bool rebuilt = !EntriesMatchRecords(subSet);
    if (rebuilt) {
        Rebuild();
    }
    // Noted after any repair, so that a later call can return early while the records stay
    // unchanged.
    NoteRecordsSeen();
    // What a new start reads files the records as the list now does.
    if (rebuilt) {
        GetSet().OrderRebuilt();
    }
}

int16_t CPSortableResourceIndex::Count()
{
    return EntryCount();
}

int16_t CPSortableResourceIndex::IdAt(int16_t position)
{
    Validate();
    return GetItem(static_cast<uint32_t>(position)).id;
}

int16_t CPSortableResourceIndex::PositionOf(int16_t id)
{
    return FindEntryOrThrow(kKindRecord, id);
}

void CPSortableResourceIndex::InsertRecord(int16_t id, const Str255&, int16_t hint, int16_t* position)
{
    InsertRecordEntry(id, hint, position);
}

void CPSortableResourceIndex::RemoveRecord(int16_t id)
{
    RemoveRecordEntry(id);
}

void CPSortableResourceIndex::MoveRecord(int16_t from, int16_t to)
{
    RefreshOrderName();
    MoveEntry(from, to);
}

void CPSortableResourceIndex::Sort()
{
    RefreshOrderName();
    SortEntries();
}
