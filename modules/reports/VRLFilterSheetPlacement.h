#pragma once
// Places of the filters among the filter sheets of an account or of the group. The sheets set
// orders each sheet's entry followed by its filters' entries; the base sheet's filters follow
// the end-of-sheets marker. A filter moved right after an entry ends there whether it comes from
// above or below it.

#include <cstdint>

class CPResourceSet;

// The filter becomes the first filter of `sheet` (0: the base sheet). False when the filter or
// the sheet has no entry.
bool PlaceFilterFirstInSheet(CPResourceSet& sheets, int16_t filter, int16_t sheet);
// The filter comes right after `previous`, in its sheet.
bool PlaceFilterAfterFilter(CPResourceSet& sheets, int16_t filter, int16_t previous);
// Every filter of `sheet` goes to the end of the base sheet, in its order.
void MoveSheetFiltersToBase(CPResourceSet& sheets, int16_t sheet);
