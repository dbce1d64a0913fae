/*
 * Describes the simulation record to the generic record-set structure through a table of codes,
 * offsets and sizes; all the behaviour is inherited.
 */
#include "model/account/VRLSimulationDataStructure.h"

#include "model/account/AccountRecords.h"

namespace {

// Fields 2 to 17.
constexpr RecordFieldSpec kSimulationFields[] = {
    {FourCharHi("kind"), FourCharLo("enum"), 0, 1},
    {FourCharHi("enab"), FourCharLo("enum"), 1, 1},
    {FourCharHi("link"), FourCharLo("enum"), 2, 1},
    {FourCharHi("next"), FourCharLo("date"), 4, 4},
    {FourCharHi("nday"), FourCharLo("shrt"), 8, 2},
    {FourCharHi("dlay"), FourCharLo("shrt"), 10, 2},
    {FourCharHi("dlau"), FourCharLo("enum"), 12, 1},
    {FourCharHi("filt"), FourCharLo("pstr"), 14, 256, RecordFieldKind::kMonthFilter, 0},
    {FourCharHi("lid?"), FourCharLo("bool"), 18, 1},
    {FourCharHi("limd"), FourCharLo("date"), 20, 4},
    {FourCharHi("lin?"), FourCharLo("bool"), 24, 1},
    {FourCharHi("limn"), FourCharLo("shrt"), 26, 2},
    {FourCharHi("nth "), FourCharLo("shrt"), 28, 2},
    {FourCharHi("libl"), FourCharLo("pstr"), 30, 256},
    {FourCharHi("type"), FourCharLo("enum"), 286, 1},
    {FourCharHi("mont"), FourCharLo("pstr"), 288, 256}};

} // namespace

// The count 17 is one more than the table's 16 entries, which start at field 2: 'kind' is field 2
// and 'mont' field 17. Adding an entry means raising the count too. A size need not be stored
// length: 'filt' gives 256 at offset 14, yet 'lid?' starts at 18.
VRLSimulationDataStructure::VRLSimulationDataStructure(CPResourceSet& set)
    : VRLRecordSetDataStructure(set, kSimulationFields, 17, 396, int32_t(sizeof(Simulation)))
{
}
