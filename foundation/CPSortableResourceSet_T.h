#pragma once
// The typed record set of record structure X in an order chosen by the user, stored in the
// document's order set under `orderId` (the order set must outlive this set).

#include "foundation/CPResourceSet_T.h"
#include "foundation/CPSortableResourceIndex.h"

#include <cstdint>

template <typename X> class CPSortableResourceSet_T : public CPResourceSet_T<X> {
public:
    CPSortableResourceSet_T(CPResourceStorage& storage, CPResourceSet& orderSet, int16_t orderId,
                            uint32_t type = X::kResourceType)
        : CPResourceSet_T<X>(storage, type), mOrdering(*this, orderSet, orderId)
    {
    }

private:
    CPSortableResourceIndex mOrdering;
};
