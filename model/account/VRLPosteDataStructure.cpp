/*
 * Describes a budget line as two fields, its name and a two-byte colour at the record's start.
 */
#include "model/account/VRLPosteDataStructure.h"

#include "model/account/AccountRecords.h"

namespace {

// Fields 2 to 2.
constexpr RecordFieldSpec kPosteFields[] = {{FourCharHi("colr"), FourCharLo("shrt"), 0, 2}};

} // namespace

VRLPosteDataStructure::VRLPosteDataStructure(CPResourceSet& set)
    : VRLRecordSetDataStructure(set, kPosteFields, 2, 382, int32_t(sizeof(Poste)))
{
}
