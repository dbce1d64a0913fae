#pragma once
// The tree ordering of a two-level list: each record of the set followed by the sub-records
// (records of the set's sub-set) hung under it, then the end-of-records marker, then the
// sub-records under no record. Stored like a user order, the marker and the sub-records under
// no record included, so that their order too comes back at the next opening. Positions count
// records only; lines count every entry, the marker included.

#include "foundation/CPHierResourceItems.h"
#include "foundation/CPResourceSetIndex.h"

#include <cstdint>
#include <vector>

class CPResourceSet;
class Str255;

class CPHierarchicResourceIndex : public CPResourceSetIndex, public CPHierResourceItems {
public:
    // Reads the stored order, repairs it against the set and attaches itself to the set; the
    // owner then attaches the sub-set, which rebuilds the list with the sub-records. A stored
    // order whose count does not fit its record raises kErrBadCountedBlock.
    CPHierarchicResourceIndex(CPResourceSet& set, CPResourceSet& orderSet, int16_t orderId);
    // Stores the whole list when it differs from the stored one; a failure to store is
    // swallowed, the records themselves are safe.
    ~CPHierarchicResourceIndex() override;

    void Load() override;
    // Stores the whole list, marker included.
    void Save() override;
    void Rebuild() override;
    void Validate() override;
    // Stores the whole list; raises what the storage refused.
    void StoreChange() override;
    // The sub-records after the marker are listed again in the sub-set's order.
    void FollowSubSetOrder() override;
    int16_t Count() override;
    int16_t IdAt(int16_t position) override;
    int16_t PositionOf(int16_t id) override;
    void InsertRecord(int16_t id, const Str255& name, int16_t hint, int16_t* position) override;
    // The record's sub-records go under no record, first after the marker.
    void RemoveRecord(int16_t id) override;
    // After a removal the storage refused: the record's line and its sub-records back as they were.
    void RestoreRemoved(int16_t id, const Str255& name, int16_t hint) override;
    bool CanMove() override { return true; }
    // By lines.
    void MoveRecord(int16_t from, int16_t to) override;
    // Only a list without sub-records can be sorted.
    bool CanSort() override;
    void Sort() override;
    int16_t CountSubRecords(int16_t id) override;
    int16_t SubRecordAt(int16_t id, int16_t rank) override;
    bool FindSubRecord(int16_t id, int16_t subId, int16_t& rank) override;
    int16_t CountAll(bool withSubRecords) override;
    int16_t FlatPositionOf(int16_t id, bool withSubRecords) override;
    int16_t FlatIdAt(int16_t line, bool withSubRecords, bool& isSubRecord) override;
    bool FindSubRecordPosition(int16_t subId, int16_t& line) override;

private:
    // The rebuild's passes.
    void DropMisplacedEntries();
    void AppendMissingRecords();
    void AppendSubRecords(CPResourceSet& subSet);
    void DropVanishedSubRecords(CPResourceSet& subSet);
    // Removes the entry at `line` and the sub-record entries that follow it.
    void RemoveWithSubRecords(int16_t line);
    // Removes the marker and every entry after it.
    void CutAtMarker();
    // Notes the order of the sub-records after the marker, when there is one, for the rebuild.
    void NoteUnattachedOrder();
    // The number of entries after `line` up to the next record entry or the end.
    int16_t SubRecordsAfter(int16_t line) const;

    // The sub-records under no record as the list last showed them (or as stored): a rebuild,
    // which takes them out and appends them again, keeps this order before the sub-set's.
    std::vector<int16_t> mUnattachedOrder;
    // The last record removed: its line and the sub-records it held, for RestoreRemoved.
    struct RemovedEntry {
        int16_t id = 0;
        int16_t line = 0;
        std::vector<CPHierResourceItem> filed;
    };
    RemovedEntry mRemoved;
};
