#pragma once
// The ordering of a record set: the order in which the set presents its records, and the moves,
// sorts and sub-record lookups the set forwards to it. This base orders nothing; the sorted, user
// and tree orderings replace what they support. An ordering lives inside its set object.

#include <cstdint>

class CPResourceSet;
class Str255;

class CPResourceSetIndex {
public:
    explicit CPResourceSetIndex(CPResourceSet& set) : mSet(set) {}
    virtual ~CPResourceSetIndex() = default;
    CPResourceSetIndex(const CPResourceSetIndex&) = delete;
    CPResourceSetIndex& operator=(const CPResourceSetIndex&) = delete;

    virtual void Load() {}
    virtual void Save() {}
    // Writes the order as it is now, in the form the ordering's destruction stores, while the set
    // is in use: the set calls it after each change of the order. Raises what the storage
    // refused (the set then reads the stored order again with Load).
    virtual void StoreChange() {}
    virtual void Rebuild() {}
    // A tree over a sub-set: the sub-records filed under no record take the sub-set's order again.
    virtual void FollowSubSetOrder() {}
    virtual void Validate() {}
    virtual int16_t Count() { return 0; }
    virtual int16_t IdAt(int16_t position) { return 0; }
    virtual int16_t PositionOf(int16_t id) { return 0; }
    virtual void InsertRecord(int16_t id, const Str255& name, int16_t hint, int16_t* position) {}
    virtual void RemoveRecord(int16_t id) {}
    // Puts back the entry of a record whose removal the storage refused, at the hint line.
    virtual void RestoreRemoved(int16_t id, const Str255& name, int16_t hint)
    {
        int16_t scratch = 0;
        InsertRecord(id, name, hint, &scratch);
    }
    virtual bool CanMove() { return false; }
    virtual void MoveRecord(int16_t from, int16_t to) {}
    virtual bool CanSort() { return false; }
    virtual void Sort() {}
    virtual int16_t CountSubRecords(int16_t id) { return 0; }
    virtual int16_t SubRecordAt(int16_t id, int16_t rank) { return 0; }
    virtual bool FindSubRecord(int16_t id, int16_t subId, int16_t& rank) { return false; }
    // Shared by the orderings: the records in display order with, when the set has a sub-set,
    // their sub-records on the lines below them.
    virtual bool FindParent(int16_t subId, int16_t& id);
    virtual bool FindSubRecordIndex(int16_t subId, int16_t& rank);
    virtual int16_t CountAll(bool withSubRecords);
    virtual int16_t FlatPositionOf(int16_t id, bool withSubRecords);
    virtual int16_t FlatIdAt(int16_t line, bool withSubRecords, bool& isSubRecord);
    virtual bool FindSubRecordPosition(int16_t subId, int16_t& line) { return false; }

    CPResourceSet& GetSet() const { return mSet; }

protected:
    // Whether the records of the set or of its sub-set may have changed since NoteRecordsSeen:
    // a storage's change stamp moved, or the storage keeps none. An ordering checks its entries
    // against the records only then, so a record added and another removed with no listing in
    // between (the counts unchanged) are still found.
    bool RecordsMayHaveChanged() const;
    void NoteRecordsSeen();

private:
    // The record and rank of a sub-record, walking the records in display order.
    bool LocateSubRecord(int16_t subId, int16_t& id, int16_t& rank);

    CPResourceSet& mSet;
    uint64_t mSetStamp = 0;
    uint64_t mSubSetStamp = 0;
};
