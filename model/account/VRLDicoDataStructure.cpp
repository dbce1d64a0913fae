/*
 * Sets up the base with one field, the name, and no record bytes.
 */
#include "model/account/VRLDicoDataStructure.h"

VRLDicoDataStructure::VRLDicoDataStructure(CPResourceSet& set)
    : VRLRecordSetDataStructure(set, nullptr, 1, 386, 0)
{
}
