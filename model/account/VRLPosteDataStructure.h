#pragma once
// A budget line of the group (PBDG, 22 bytes): its colour; its amounts are its items.

#include "model/account/VRLRecordSetDataStructure.h"

class VRLPosteDataStructure : public VRLRecordSetDataStructure {
public:
    explicit VRLPosteDataStructure(CPResourceSet& set);
};
