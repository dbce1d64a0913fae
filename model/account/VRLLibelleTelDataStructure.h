#pragma once
// A bank label rule (LIBM, 272 bytes): its mode, category and affectation by name, nothing
// created.

#include "model/account/VRLRecordSetDataStructure.h"

class VRLLibelleTelDataStructure : public VRLRecordSetDataStructure {
public:
    VRLLibelleTelDataStructure(CPResourceSet& set, CPResourceSet& categories, CPResourceSet& affectations,
                               CPResourceSet& modes);
};
