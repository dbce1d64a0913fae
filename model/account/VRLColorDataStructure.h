#pragma once
// A colour of the group's palette (COLO, 12 bytes): three 16-bit channels.

#include "model/account/VRLRecordSetDataStructure.h"

class VRLColorDataStructure : public VRLRecordSetDataStructure {
public:
    explicit VRLColorDataStructure(CPResourceSet& set);
};
