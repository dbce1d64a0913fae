#pragma once
// The model object of one month of a report: a copy of the cell's expense and income amounts
// taken when it was made, named after the month.

#include "model/account/VRLMontantDepRecPrevEngPointe.h"

class VRLMonthModelObject : public VRLMontantDepRecPrevEngPointe {
public:
    VRLMonthModelObject(CPModelObject& container, int32_t classCode, int16_t month, int16_t year,
                        const ExtMontantSet& cell);

    Str255& GetName(Str255& name) override;
    bool GetIndex(int32_t& index) override;
    bool GetProperty(FourCharCode property, CPPropertyValue& value) override;

protected:
    int16_t GetMonth() const { return mMonth; }
    int16_t GetYear() const { return mYear; }

private:
    int16_t mMonth;
    int16_t mYear;
};
