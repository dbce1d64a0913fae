#pragma once
// The model object of a copy of one amount set: its prévu, engagé and pointé amounts and their
// total as properties, read only. The account's balances and the months' sides are handed out
// as these.

#include "foundation/CPCustomModelObject.h"
#include "model/account/MontantSet.h"

constexpr int32_t kClassMontantPrevEngPointe = FourCharLo("mPEP");
constexpr FourCharCode kPropertyPrevu = FourCharLo("pepP");
constexpr FourCharCode kPropertyEngage = FourCharLo("pepE");
constexpr FourCharCode kPropertyPointe = FourCharLo("pepT");
constexpr FourCharCode kPropertyTotal = FourCharLo("pep\xB7"); // 'pep∑', ∑ in the codes' Mac set

class VRLMontantPrevEngPointe : public CPTempModelObject {
public:
    VRLMontantPrevEngPointe(CPModelObject& container, const MontantSet& amounts);

    int32_t GetClassCode() override { return kClassMontantPrevEngPointe; }
    bool GetProperty(FourCharCode property, CPPropertyValue& value) override;

protected:
    MontantSet& GetAmounts() { return mAmounts; }
    // The amount of state 'pepP', 'pepE' or 'pepT' in the copy; null for any other code.
    double* AmountOf(FourCharCode property);

private:
    MontantSet mAmounts;
};
