/*
 * Passes each question on to the dialog at the moment it is asked and keeps no copy, so later
 * changes in the dialog show through.
 */
#include "ui/dialogs/CPImExDlgStructure.h"

#include "ui/dialogs/CPImExDialog.h"

bool CPImExDlgStructure::HasColumnNames() const
{
    return mDialog->HasColumnNames();
}

int16_t CPImExDlgStructure::GetColumnCount() const
{
    return mDialog->GetColumnCount();
}

Str255& CPImExDlgStructure::GetColumn(int16_t index, Str255& name, bool& used) const
{
    return mDialog->GetColumn(index, name, used);
}

bool CPImExDlgStructure::FindColumn(Str255& name, int16_t& index, bool& used) const
{
    return mDialog->FindColumn(name, index, used);
}
