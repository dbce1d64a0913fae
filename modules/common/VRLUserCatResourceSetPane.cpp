/*
 * Finds the category behind a list row and has the set duplicate its record, skipping sub-records
 * and missing ones.
 */
#include "modules/common/VRLUserCatResourceSetPane.h"

#include "foundation/CPResourceSet.h"
#include "foundation/Str255.h"

void VRLUserCatResourceSetPane::DuplicateRow(int16_t row)
{
    CPResourceSet* set = GetResourceSet();
    bool subRecord = false;
    // Rows count from 0 and positions from 1: row 0 is position 1.
    const int16_t id = set->FlatIdAt(int16_t(row + 1), true, subRecord);
    if (subRecord || !set->Exists(id))
        return;
    // The view's names at a position are the plain ones.
    Str255 name;
    set->GetNameAt(set->PositionOf(id), name);
    int16_t newId = 0;
    int16_t position = 0;
    set->DuplicateRecord(id, name, true, newId, &position);
}
