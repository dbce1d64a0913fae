/*
 * Selects one button of a group by walking its range of control ids; the check state lives in the
 * window's controls, and the item keeps just the range.
 */
#include "ui/dialogs/CPDialogRadioButton.h"

#include "port/gui/DialogWindow.h"
#include "ui/dialogs/CPDialog.h"

CPDialogRadioButton::CPDialogRadioButton(CPDialog* dialog, int32_t controlId, int32_t firstId, int32_t lastId,
                                         bool selected)
    : CPDialogControlItem(dialog, controlId), mFirstId(firstId), mLastId(lastId)
{
    // Built with false, the item touches no check, so creating the rest of a group keeps the
    // choice already made.
    if (selected)
        SetSelected(true);
}

void CPDialogRadioButton::SetSelected(bool selected)
{
    port::gui::DialogWindow* window = mDialog->GetWindow();
    if (window && selected) {
        for (int32_t id = mFirstId; id <= mLastId; ++id)
            if (window->HasControl(id))
                window->SetCheck(id, id == mControlId ? 1 : 0);
    } else if (window) {
        window->SetCheck(mControlId, 0);
    }
    mChanged = false;
}

bool CPDialogRadioButton::IsSelected() const
{
    return mHasControl && mDialog->GetWindow()->GetCheck(mControlId) == 1;
}

bool CPDialogRadioButton::EndsDialog()
{
    SetSelected(true);
    // SetSelected clears the changed flag, so it is set after that call.
    mChanged = true;
    return CPDialogControlItem::EndsDialog();
}
