#pragma once
// The ordering that keeps a record set in ascending order of its record names (locale rules,
// case significant). Nothing is stored: the order is built from the names with the set, and a
// renamed record keeps its place until the order is built again.

#include "foundation/CPArray.h"
#include "foundation/CPResourceSetIndex.h"

#include <cstdint>

class CPResourceSet;
class Str255;

class CPSortedResourceIndex : public CPResourceSetIndex, public CPArray_T<int16_t> {
public:
    // Builds the order from the set's names and attaches itself to the set.
    explicit CPSortedResourceIndex(CPResourceSet& set);
    ~CPSortedResourceIndex() override;

    void Rebuild() override;
    void Validate() override;
    int16_t Count() override;
    int16_t IdAt(int16_t position) override;
    int16_t PositionOf(int16_t id) override;
    // Before the first record whose name sorts after the new name: equal names keep the order
    // in which they came. The hint is not used.
    void InsertRecord(int16_t id, const Str255& name, int16_t hint, int16_t* position) override;
    void RemoveRecord(int16_t id) override;

    // -1, 0 or 1; equal names, or a comparison that fails, give 0.
    virtual int16_t CompareNames(const Str255& a, const Str255& b);

private:
    // The line of the id, or 0.
    int16_t Find(int16_t id) const;
    // Every record of the set once, and nothing else.
    bool IdsMatchRecords() const;
};
