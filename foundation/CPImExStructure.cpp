#include "foundation/CPImExStructure.h"

#include "foundation/CPDataStructure.h"
#include "foundation/Str255.h"

CPImExStructure::CPImExStructure(const CPDataStructure* description, bool columnNames)
    : mDescription(description), mColumnCount(description ? description->GetFieldCount() : int16_t(0)),
      mColumnNames(columnNames)
{
}

bool CPImExStructure::HasColumnNames() const
{
    return mColumnNames;
}

int16_t CPImExStructure::GetColumnCount() const
{
    return mColumnCount;
}

Str255& CPImExStructure::GetColumn(int16_t index, Str255& name, bool& used) const
{
    used = IsColumn(index);
    if (used && mDescription)
        mDescription->GetFieldName(index, name);
    return name;
}

bool CPImExStructure::FindColumn(Str255& name, int16_t& index, bool& used) const
{
    bool found = false;
    if (mDescription) {
        int16_t field = 0;
        found = mDescription->FindFieldByName(name, field);
        if (found)
            index = field;
    }
    used = found && IsColumn(index);
    return found;
}
