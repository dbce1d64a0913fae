#include "foundation/CPImExStructure.h"

#include "foundation/CPDataStructure.h"
#include "foundation/Str255.h"

bool CPImExStructure::HasHeaderLine() const
{
    return true;
}

int16_t CPImExStructure::GetColumnCount() const
{
    return mDescription.GetFieldCount();
}

Str255& CPImExStructure::GetColumnField(int16_t column, Str255& fieldName, bool& used) const
{
    used = column >= 1 && column <= mDescription.GetFieldCount();
    if (!used) {
        fieldName.InitEmpty();
        return fieldName;
    }
    return mDescription.GetFieldName(column, fieldName);
}

bool CPImExStructure::FindColumn(const Str255& fieldName, int16_t& column, bool& used) const
{
    int16_t index = 0;
    if (!mDescription.FindFieldByName(fieldName, index))
        return false;
    column = index;
    used = index <= mDescription.GetFieldCount();
    return true;
}
