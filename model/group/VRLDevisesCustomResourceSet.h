#pragma once
// The group's currencies as the preferences list them: a live view over the currencies set that
// names each currency by its code, its full name and marks for the euro zone and the reference
// currency ("EUR (Euro) [Référence]"), and colours the reference and the euro-zone currencies.

#include "foundation/CPSubResourceSet_T.h"
#include "model/account/AccountRecords.h"

class VRLDevisesCustomResourceSet : public CPSubResourceSet_T<Devise> {
public:
    explicit VRLDevisesCustomResourceSet(CPResourceSet& devises) : CPSubResourceSet_T<Devise>(devises) {}

    bool AcceptRecord(const Str255& /*name*/, const Devise& /*record*/) override { return true; }
    Str255& GetName(int16_t id, Str255& name) override;
    bool GetRecordColor(int16_t id, CPRGBColor& color) override;
};
