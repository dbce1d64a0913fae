#pragma once
// An automatic operation (AUTO, 568 bytes): its schedule, limits, month filter, references
// by name (nothing created) and the names of its predefined split lines.

#include "model/account/VRLRecordSetDataStructure.h"

class VRLOpAutoDataStructure : public VRLRecordSetDataStructure {
public:
    VRLOpAutoDataStructure(CPResourceSet& set, CPResourceSet& autoSplitLists, CPResourceSet& splitLines,
                           CPResourceSet& categories, CPResourceSet& affectations, CPResourceSet& modes,
                           CPResourceSet& targets);
};
