#pragma once
// A payment mode of the group (MODE, 98 bytes): no cheque books and no card fields.

#include "model/account/VRLRecordSetDataStructure.h"

class VRLUserModeDataStructure : public VRLRecordSetDataStructure {
public:
    explicit VRLUserModeDataStructure(CPResourceSet& set);
};
