#pragma once
// The user order of a record set: records stay where the user moved them or where a sort on
// request put them, new records go to the end. The order is kept in the document's order set
// under a fixed order id, read when the ordering is built and stored when it is destroyed.

#include "foundation/CPHierResourceItems.h"
#include "foundation/CPResourceSetIndex.h"

#include <cstdint>

class CPResourceSet;
class Str255;

class CPSortableResourceIndex : public CPResourceSetIndex, public CPHierResourceItems {
public:
    // Reads the stored order, repairs it against the set and attaches itself to the set. A
    // stored order whose count does not fit its record raises kErrBadCountedBlock.
    CPSortableResourceIndex(CPResourceSet& set, CPResourceSet& orderSet, int16_t orderId);
    // Stores the order when it differs from the stored one; a failure to store is swallowed,
    // the records themselves are safe.
    ~CPSortableResourceIndex() override;

    void Load() override;
    // Stores the order under the kind name of the set.
    void Save() override;
    // Drops entries of vanished records (and anything not a record), appends missing records.
    void Rebuild() override;
    void Validate() override;
    // Stores the order; raises what the storage refused.
    void StoreChange() override;
    int16_t Count() override;
    int16_t IdAt(int16_t position) override;
    int16_t PositionOf(int16_t id) override;
    void InsertRecord(int16_t id, const Str255& name, int16_t hint, int16_t* position) override;
    void RemoveRecord(int16_t id) override;
    bool CanMove() override { return true; }
    void MoveRecord(int16_t from, int16_t to) override;
    bool CanSort() override { return true; }
    void Sort() override;
};
