/*
 * Describes the account entry's module flags as a table handed to the record-set base.
 */
#include "model/account/VRLUserCompteDataStructure.h"

#include "model/account/AccountRecords.h"

namespace {

// Fields 2 to 11.
constexpr RecordFieldSpec kUserCompteFields[] = {{kFieldUnknown, kFieldUnknown, 0, 0},
                                       {kFieldUnknown, kFieldUnknown, 0, 0},
                                       {kFieldUnknown, kFieldUnknown, 0, 0},
                                       {FourCharHi("gSol"), FourCharLo("bool"), 7, 1},
                                       {FourCharHi("gTre"), FourCharLo("bool"), 11, 1},
                                       {FourCharHi("gBil"), FourCharLo("bool"), 8, 1},
                                       {FourCharHi("gFil"), FourCharLo("bool"), 9, 1},
                                       {FourCharHi("gPor"), FourCharLo("bool"), 12, 1},
                                       {FourCharHi("gBud"), FourCharLo("bool"), 10, 1},
                                       {FourCharHi("gEch"), FourCharLo("bool"), 354, 1}};

} // namespace

// The three unknown entries of size 0 hold numbers 2 to 4, so "gSol" is field 5; removing them
// would renumber the flags. Ten entries from 2 make 11 the last. Offsets do not follow the
// numbering: "gTre" at 11 comes before "gBil" at 8.
VRLUserCompteDataStructure::VRLUserCompteDataStructure(CPResourceSet& set)
    : VRLRecordSetDataStructure(set, kUserCompteFields, 11, 381, int32_t(sizeof(UserCompte)))
{
}
