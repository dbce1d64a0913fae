#pragma once
// A category (CATE, 38 bytes) of an account or of the group; "Poste" is the open group's
// budget line of the category, nothing stored in the record.

#include "model/account/VRLRecordSetDataStructure.h"

class VRLCategorieDataStructure : public VRLRecordSetDataStructure {
public:
    explicit VRLCategorieDataStructure(CPResourceSet& set);
};
