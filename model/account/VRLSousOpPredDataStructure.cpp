/*
 * Describes the predefined split line's fields as a table handed to the record-set base.
 */
#include "model/account/VRLSousOpPredDataStructure.h"

#include "model/account/AccountRecords.h"

namespace {

// Fields 2 to 9.
constexpr RecordFieldSpec kSousOpPredFields[] = {
    {FourCharHi("libl"), FourCharLo("pstr"), 0, 256},
    {FourCharHi("type"), FourCharLo("enum"), 256, 1},
    {FourCharHi("mon?"), FourCharLo("bool"), 257, 1},
    {FourCharHi("mont"), FourCharLo("pstr"), 258, 256},
    {FourCharHi("ocat"), FourCharLo("bool"), 516, 1},
    {FourCharHi("cate"), FourCharLo("pstr"), 518, 256, RecordFieldKind::kReference, 0},
    {FourCharHi("affe"), FourCharLo("pstr"), 532, 256, RecordFieldKind::kReference, 1},
    {FourCharHi("mois"), FourCharLo("shrt"), 520, 2}};

} // namespace

// The last number of a kReference field picks its set in this list: 0 the categories, 1 the
// affectations, so the order must match the table. The 9 is the last field number: eight entries
// counted from 2.
VRLSousOpPredDataStructure::VRLSousOpPredDataStructure(CPResourceSet& set, CPResourceSet& categories,
                                                       CPResourceSet& affectations)
    : VRLRecordSetDataStructure(set, kSousOpPredFields, 9, 395, int32_t(sizeof(SousOpPredefinie)),
                                {&categories, &affectations})
{
}
