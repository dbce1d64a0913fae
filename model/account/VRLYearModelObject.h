#pragma once
// The model object of one year of a report (category balance, filter report, budget line): named
// by the year's digits, it gives its months by index or by name. Subclasses make the months.

#include "foundation/CPCustomModelObject.h"

constexpr int32_t kClassBilanMonth = FourCharLo("MoiB");
constexpr int32_t kClassFiltresMonth = FourCharLo("MoiF");
constexpr int32_t kClassBudgetMonth = FourCharLo("MoiD");
constexpr FourCharCode kPropertyYear = FourCharLo("Anne");
constexpr FourCharCode kPropertyMonth = FourCharLo("Mois");
constexpr int32_t kMonthsInYear = 12;
// Years of a record, counted as elements and reached by index.
constexpr int32_t kYearElementCount = 65535;

class VRLYearModelObject : public CPTempModelObject {
public:
    VRLYearModelObject(CPModelObject& container, int32_t classCode, int16_t year);

    int32_t GetClassCode() override { return mClassCode; }
    Str255& GetName(Str255& name) override;
    bool GetIndex(int32_t& index) override;
    // Twelve 'MoiB' months; the other month kinds are not counted.
    bool CountElements(int32_t classCode, int32_t& count) override;
    // A month kind with a month name (case ignored): the month of that number by index.
    bool GetElementByName(int32_t classCode, const Str255& name, CPModelObjectPtr& node) override;
    bool GetProperty(FourCharCode property, CPPropertyValue& value) override;

protected:
    int16_t GetYear() const { return mYear; }
    // Whether (classCode, index) asks for month 1 to 12 of the kind `monthClass`.
    static bool IsMonthRequest(int32_t classCode, int32_t index, int32_t monthClass)
    {
        return classCode == monthClass && index >= 1 && index <= kMonthsInYear;
    }

private:
    int32_t mClassCode;
    int16_t mYear;
};

// The year that an element name stands for: the name read as a whole number.
int16_t YearFromName(const Str255& name);
