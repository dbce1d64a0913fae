/*
 * Lays the frame around the other control's bounds at construction, then shows one of the two at a
 * time until destruction. The frame is placed once and is not laid again here if the other control
 * moves later.
 */
#include "ui/dialogs/CPDialogDisabledTextItem.h"

#include "ui/dialogs/CPDialog.h"

CPDialogDisabledTextItem::CPDialogDisabledTextItem(CPDialog* dialog, int32_t controlId,
                                                   int32_t otherControlId)
    : CPDialogRectItem(dialog, controlId, true), mOtherControlId(otherControlId)
{
    // Bounds of top 20, left 30, bottom 40, right 130 give a frame of 19, 29, 41, 131.
    Rect bounds = mDialog->GetItemBounds(mOtherControlId);
    bounds.top = int16_t(bounds.top - 1);
    bounds.left = int16_t(bounds.left - 1);
    bounds.bottom = int16_t(bounds.bottom + 1);
    bounds.right = int16_t(bounds.right + 1);
    mDialog->SetItemBounds(mControlId, bounds);
    SetUsable(true);
}

CPDialogDisabledTextItem::~CPDialogDisabledTextItem()
{
    mDialog->ShowItem(mOtherControlId, true);
    mDialog->ShowItem(mControlId, true);
}

void CPDialogDisabledTextItem::SetUsable(bool usable)
{
    mDialog->ShowItem(mOtherControlId, usable);
    mDialog->ShowItem(mControlId, !usable);
}
