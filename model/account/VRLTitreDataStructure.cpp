/*
 * Describes a security's fields as a table handed to the record-set base.
 */
#include "model/account/VRLTitreDataStructure.h"

#include "model/account/AccountRecords.h"

namespace {

// Fields 2 to 9.
constexpr RecordFieldSpec kTitreFields[] = {
    {FourCharHi("isin"), FourCharLo("pstr"), 56, 13}, {FourCharHi("sico"), FourCharLo("pstr"), 0, 11},
    {FourCharHi("iqty"), FourCharLo("num "), 12, 8},  {FourCharHi("isol"), FourCharLo("num "), 20, 8},
    {FourCharHi("ipmp"), FourCharLo("num "), 28, 8},  {FourCharHi("acha"), FourCharLo("num "), 36, 8},
    {FourCharHi("vent"), FourCharLo("num "), 44, 8},  {FourCharHi("updt"), FourCharLo("date"), 52, 4}};

} // namespace

// Field numbers follow table order, not offsets: "isin" is field 2 although it lies at byte 56.
// Eight entries from 2 make 9 the last.
VRLTitreDataStructure::VRLTitreDataStructure(CPResourceSet& set)
    : VRLRecordSetDataStructure(set, kTitreFields, 9, 390, int32_t(sizeof(Titre)))
{
}
