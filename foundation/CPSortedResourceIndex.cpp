/*
 * Maintains an array of record ids sorted by record name, in memory only. Rebuild empties the
 * array and feeds each record of the set through InsertRecord, which finds its place by comparing
 * names, so building and later insertion follow the same rule. Validate compares ids and not
 * names, and rebuilds when they differ from the set's. Lines are counted from 1 throughout, which
 * leaves 0 free to mean that an id is absent.
 */
#include "foundation/CPSortedResourceIndex.h"

#include "foundation/CPErrorCode.h"
#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"
#include "port/sys/Collation.h"

#include <unordered_set>

namespace {

bool MatchesId(void*, const int16_t* item, int32_t, intptr_t id)
{
    return *item == id;
}

} // namespace

CPSortedResourceIndex::CPSortedResourceIndex(CPResourceSet& set) : CPResourceSetIndex(set)
{
    // Filled before it is attached. Virtual calls made during construction reach this class's
    // CompareNames, not an override in a derived class.
    Rebuild();
    set.SetIndex(this);
}

CPSortedResourceIndex::~CPSortedResourceIndex()
{
    if (GetSet().GetIndex() == this) {
        GetSet().SetIndex(nullptr);
    }
}

int16_t CPSortedResourceIndex::Find(int16_t id) const
{
    int32_t line = 0;
    return FindItem(nullptr, id, &MatchesId, &line) ? static_cast<int16_t>(line) : 0;
}

void CPSortedResourceIndex::Rebuild()
{
    CPResourceSet& set = GetSet();
    const int16_t count = set.Count();
    // InsertRecord skips ids it already holds, so without emptying the array first the old entries
    // would keep their old places.
    RemoveAll();
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t id = set.IdAt(position, false);
        Str255 name;
        int16_t scratch = 0;
        InsertRecord(id, set.GetName(id, name), 0, &scratch);
    }
}

void CPSortedResourceIndex::Validate()
{
    CPResourceSet& set = GetSet();
    // The cheap test comes first: the ids are walked only if records may have changed or the
    // counts differ.
    if (!RecordsMayHaveChanged() && Count() == set.Count()) {
        return;
    }
    if (!IdsMatchRecords()) {
        Rebuild();
    }
    NoteRecordsSeen();
}

bool CPSortedResourceIndex::IdsMatchRecords() const
{
    CPResourceSet& set = GetSet();
    if (static_cast<int16_t>(GetCount()) != set.Count()) {
        return false;
    }
    std::unordered_set<int16_t> seen;
    for (uint32_t line = 1; line <= GetCount(); ++line) {
        const int16_t id = GetItem(line);
        // With equal counts, distinct ids that all exist must be exactly the set's records. For
        // records 1, 2, 3 the entries 1, 2, 2 pass the count, but the second 2 fails to insert.
        if (!seen.insert(id).second || !set.Exists(id)) {
            return false;
        }
    }
    return true;
}

int16_t CPSortedResourceIndex::Count()
{
    return static_cast<int16_t>(GetCount());
}

int16_t CPSortedResourceIndex::IdAt(int16_t position)
{
    return GetItem(static_cast<uint32_t>(position));
}

int16_t CPSortedResourceIndex::PositionOf(int16_t id)
{
    const int16_t line = Find(id);
    if (line == 0) {
        ThrowErrorCode(kErrNotFound);
    }
    return line;
}

void CPSortedResourceIndex::InsertRecord(int16_t id, const Str255& name, int16_t, int16_t* position)
{
    // An id already listed keeps its place, and `position` is then left unwritten.
    if (Find(id) != 0) {
        return;
    }
    CPResourceSet& set = GetSet();
    const int16_t count = Count();
    for (int16_t line = 1; line <= count; ++line) {
        Str255 entryName;
        if (CompareNames(name, set.GetName(GetItem(static_cast<uint32_t>(line)), entryName)) < 0) {
            InsertItemAt(static_cast<uint32_t>(line), id);
            if (position != nullptr) {
                *position = line;
            }
            return;
        }
    }
    AppendItem(id);
    if (position != nullptr) {
        *position = Count();
    }
}

void CPSortedResourceIndex::RemoveRecord(int16_t id)
{
    const int16_t line = Find(id);
    if (line != 0) {
        RemoveItemAt(static_cast<uint32_t>(line));
    }
}

int16_t CPSortedResourceIndex::CompareNames(const Str255& a, const Str255& b)
{
    const int result = port::CompareText(a.View(), b.View(), false);
    return static_cast<int16_t>(result < 0 ? -1 : (result > 0 ? 1 : 0));
}
