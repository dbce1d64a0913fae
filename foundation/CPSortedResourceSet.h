#pragma once
// A record set that presents its records in ascending order of their names, with the sorted
// ordering embedded in the set object. Lists of generated operations, filters and columns.

#include "foundation/CPResourceSet.h"
#include "foundation/CPSortedResourceIndex.h"

#include <cstdint>

class CPResourceStorage;

class CPSortedResourceSet : public CPResourceSet {
public:
    CPSortedResourceSet(CPResourceStorage& storage, uint32_t type, int32_t recordSize);
    ~CPSortedResourceSet() override;

private:
    CPSortedResourceIndex mOrdering;
};
