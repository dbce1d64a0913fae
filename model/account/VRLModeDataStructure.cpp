/*
 * Describes a payment mode through a constant table of field codes, offsets and sizes. A row's
 * place sets its field number, whatever its offset: the type is field 2 though it lies at byte 22.
 */
#include "model/account/VRLModeDataStructure.h"

#include "model/account/AccountRecords.h"
#include "model/account/VRLCartesResourceSet.h"

namespace {

// Fields 2 to 15.
constexpr RecordFieldSpec kModeFields[] = {
    {FourCharHi("type"), FourCharLo("enum"), 22, 1, RecordFieldKind::kPlain, 0, kModeTypeAutre,
     kModeTypeRemise},
    {FourCharHi("chq "), FourCharLo("pstr"), 2, 256, RecordFieldKind::kModeCheque, 0},
    {FourCharHi("deb "), FourCharLo("enum"), 11, 1, RecordFieldKind::kRule, 0},
    {FourCharHi("deb1"), FourCharLo("shrt"), 12, 2},
    {FourCharHi("deb2"), FourCharLo("shrt"), 14, 2},
    {FourCharHi("crd "), FourCharLo("enum"), 17, 1, RecordFieldKind::kRule, 0},
    {FourCharHi("crd1"), FourCharLo("shrt"), 18, 2},
    {FourCharHi("crd2"), FourCharLo("shrt"), 20, 2},
    {FourCharHi("ncrt"), FourCharLo("pstr"), 24, 21},
    {FourCharHi("ecrt"), FourCharLo("date"), 46, 4},
    {FourCharHi("tcrt"), FourCharLo("pstr"), 50, 31},
    {FourCharHi("acrt"), FourCharLo("pstr"), 82, 15},
    {FourCharHi("rsep"), FourCharLo("bool"), 23, 1},
    {FourCharHi("colr"), FourCharLo("shrt"), 8, 2}};

} // namespace

// The count 15 is the table's 14 rows plus field 1, so adding a row means raising it. The cheque
// row's final 0 points to chequiers, the only set in the list.
VRLModeDataStructure::VRLModeDataStructure(CPResourceSet& set, CPResourceSet& chequiers)
    : VRLRecordSetDataStructure(set, kModeFields, 15, 385, int32_t(sizeof(Mode)), {&chequiers})
{
}
