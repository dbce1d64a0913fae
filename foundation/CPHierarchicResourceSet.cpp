#include "foundation/CPHierarchicResourceSet.h"

CPHierarchicResourceSet::CPHierarchicResourceSet(CPResourceStorage& storage, uint32_t type,
                                                 CPResourceSet& orderSet, int16_t orderId, int32_t recordSize)
    : CPResourceSet(storage, type, recordSize), mOrdering(*this, orderSet, orderId)
{
}

CPHierarchicResourceSet::~CPHierarchicResourceSet() = default;
