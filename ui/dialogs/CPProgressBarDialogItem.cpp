/*
 * Passes the bar's position to and from the window's control; without a control, setting does
 * nothing and reading gives 0.
 */
#include "ui/dialogs/CPProgressBarDialogItem.h"

#include "port/gui/DialogWindow.h"
#include "ui/dialogs/CPDialog.h"

void CPProgressBarDialogItem::SetValue(int16_t position)
{
    if (mHasControl)
        mDialog->GetWindow()->SetProgressValue(mControlId, position);
}

int16_t CPProgressBarDialogItem::GetValue() const
{
    return mHasControl ? int16_t(mDialog->GetWindow()->GetProgressValue(mControlId)) : 0;
}
