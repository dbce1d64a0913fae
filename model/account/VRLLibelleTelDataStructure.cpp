/*
 * Describes a bank label rule through a constant table that maps each field to its place and size
 * in the record. The table starts at field 2, as field 1 has no row.
 */
#include "model/account/VRLLibelleTelDataStructure.h"

#include "model/account/AccountRecords.h"

namespace {

// Fields 2 to 7.
constexpr RecordFieldSpec kLibelleTelFields[] = {
    {FourCharHi("libl"), FourCharLo("pstr"), 0, 100},
    {FourCharHi("mode"), FourCharLo("pstr"), 256, 256, RecordFieldKind::kReference, 2},
    {FourCharHi("mois"), FourCharLo("shrt"), 258, 2},
    {FourCharHi("cate"), FourCharLo("pstr"), 260, 256, RecordFieldKind::kReference, 0},
    {FourCharHi("affe"), FourCharLo("pstr"), 270, 256, RecordFieldKind::kReference, 1},
    {FourCharHi("poin"), FourCharLo("bool"), 262, 1}};

} // namespace

// The last number of a reference row is an index into this list, so its order matters: 2 is modes,
// 0 categories, 1 affectations. The count 7 is the six rows plus field 1.
VRLLibelleTelDataStructure::VRLLibelleTelDataStructure(CPResourceSet& set, CPResourceSet& categories,
                                                       CPResourceSet& affectations, CPResourceSet& modes)
    : VRLRecordSetDataStructure(set, kLibelleTelFields, 7, 397, int32_t(sizeof(LibelleTelematique)),
                                {&categories, &affectations, &modes})
{
}
