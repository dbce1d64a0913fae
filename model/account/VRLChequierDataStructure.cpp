/*
 * Describes the cheque book's stored fields as a table for VRLRecordSetDataStructure; the count of
 * 5 is one more than the four rows, which are fields 2 to 5.
 */
#include "model/account/VRLChequierDataStructure.h"

#include "model/account/AccountRecords.h"

namespace {

// Fields 2 to 5.
constexpr RecordFieldSpec kChequierFields[] = {
    {FourCharHi("pref"), FourCharLo("pstr"), 0, 7},
    {FourCharHi("frst"), FourCharLo("long"), 8, 4},
    {FourCharHi("next"), FourCharLo("long"), 14, 4, RecordFieldKind::kNextNumber, 0},
    {FourCharHi("nbr "), FourCharLo("shrt"), 12, 2}};

} // namespace

VRLChequierDataStructure::VRLChequierDataStructure(CPResourceSet& set)
    : VRLRecordSetDataStructure(set, kChequierFields, 5, 391, int32_t(sizeof(Chequier)))
{
}
