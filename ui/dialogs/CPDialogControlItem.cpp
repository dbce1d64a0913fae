/*
 * Passes caption and enabling on to the item's control in the dialog window, and turns the release
 * of the left button into the dialog's item hit. Without a control the setters do nothing and the
 * title reads as empty.
 */
#include "ui/dialogs/CPDialogControlItem.h"

#include "foundation/Str255.h"
#include "port/gui/DialogWindow.h"
#include "ui/dialogs/CPDialog.h"

#include <string>

namespace {

// Push buttons and default push buttons carry no other style bits.
bool IsPlainPushButton(uint32_t style)
{
    // The mask drops the window's own style bits: 0x50010001 leaves 1 and passes, 0x50010003
    // leaves 3 and does not.
    return (style & 0xFFFF) <= 1;
}

} // namespace

CPDialogControlItem::CPDialogControlItem(CPDialog* dialog, int32_t controlId)
    : CPDialogItem(dialog, controlId)
{
}

void CPDialogControlItem::SetTitle(const Str255& title)
{
    if (mHasControl)
        mDialog->GetWindow()->SetControlText(mControlId, std::string(title.View()));
}

Str255 CPDialogControlItem::GetTitle() const
{
    if (!mHasControl)
        return Str255();
    const std::string text = mDialog->GetWindow()->GetControlText(mControlId);
    return Str255::FromBytes(std::string_view(text).substr(0, 254));
}

void CPDialogControlItem::SetEnabled(bool enabled)
{
    if (mHasControl)
        mDialog->GetWindow()->EnableControl(mControlId, enabled);
}

CPMessageAnswer CPDialogControlItem::PreTranslateMessage(const CPDialogMessage& message)
{
    if (message.kind == CPDialogMessageKind::kLButtonUp) {
        // Reported for any style; a plain push button then stops here, the others go on to the
        // base class.
        ReportHit();
        if (IsPlainPushButton(message.controlStyle))
            return CPMessageAnswer::kProcessed;
    }
    return CPDialogItem::PreTranslateMessage(message);
}
