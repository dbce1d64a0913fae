#pragma once
// A record set presented as a two-level list, with the tree ordering embedded in the set
// object. The owner attaches the sub-set (SetSubSet) after construction; destroying the set
// stores the order in the order set, which must outlive it.

#include "foundation/CPHierarchicResourceIndex.h"
#include "foundation/CPResourceSet.h"

#include <cstdint>

class CPResourceStorage;

class CPHierarchicResourceSet : public CPResourceSet {
public:
    CPHierarchicResourceSet(CPResourceStorage& storage, uint32_t type, CPResourceSet& orderSet,
                            int16_t orderId, int32_t recordSize);
    ~CPHierarchicResourceSet() override;

private:
    CPHierarchicResourceIndex mOrdering;
};
