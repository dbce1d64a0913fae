/*
 * Constructs the base set first, because the embedded ordering reads its records immediately.
 */
#include "foundation/CPSortedResourceSet.h"

CPSortedResourceSet::CPSortedResourceSet(CPResourceStorage& storage, uint32_t type, int32_t recordSize)
    : CPResourceSet(storage, type, recordSize), mOrdering(*this)
{
}

CPSortedResourceSet::~CPSortedResourceSet() = default;
