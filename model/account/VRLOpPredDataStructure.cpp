/*
 * Supplies the field table and the related sets with which the generic record descriptor reads and
 * writes predefined operations; no behaviour is added beyond that setup.
 */
#include "model/account/VRLOpPredDataStructure.h"

#include "model/account/AccountRecords.h"

namespace {

// Fields 2 to 15.
constexpr RecordFieldSpec kOpPredFields[] = {
    {FourCharHi("libl"), FourCharLo("pstr"), 0, 256},
    {FourCharHi("type"), FourCharLo("enum"), 256, 1},
    {FourCharHi("mon?"), FourCharLo("bool"), 257, 1},
    {FourCharHi("mont"), FourCharLo("pstr"), 258, 256},
    {FourCharHi("fict"), FourCharLo("bool"), 514, 1},
    {FourCharHi("dat?"), FourCharLo("bool"), 518, 1},
    {FourCharHi("date"), FourCharLo("date"), 520, 4},
    {FourCharHi("stat"), FourCharLo("enum"), 524, 1},
    {FourCharHi("mode"), FourCharLo("pstr"), 526, 256, RecordFieldKind::kReference, 4},
    {FourCharHi("vire"), FourCharLo("pstr"), 538, 256, RecordFieldKind::kReference, 5},
    {FourCharHi("cate"), FourCharLo("pstr"), 528, 256, RecordFieldKind::kReference, 2},
    {FourCharHi("affe"), FourCharLo("pstr"), 540, 256, RecordFieldKind::kReference, 3},
    {FourCharHi("mois"), FourCharLo("shrt"), 530, 2},
    {FourCharHi("ssop"), FourCharLo("pstr"), 532, 256, RecordFieldKind::kIdList, 0}};

} // namespace

// The order of the sets in the braces is a contract with the table, whose reference entries end
// with a position in this list: 0 is the split line lists, 2 the categories, 3 the affectations, 4
// the modes and 5 the targets. The count of 15 is one more than the 14 table entries, which start
// at field 2.
VRLOpPredDataStructure::VRLOpPredDataStructure(CPResourceSet& set, CPResourceSet& predSplitLists,
                                               CPResourceSet& splitLines, CPResourceSet& categories,
                                               CPResourceSet& affectations, CPResourceSet& modes,
                                               CPResourceSet& targets)
    : VRLRecordSetDataStructure(set, kOpPredFields, 15, 394, int32_t(sizeof(OpPredefinie)),
                                {&predSplitLists, &splitLines, &categories, &affectations, &modes, &targets})
{
}
