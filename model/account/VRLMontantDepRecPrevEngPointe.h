#pragma once
// The model object of a copy of an expense/income pair of amount sets: their total, and each side
// as a VRLMontantPrevEngPointe. Read only; the month objects of the reports derive from it.

#include "foundation/CPCustomModelObject.h"
#include "model/account/MontantSet.h"

constexpr FourCharCode kPropertyDepRecTotal = FourCharLo("drpT");
constexpr FourCharCode kPropertyDepenses = FourCharLo("drpD");
constexpr FourCharCode kPropertyRecettes = FourCharLo("drpR");

class VRLMontantDepRecPrevEngPointe : public CPTempModelObject {
public:
    VRLMontantDepRecPrevEngPointe(CPModelObject& container, int32_t classCode, const ExtMontantSet& amounts);

    int32_t GetClassCode() override { return mClassCode; }
    bool GetProperty(FourCharCode property, CPPropertyValue& value) override;
    bool GetPropertyObject(FourCharCode property, CPModelObjectPtr& node) override;

private:
    int32_t mClassCode;
    ExtMontantSet mAmounts;
};
