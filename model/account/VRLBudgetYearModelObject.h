#pragma once
// The years and months of one budget line: the months hold a copy of the line's cell and read
// and write the line's budget amount of that month in the group's totals.

#include "model/account/VRLCellYearModelObject_T.h"
#include "model/account/VRLMonthModelObject.h"
#include "model/totals/VRLTotaux.h"

constexpr int32_t kClassBudgetYear = FourCharLo("AnnD");
constexpr FourCharCode kPropertyBudget = FourCharLo("Bdgt");

class VRLBudgetMonthModelObject : public VRLMonthModelObject {
public:
    static constexpr int32_t kClassCode = FourCharLo("MoiD");

    VRLBudgetMonthModelObject(CPModelObject& container, int16_t month, int16_t year,
                              const ExtMontantSet& cell, int16_t poste, VRLTotaux& totaux);

    bool GetProperty(FourCharCode property, CPPropertyValue& value) override;
    // 'Bdgt' stores the number given as the month's budget amount; any other value is refused.
    bool SetProperty(FourCharCode property, const CPPropertyValue& value) override;

private:
    int16_t mPoste;
    VRLTotaux& mTotaux;
};

class VRLBudgetYearModelObject
    : public VRLCellYearModelObject_T<VRLBudgetMonthModelObject, kClassBudgetYear, &VRLTotaux::GetPosteCell> {
public:
    using VRLCellYearModelObject_T::VRLCellYearModelObject_T;
};
