/*
 * Describes an automatic operation through a constant table, one row per field from field 2 on.
 * Row order fixes the field numbers, so the unknown row must stay: it holds number 14, and without
 * it 'nth ' would slip from 15 to 14. For linked fields the size 256 is that of the text
 * exchanged, not of the space in the record: 'mode' lies at 548 and 'cate' already at 550.
 */
#include "model/account/VRLOpAutoDataStructure.h"

#include "model/account/AccountRecords.h"

namespace {

// Fields 2 to 25.
constexpr RecordFieldSpec kOpAutoFields[] = {
    {FourCharHi("next"), FourCharLo("date"), 0, 4},
    {FourCharHi("nday"), FourCharLo("shrt"), 4, 2},
    {FourCharHi("dlay"), FourCharLo("shrt"), 6, 2},
    {FourCharHi("dlau"), FourCharLo("enum"), 8, 1},
    {FourCharHi("filt"), FourCharLo("pstr"), 10, 256, RecordFieldKind::kMonthFilter, 0},
    {FourCharHi("lin?"), FourCharLo("bool"), 14, 1},
    {FourCharHi("limd"), FourCharLo("date"), 16, 4},
    {FourCharHi("lid?"), FourCharLo("bool"), 20, 1},
    {FourCharHi("limn"), FourCharLo("shrt"), 22, 2},
    {FourCharHi("bef?"), FourCharLo("bool"), 26, 1},
    {FourCharHi("befo"), FourCharLo("shrt"), 28, 2},
    {FourCharHi("befu"), FourCharLo("enum"), 30, 1},
    {kFieldUnknown, kFieldUnknown, 0, 0},
    {FourCharHi("nth "), FourCharLo("shrt"), 24, 2},
    {FourCharHi("libl"), FourCharLo("pstr"), 32, 256},
    {FourCharHi("type"), FourCharLo("enum"), 288, 1},
    {FourCharHi("mont"), FourCharLo("pstr"), 290, 256},
    {FourCharHi("fict"), FourCharLo("bool"), 558, 1},
    {FourCharHi("mode"), FourCharLo("pstr"), 548, 256, RecordFieldKind::kReference, 4},
    {FourCharHi("vire"), FourCharLo("pstr"), 564, 256, RecordFieldKind::kReference, 5},
    {FourCharHi("cate"), FourCharLo("pstr"), 550, 256, RecordFieldKind::kReference, 2},
    {FourCharHi("affe"), FourCharLo("pstr"), 566, 256, RecordFieldKind::kReference, 3},
    {FourCharHi("mois"), FourCharLo("shrt"), 552, 2},
    {FourCharHi("ssop"), FourCharLo("pstr"), 554, 256, RecordFieldKind::kIdList, 0}};

} // namespace

// The count 25 is the table's 24 rows plus field 1. Reference rows pick their set by its index in
// this list, so reordering it would link fields to the wrong records: categories are 2,
// affectations 3, modes 4 and targets 5. The 'ssop' row's 0 is autoSplitLists.
VRLOpAutoDataStructure::VRLOpAutoDataStructure(CPResourceSet& set, CPResourceSet& autoSplitLists,
                                               CPResourceSet& splitLines, CPResourceSet& categories,
                                               CPResourceSet& affectations, CPResourceSet& modes,
                                               CPResourceSet& targets)
    : VRLRecordSetDataStructure(set, kOpAutoFields, 25, 393, int32_t(sizeof(OperationAuto)),
                                {&autoSplitLists, &splitLines, &categories, &affectations, &modes, &targets})
{
}
