#pragma once
// The group's entry for one of its accounts (CPTE, 442 bytes): its name and its module flags;
// the file reference and the entry's other data are not described.

#include "model/account/VRLRecordSetDataStructure.h"

class VRLUserCompteDataStructure : public VRLRecordSetDataStructure {
public:
    explicit VRLUserCompteDataStructure(CPResourceSet& set);
};
