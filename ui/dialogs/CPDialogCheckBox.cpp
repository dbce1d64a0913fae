/*
 * The control's check state is the one place the value lives, so an item without a control reads
 * as unchecked and ignores writes. SetChecked is the way in for code and clears the changed flag;
 * a hit arrives through EndsDialog, which sets it.
 */
#include "ui/dialogs/CPDialogCheckBox.h"

#include "port/gui/DialogWindow.h"
#include "resources/DialogTemplates.h"
#include "ui/dialogs/CPDialog.h"

CPDialogCheckBox::CPDialogCheckBox(CPDialog* dialog, int32_t controlId)
    : CPDialogControlItem(dialog, controlId)
{
}

CPDialogCheckBox::CPDialogCheckBox(CPDialog* dialog, int32_t controlId, bool checked)
    : CPDialogControlItem(dialog, controlId)
{
    SetChecked(checked);
}

void CPDialogCheckBox::SetChecked(bool checked)
{
    if (mHasControl)
        mDialog->GetWindow()->SetCheck(mControlId, checked ? kChecked : kUnchecked);
    mChanged = false;
}

bool CPDialogCheckBox::IsChecked() const
{
    return mHasControl && mDialog->GetWindow()->GetCheck(mControlId) == kChecked;
}

void CPDialogCheckBox::Toggle()
{
    if (mHasControl)
        mDialog->GetWindow()->SetCheck(mControlId, IsChecked() ? kUnchecked : kChecked);
}

bool CPDialogCheckBox::EndsDialog()
{
    // Toggled before the base class answers. The low 16 style bits must equal kButtonCheckBox
    // exactly; with any other bit there the check state is left alone.
    if (mHasControl && (mDialog->GetWindow()->GetControlStyle(mControlId) & 0xFFFF) == kButtonCheckBox)
        Toggle();
    mChanged = true;
    return CPDialogControlItem::EndsDialog();
}
