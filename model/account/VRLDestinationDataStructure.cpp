/*
 * Sets up the base with one field, the name, and no record bytes.
 */
#include "model/account/VRLDestinationDataStructure.h"

VRLDestinationDataStructure::VRLDestinationDataStructure(CPResourceSet& set)
    : VRLRecordSetDataStructure(set, nullptr, 1, 387, 0)
{
}
