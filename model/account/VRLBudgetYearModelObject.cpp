/*
 * Adds an editable budget amount to a month of totals. It is read from and written to the totals
 * under the month's `poste`, month and year, while other properties go to the shared month object.
 */
#include "model/account/VRLBudgetYearModelObject.h"

#include "model/account/ModelObjectFunctions.h"

VRLBudgetMonthModelObject::VRLBudgetMonthModelObject(CPModelObject& container, int16_t month, int16_t year,
                                                     const ExtMontantSet& cell, int16_t poste,
                                                     VRLTotaux& totaux)
    : VRLMonthModelObject(container, kClassCode, month, year, cell), mPoste(poste), mTotaux(totaux)
{
}

bool VRLBudgetMonthModelObject::GetProperty(FourCharCode property, CPPropertyValue& value)
{
    if (property == kPropertyBudget) {
        // Asked of the totals at each request, so an amount set through SetProperty needs no copy
        // here.
        value = CPPropertyValue::Number(
            mTotaux.GetBudgetAmount(mPoste, uint16_t(GetMonth()), uint16_t(GetYear())));
        return true;
    }
    return VRLMonthModelObject::GetProperty(property, value);
}

bool VRLBudgetMonthModelObject::SetProperty(FourCharCode property, const CPPropertyValue& value)
{
    if (property != kPropertyBudget) {
        return VRLMonthModelObject::SetProperty(property, value);
    }
    double amount = 0.0;
    // A value that is not a number is refused before the totals are touched.
    if (!PropertyNumber(value, amount)) {
        return false;
    }
    mTotaux.SetBudgetAmount(mPoste, uint16_t(GetMonth()), uint16_t(GetYear()), amount);
    return true;
}
