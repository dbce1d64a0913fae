/*
 * Gives the base a null field table and a field count of 1.
 */
#include "model/account/VRLFilterSetDataStructure.h"

VRLFilterSetDataStructure::VRLFilterSetDataStructure(CPResourceSet& set)
    : VRLRecordSetDataStructure(set, nullptr, 1, 388, 0)
{
}
