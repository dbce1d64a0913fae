#pragma once
// A filter (FLTR): the selection's 29 fields and field 30, the filter sheet that holds it in the
// sheets' tree, computed from the sheets set; setting it moves the filter under a named sheet.

#include "model/account/VRLSelectionDataStructure.h"

constexpr int16_t kFilterSheetField = 30;

class VRLFilterDataStructure : public VRLSelectionDataStructure {
public:
    VRLFilterDataStructure(VRLSelectionMaskSet& set, CPResourceSet& sheets, CPResourceSet& categories,
                           CPResourceSet& affectations, CPResourceSet& modes);

    Str255& GetFieldName(int16_t index, Str255& name) const override;
    void GetFieldValue(const void* record, int16_t index, void* value) const override;
    void SetFieldValue(void* record, int16_t index, const void* value) const override;

private:
    CPResourceSet& mSheets;
};
