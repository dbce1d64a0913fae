#pragma once
// An affectation (AFFE, 10 bytes): its objective and colour.

#include "model/account/VRLRecordSetDataStructure.h"

class VRLAffectationDataStructure : public VRLRecordSetDataStructure {
public:
    explicit VRLAffectationDataStructure(CPResourceSet& set);
};
