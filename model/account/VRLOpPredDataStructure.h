#pragma once
// A predefined operation (PDEF, 542 bytes): references by name (nothing created) and the names
// of its predefined split lines.

#include "model/account/VRLRecordSetDataStructure.h"

class VRLOpPredDataStructure : public VRLRecordSetDataStructure {
public:
    VRLOpPredDataStructure(CPResourceSet& set, CPResourceSet& predSplitLists, CPResourceSet& splitLines,
                           CPResourceSet& categories, CPResourceSet& affectations, CPResourceSet& modes,
                           CPResourceSet& targets);
};
