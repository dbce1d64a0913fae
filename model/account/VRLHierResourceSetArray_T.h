#pragma once
// The item-array set whose records also hold a place in a tree (the group's budget lines, with
// the categories as leaves): the tree ordering is embedded as in CPHierResourceSet_T and saved
// as the order record `orderId` of the document's order set, which must outlive the set.

#include "foundation/CPHierarchicResourceIndex.h"
#include "foundation/CPSortableResourceSet_T.h"
#include "model/account/VRLResourceSetArray_T.h"

#include <cstdint>

template <typename H, typename I> class VRLHierResourceSetArray_T : public VRLResourceSetArray_T<H, I> {
public:
    VRLHierResourceSetArray_T(CPResourceStorage& storage, CPResourceSet& orderSet, int16_t orderId,
                              uint32_t type = H::kResourceType)
        : VRLResourceSetArray_T<H, I>(storage, type), mOrdering(*this, orderSet, orderId)
    {
    }

    // Sorting a tree without sub-records compares the headers through the set's record
    // comparison; sub-records and the end marker keep the ordering's own rule.
    virtual int32_t CompareIndexItems(const CPHierResourceItem& a, const CPHierResourceItem& b)
    {
        if (!IsOwnRecord(a) || !IsOwnRecord(b)) {
            return mOrdering.CPHierarchicResourceIndex::CompareEntries(a, b);
        }
        return CompareTypedRecordsById<H>(*this, a.id, b.id);
    }

private:
    static bool IsOwnRecord(const CPHierResourceItem& item)
    {
        return item.kind == CPHierResourceItems::kKindRecord && item.id != 0;
    }

    class Ordering : public CPHierarchicResourceIndex {
    public:
        Ordering(VRLHierResourceSetArray_T& owner, CPResourceSet& orderSet, int16_t orderId)
            : CPHierarchicResourceIndex(owner, orderSet, orderId), mOwner(owner)
        {
        }
        int32_t CompareEntries(const CPHierResourceItem& a, const CPHierResourceItem& b) override
        {
            return mOwner.CompareIndexItems(a, b);
        }

    private:
        VRLHierResourceSetArray_T& mOwner;
    };

    Ordering mOrdering;
};
