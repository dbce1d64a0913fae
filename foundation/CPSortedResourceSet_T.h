#pragma once
// The typed record set of record structure X kept in ascending order of its record names.

#include "foundation/CPResourceSet_T.h"
#include "foundation/CPSortedResourceIndex.h"

#include <cstdint>

template <typename X> class CPSortedResourceSet_T : public CPResourceSet_T<X> {
public:
    explicit CPSortedResourceSet_T(CPResourceStorage& storage, uint32_t type = X::kResourceType)
        : CPResourceSet_T<X>(storage, type), mOrdering(*this)
    {
    }

private:
    CPSortedResourceIndex mOrdering;
};
