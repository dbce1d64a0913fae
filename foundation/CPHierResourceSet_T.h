#pragma once
// The typed record set of record structure X presented as a two-level list (tree ordering
// embedded). The owner attaches the sub-set after construction; the order set must outlive it.

#include "foundation/CPHierarchicResourceIndex.h"
#include "foundation/CPResourceSet_T.h"

#include <cstdint>

template <typename X> class CPHierResourceSet_T : public CPResourceSet_T<X> {
public:
    CPHierResourceSet_T(CPResourceStorage& storage, CPResourceSet& orderSet, int16_t orderId,
                        uint32_t type = X::kResourceType)
        : CPResourceSet_T<X>(storage, type), mOrdering(*this, orderSet, orderId)
    {
    }

private:
    CPHierarchicResourceIndex mOrdering;
};
