/*
 * Adds the month and year to an expense and income node. Property requests are tried here first,
 * then by the amounts class, then by its base.
 */
#include "model/account/VRLMonthModelObject.h"

#include "foundation/Str255.h"
#include "model/account/OperationFieldTexts.h"
#include "model/account/VRLYearModelObject.h"

VRLMonthModelObject::VRLMonthModelObject(CPModelObject& container, int32_t classCode, int16_t month,
                                         int16_t year, const ExtMontantSet& cell)
    : VRLMontantDepRecPrevEngPointe(container, classCode, cell), mMonth(month), mYear(year)
{
}

Str255& VRLMonthModelObject::GetName(Str255& name)
{
    return MonthNameText(mMonth, name);
}

// The index is the month number itself, not a position among the nodes built, and the call
// succeeds whatever the month holds.
bool VRLMonthModelObject::GetIndex(int32_t& index)
{
    index = mMonth;
    return true;
}

bool VRLMonthModelObject::GetProperty(FourCharCode property, CPPropertyValue& value)
{
    if (property == kPropertyYear) {
        value = CPPropertyValue::Integer(mYear);
        return true;
    }
    if (property == kPropertyMonth) {
        value = CPPropertyValue::Integer(mMonth);
        return true;
    }
    return VRLMontantDepRecPrevEngPointe::GetProperty(property, value);
}
