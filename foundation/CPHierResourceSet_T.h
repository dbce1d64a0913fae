#pragma once
// The typed record set of record structure X presented as a two-level list (tree ordering
// embedded). The owner attaches the sub-set after construction; the order set must outlive it.
// Sorting (a list without sub-records) compares records read as X values on the stack.

#include "foundation/CPHierarchicResourceIndex.h"
#include "foundation/CPResourceSet_T.h"
#include "foundation/CPSortableResourceSet_T.h"
#include "foundation/Str255.h"

#include <cstdint>

template <typename X> class CPHierResourceSet_T : public CPResourceSet_T<X> {
public:
    CPHierResourceSet_T(CPResourceStorage& storage, CPResourceSet& orderSet, int16_t orderId,
                        uint32_t type = X::kResourceType)
        : CPResourceSet_T<X>(storage, type), mOrdering(*this, orderSet, orderId)
    {
    }

    // The tree ordering's comparison of two entries, as in the user-ordered set. Entries that
    // are not records of this set (sub-records, the end marker) keep the ordering's own rule.
    virtual int32_t CompareIndexItems(const CPHierResourceItem& a, const CPHierResourceItem& b)
    {
        if (!IsOwnRecord(a) || !IsOwnRecord(b)) {
            return mOrdering.CPHierarchicResourceIndex::CompareEntries(a, b);
        }
        return CompareTypedRecordsById<X>(*this, a.id, b.id);
    }

private:
    static bool IsOwnRecord(const CPHierResourceItem& item)
    {
        return item.kind == CPHierResourceItems::kKindRecord && item.id != 0;
    }

    CPRoutedOrdering<CPHierarchicResourceIndex, CPHierResourceSet_T> mOrdering;
};
