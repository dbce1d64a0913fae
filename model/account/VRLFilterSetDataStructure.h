#pragma once
// A filter sheet (FLTS): described by its name only.

#include "model/account/VRLRecordSetDataStructure.h"

class VRLFilterSetDataStructure : public VRLRecordSetDataStructure {
public:
    explicit VRLFilterSetDataStructure(CPResourceSet& set);
};
