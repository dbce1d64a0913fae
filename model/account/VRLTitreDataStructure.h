#pragma once
// A security (TITR, 70 bytes) of an account or of the group.

#include "model/account/VRLRecordSetDataStructure.h"

class VRLTitreDataStructure : public VRLRecordSetDataStructure {
public:
    explicit VRLTitreDataStructure(CPResourceSet& set);
};
