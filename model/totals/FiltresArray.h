#pragma once
// The filter items of the totals engine: one per filter record, ordered by filter id, each with
// its compiled criteria list and its totals by month.

#include "foundation/CPArray.h"
#include "foundation/MemoryHandles.h"
#include "model/totals/TotalsRecords.h"

#include <cstdint>

struct FiltreItem {
    int16_t filterId = 0;
    bool pending = false;    // takes amounts in a pending-only walk
    bool splitLines = false; // the filter searches split lines
    Handle criteria = nullptr;                       // owned; null matches nothing
    CPArray_T<FiltreTotalItem>* totals = nullptr; // owned; made on the first amount
    // Owned, never stored: the same totals with each amount converted once, while the totals
    // engine keeps them (VRLTotaux::GetConvertedFiltreCells).
    CPArray_T<FiltreTotalItem>* converted = nullptr;

    // Frees the criteria and both totals.
    void Free();
};

class FiltresArray : public CPArray_T<FiltreItem> {
public:
    FiltresArray() = default;
    ~FiltresArray() override;
    FiltresArray(const FiltresArray&) = delete;
    FiltresArray& operator=(const FiltresArray&) = delete;

    // Frees every item's criteria and totals, then empties the array.
    void RemoveAll() override;
    // The position (from 1) of the item of that filter, 0 for none.
    int32_t FindFiltre(int16_t filterId) const;
    // Inserts in filter-id order; answers the position.
    int32_t InsertFiltre(const FiltreItem& item);

    // int32 count, then per item: int16 id, pending and split-lines bytes, the criteria (int32
    // size and bytes), a byte telling whether totals follow, the totals as a counted array of
    // 52-byte items. Reading checks every criteria list and every count against the bytes
    // left and raises kErrBadCountedBlock on damage, leaving the array empty.
    void ReadFrom(CPStream& stream) override;
    void WriteTo(CPStream& stream) const override;
};

// Reads a counted array whose item size must be `itemSize`; raises kErrBadCountedBlock for
// another size or a count past the stream.
void ReadCheckedArray(CPStream& stream, CPArray& array, uint32_t itemSize);
