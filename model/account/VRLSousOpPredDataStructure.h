#pragma once
// A predefined split line (SPDF, 534 bytes): its category and affectation by name.

#include "model/account/VRLRecordSetDataStructure.h"

class VRLSousOpPredDataStructure : public VRLRecordSetDataStructure {
public:
    VRLSousOpPredDataStructure(CPResourceSet& set, CPResourceSet& categories, CPResourceSet& affectations);
};
