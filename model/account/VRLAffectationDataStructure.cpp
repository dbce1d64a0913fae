/*
 * Lays out an affectation for its record set: eight bytes at offset 0, then two at offset 8,
 * filling the 10-byte record.
 */
#include "model/account/VRLAffectationDataStructure.h"

#include "model/account/AccountRecords.h"

namespace {

// Fields 2 to 3.
constexpr RecordFieldSpec kAffectationFields[] = {{FourCharHi("objt"), FourCharLo("num "), 0, 8},
                                       {FourCharHi("colr"), FourCharLo("shrt"), 8, 2}};

} // namespace

VRLAffectationDataStructure::VRLAffectationDataStructure(CPResourceSet& set)
    : VRLRecordSetDataStructure(set, kAffectationFields, 3, 384, int32_t(sizeof(Affectation)))
{
}
