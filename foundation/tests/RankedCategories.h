#pragma once
// A user-ordered set for the ordering tests: 38-byte category records whose sort follows their
// rank field, so that a sort differs from the order of the names.

#include "foundation/CPSortableResourceSet_T.h"
#include "foundation/FourCharCode.h"

#include <cstdint>

constexpr int16_t kRankedCategoriesOrder = 1001;

#pragma pack(push, 1)
struct RankedCategory {
    static constexpr uint32_t kResourceType = FourCharLo("CATE");
    int16_t rank = 0;
    uint8_t rest[36] = {};
};
#pragma pack(pop)
static_assert(sizeof(RankedCategory) == 38);

class RankedCategories : public CPSortableResourceSet_T<RankedCategory> {
public:
    RankedCategories(CPResourceStorage& storage, CPResourceSet& orders)
        : CPSortableResourceSet_T<RankedCategory>(storage, orders, kRankedCategoriesOrder)
    {
    }
    int32_t CompareRecords(const Str255&, const RankedCategory& a, const Str255&,
                           const RankedCategory& b) override
    {
        return a.rank < b.rank ? -1 : (a.rank > b.rank ? 1 : 0);
    }
};
