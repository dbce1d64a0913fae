#pragma once
// A cash-flow simulation (SIMU, 546 bytes). Its limit flags keep their own codes: 'lid?' is
// the limit in time, 'lin?' the limit in number, the other way round from automatic operations.

#include "model/account/VRLRecordSetDataStructure.h"

class VRLSimulationDataStructure : public VRLRecordSetDataStructure {
public:
    explicit VRLSimulationDataStructure(CPResourceSet& set);
};
