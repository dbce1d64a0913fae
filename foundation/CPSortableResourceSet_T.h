#pragma once
// The typed record set of record structure X in an order chosen by the user, stored in the
// document's order set under `orderId` (the order set must outlive this set). Sorting compares
// two records read as X values on the stack: no allocation per comparison.

#include "foundation/CPResourceSet_T.h"
#include "foundation/CPSortableResourceIndex.h"
#include "foundation/Str255.h"

#include <cstdint>

// Reads two records of a typed set into default X values on the stack and compares them with
// their names through the set's record comparison; shared by the user and tree orderings.
template <typename X> int32_t CompareTypedRecordsById(CPResourceSet_T<X>& set, int16_t idA, int16_t idB)
{
    X recordA{};
    X recordB{};
    set.ReadRecord(idA, recordA);
    set.ReadRecord(idB, recordB);
    Str255 nameA;
    Str255 nameB;
    set.GetName(idA, nameA);
    set.GetName(idB, nameB);
    return set.CompareRecords(nameA, recordA, nameB, recordB);
}

// An ordering of a typed set whose comparison of two entries is the set's CompareIndexItems.
template <typename Index, typename Owner> class CPRoutedOrdering : public Index {
public:
    CPRoutedOrdering(Owner& owner, CPResourceSet& orderSet, int16_t orderId)
        : Index(owner, orderSet, orderId), mOwner(owner)
    {
    }
    int32_t CompareEntries(const CPHierResourceItem& a, const CPHierResourceItem& b) override
    {
        return mOwner.CompareIndexItems(a, b);
    }

private:
    Owner& mOwner;
};

template <typename X> class CPSortableResourceSet_T : public CPResourceSet_T<X> {
public:
    CPSortableResourceSet_T(CPResourceStorage& storage, CPResourceSet& orderSet, int16_t orderId,
                            uint32_t type = X::kResourceType)
        : CPResourceSet_T<X>(storage, type), mOrdering(*this, orderSet, orderId)
    {
    }

    // The ordering's comparison of two entries: both records start as the default X (a record
    // stored short keeps the default in its missing bytes), are read through the typed read so
    // that a class's own read applies, and are compared by the class's record comparison.
    virtual int32_t CompareIndexItems(const CPHierResourceItem& a, const CPHierResourceItem& b)
    {
        return CompareTypedRecordsById<X>(*this, a.id, b.id);
    }

private:
    CPRoutedOrdering<CPSortableResourceIndex, CPSortableResourceSet_T> mOrdering;
};
