/*
 * Serves one year of a report, identified by nothing more than its number: name, index and year
 * property all come from mYear. Months asked for by name are turned into a month number and sent
 * through GetElementByIndex. Requests it does not recognise go to the base class.
 */
#include "model/account/VRLYearModelObject.h"

#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "foundation/Str255.h"
#include "model/account/OperationFieldTexts.h"

int16_t YearFromName(const Str255& name)
{
    return int16_t(stored::PStringToInteger(name.GetPtr()));
}

VRLYearModelObject::VRLYearModelObject(CPModelObject& container, int32_t classCode, int16_t year)
    : CPTempModelObject(container, classCode), mClassCode(classCode), mYear(year)
{
}

Str255& VRLYearModelObject::GetName(Str255& name)
{
    IntegerToPString(mYear, name.GetPtr());
    return name;
}

bool VRLYearModelObject::GetIndex(int32_t& index)
{
    // The index is the year itself, not a rank: 2024 answers 2024.
    index = mYear;
    return true;
}

bool VRLYearModelObject::CountElements(int32_t classCode, int32_t& count)
{
    if (classCode != kClassBilanMonth) {
        return CPTempModelObject::CountElements(classCode, count);
    }
    count = kMonthsInYear;
    return true;
}

bool VRLYearModelObject::GetElementByName(int32_t classCode, const Str255& name, CPModelObjectPtr& node)
{
    const bool monthKind =
        classCode == kClassBilanMonth || classCode == kClassFiltresMonth || classCode == kClassBudgetMonth;
    const uint16_t month = monthKind ? MonthFromName(name) : 0;
    // Zero covers both another element kind and a name that is no month.
    if (month == 0) {
        return CPTempModelObject::GetElementByName(classCode, name, node);
    }
    // The call is virtual, so a subclass's override makes the month; March arrives there as index
    // 3.
    return GetElementByIndex(classCode, month, node);
}

bool VRLYearModelObject::GetProperty(FourCharCode property, CPPropertyValue& value)
{
    if (property == kPropertyYear) {
        value = CPPropertyValue::Integer(mYear);
        return true;
    }
    return CPTempModelObject::GetProperty(property, value);
}
