#pragma once
// A currency of the group (DEVI, 54 bytes); its rate and base show five decimals.

#include "model/account/VRLRecordSetDataStructure.h"

class VRLDeviseDataStructure : public VRLRecordSetDataStructure {
public:
    explicit VRLDeviseDataStructure(CPResourceSet& set);

    // "Taux" and "Base" with five decimals, decimal comma, no grouping.
    Str255& GetFieldText(const void* record, int16_t index, Str255& text) const override;
};
