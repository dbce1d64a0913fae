/*
 * Describes the colour's three stored channels as a table for VRLRecordSetDataStructure; the count
 * of 4 is one more than the rows, which are fields 2 to 4.
 */
#include "model/account/VRLColorDataStructure.h"

#include "model/account/ResourceSetRecords.h"

namespace {

// Fields 2 to 4.
constexpr RecordFieldSpec kColorFields[] = {{FourCharHi("red "), FourCharLo("shrt"), 0, 2},
                                       {FourCharHi("gren"), FourCharLo("shrt"), 4, 2},
                                       {FourCharHi("blue"), FourCharLo("shrt"), 8, 2}};

} // namespace

VRLColorDataStructure::VRLColorDataStructure(CPResourceSet& set)
    : VRLRecordSetDataStructure(set, kColorFields, 4, 379, int32_t(sizeof(CPRGBColor)))
{
}
