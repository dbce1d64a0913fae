#pragma once
// The group's record sets that keep an item array with each record (schedule, budget-line
// extras): one stored record is the header H, an int16 item count and the items. Built on the
// foundation's array set, whose block code it shares; the set keeps no items in memory, the
// caller reads them into a CPArray_T<I> of its own and hands the array back to store it.
// The typed header operations keep the items; a duplicate is the header alone.

#include "foundation/CPResourceSetArray_T.h"

#include <cstdint>

template <typename H, typename I> class VRLResourceSetArray_T : public CPResourceSetArray_T<H, I> {
    using Base = CPResourceSetArray_T<H, I>;

public:
    explicit VRLResourceSetArray_T(CPResourceStorage& storage, uint32_t type = H::kResourceType)
        : Base(storage, type)
    {
    }

    using Base::AddRecord;
    using Base::ReadRecord;
    using Base::ReadRecordIfExists;
    using Base::StoreRecord;
    using Base::WriteRecord;

    // --- Records with their items ---
    virtual void AddRecordWithItems(int16_t id, Str255& name, const H& header, const CPArray_T<I>& items,
                                    int16_t* position)
    {
        Base::AddRecord(id, name, header, items, position);
    }
    // Replaces header and items of an existing record.
    virtual void WriteRecordWithItems(int16_t id, const H& header, const CPArray_T<I>& items)
    {
        Base::WriteRecord(id, header, items);
    }
    // The items are appended: the array is not emptied first.
    virtual void ReadRecordWithItems(int16_t id, H& header, CPArray_T<I>& items)
    {
        Base::ReadRecord(id, header, items);
    }
    // False for id 0 or a missing record.
    virtual bool ReadRecordWithItemsIfExists(int16_t id, H& header, CPArray_T<I>& items)
    {
        return Base::ReadRecordIfExists(id, header, items);
    }
    // Adds a missing record, else rewrites it and renames it when the name differs ignoring
    // case. Never raises: false when nothing was stored.
    virtual bool StoreRecordWithItems(int16_t id, const Str255& name, const H& header,
                                      const CPArray_T<I>& items)
    {
        return Base::StoreRecord(id, name, header, items);
    }

    // The foundation's names of the same operations lead here, so that a set class replaces
    // one place per behaviour.
    void AddRecord(int16_t id, Str255& name, const H& header, const CPArray_T<I>& items,
                   int16_t* position) override
    {
        AddRecordWithItems(id, name, header, items, position);
    }
    void WriteRecord(int16_t id, const H& header, const CPArray_T<I>& items) override
    {
        WriteRecordWithItems(id, header, items);
    }
    void ReadRecord(int16_t id, H& header, CPArray_T<I>& items) override
    {
        ReadRecordWithItems(id, header, items);
    }
    bool ReadRecordIfExists(int16_t id, H& header, CPArray_T<I>& items) override
    {
        return ReadRecordWithItemsIfExists(id, header, items);
    }
    bool StoreRecord(int16_t id, const Str255& name, const H& header, const CPArray_T<I>& items) override
    {
        return StoreRecordWithItems(id, name, header, items);
    }

    // A copy of a record holds its header alone, without the items.
    bool DuplicateRecord(int16_t id, Str255& name, bool editFirst, int16_t& newId, int16_t* position) override
    {
        return CPResourceSet_T<H>::DuplicateRecord(id, name, editFirst, newId, position);
    }
};
