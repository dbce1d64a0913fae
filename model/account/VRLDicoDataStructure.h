#pragma once
// A word of the dictionary (TIER): the record is its name.

#include "model/account/VRLRecordSetDataStructure.h"

class VRLDicoDataStructure : public VRLRecordSetDataStructure {
public:
    explicit VRLDicoDataStructure(CPResourceSet& set);
};
