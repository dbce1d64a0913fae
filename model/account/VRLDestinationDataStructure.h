#pragma once
// A destination account of transfers (DEST): described by its name only.

#include "model/account/VRLRecordSetDataStructure.h"

class VRLDestinationDataStructure : public VRLRecordSetDataStructure {
public:
    explicit VRLDestinationDataStructure(CPResourceSet& set);
};
