/*
 * Ties an object to one control id of a dialog and gives the default behaviour that other items
 * override. Messages enter through PreTranslateMessage, which asks AcceptKey first and then calls
 * OnKey and reports the hit; EndsDialog decides whether this item closes the dialog. An item whose
 * id has no control in the window stays usable: its geometry and drawing calls do nothing, though
 * the On... notifications still run.
 */
#include "ui/dialogs/CPDialogItem.h"

#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "port/gui/DialogWindow.h"
#include "resources/DialogTemplates.h"
#include "ui/dialogs/CPDialog.h"

namespace {

// Relies on the navigation keys forming one unbroken run of codes from kKeyPageUp to kKeyDown.
bool IsNavigationKey(uint16_t key)
{
    return key >= port::gui::kKeyPageUp && key <= port::gui::kKeyDown;
}

// Tab, Return, Esc and the characters 16 to 20 pass every filter untouched.
bool IsUnfilteredCharacter(uint8_t character)
{
    return character == 9 || character == 13 || character == 27 || (character >= 16 && character <= 20);
}

// A button of any kind (push button, check box, round button) takes no typed character: a
// letter or digit on it is neither typed into it nor its hit, so it never toggles a box or
// presses the button. Its own mnemonic clicks it, as Space and a click do. An owner-drawn
// control draws an item of its own, which may take keys.
bool TakesNoCharacters(const CPDialogMessage& message)
{
    // The low four bits of a button's style hold its kind; the higher bits are independent flags
    // and must be masked off before comparing.
    return message.controlClass == CPControlClass::kButton &&
           (message.controlStyle & 0xF) != kButtonOwnerDraw;
}

} // namespace

// BindItem hands back the item bound to this id before, and the destructor binds it again. Items
// sharing an id must therefore be destroyed in the reverse order of their construction. Whether
// the control exists is looked up once, here.
CPDialogItem::CPDialogItem(CPDialog* dialog, int32_t controlId)
    : mDialog(dialog), mPreviousItem(nullptr), mControlId(controlId)
{
    mPreviousItem = mDialog->BindItem(this, controlId);
    mHasControl = mDialog->GetWindow() && mDialog->GetWindow()->HasControl(controlId);
}

CPDialogItem::~CPDialogItem()
{
    mDialog->BindItem(mPreviousItem, mControlId);
}

void CPDialogItem::ReportHit()
{
    mDialog->SetItemHit(mControlId);
}

Rect CPDialogItem::GetBounds() const
{
    port::gui::WindowRect rect;
    if (!mHasControl || !mDialog->GetWindow()->GetControlRect(mControlId, rect))
        return {};
    // Rect is ordered top, left, bottom, right, while the window's rectangle, as filled in
    // SetBounds, is left, top, right, bottom.
    return {int16_t(rect.top), int16_t(rect.left), int16_t(rect.bottom), int16_t(rect.right)};
}

void CPDialogItem::SetBounds(const Rect& bounds)
{
    if (mHasControl)
        mDialog->GetWindow()->SetControlRect(mControlId,
                                             {bounds.left, bounds.top, bounds.right, bounds.bottom});
}

void CPDialogItem::MoveBy(int16_t dh, int16_t dv)
{
    if (mHasControl)
        mDialog->MoveItemBy(mControlId, dh, dv);
    OnMoved(dh, dv);
}

void CPDialogItem::Hide()
{
    if (mHasControl)
        mDialog->GetWindow()->ShowControl(mControlId, false);
    OnHidden();
}

void CPDialogItem::Show()
{
    if (mHasControl)
        mDialog->GetWindow()->ShowControl(mControlId, true);
    OnShown();
}

void CPDialogItem::SetVisible(bool visible)
{
    if (visible)
        Show();
    else
        Hide();
}

bool CPDialogItem::IsVisible() const
{
    // An item without a control counts as visible, but IsEnabled answers false for it.
    return !mHasControl || mDialog->GetWindow()->IsControlVisible(mControlId);
}

bool CPDialogItem::IsActive() const
{
    return mDialog->IsActive();
}

bool CPDialogItem::IsEnabled() const
{
    return mHasControl && mDialog->GetWindow()->IsControlEnabled(mControlId);
}

void CPDialogItem::Draw(CPGraphicEnv&)
{
    if (mHasControl)
        mDialog->GetWindow()->RepaintControl(mControlId);
}

void CPDialogItem::Invalidate()
{
    if (mHasControl)
        mDialog->GetWindow()->InvalidateControl(mControlId);
}

bool CPDialogItem::HasFocus() const
{
    return mDialog->GetFocusItem() == mControlId;
}

bool CPDialogItem::AcceptKey(int16_t, uint8_t&)
{
    return true;
}

// The pending message is processed first, so that the items are checked in the state it leaves.
// The default item ends the dialog only when every item validates; the cancel item ends it without
// that check.
bool CPDialogItem::EndsDialog()
{
    if (mDialog->IsMessagePending())
        mDialog->ProcessPendingMessage();
    if (mDialog->HasDefaultItem() && mDialog->GetDefaultItem() == mControlId)
        return mDialog->ValidateAllItems();
    return mDialog->HasCancelItem() && mDialog->GetCancelItem() == mControlId;
}

bool CPDialogItem::Validate(Str255&)
{
    return true;
}

CPMessageAnswer CPDialogItem::PreTranslateMessage(const CPDialogMessage& message)
{
    const int16_t modifiers = int16_t(GetModifierKeys());
    if (message.kind == CPDialogMessageKind::kKeyDown) {
        // Other keys are left for their kChar message; filtering them here as well would ask
        // AcceptKey twice for one keystroke.
        if (!IsNavigationKey(message.key))
            return CPMessageAnswer::kNotTaken;
        uint8_t key = uint8_t(message.key);
        if (AcceptKey(modifiers, key))
            return CPMessageAnswer::kNotTaken;
        mDialog->ClearPendingMessage();
        return CPMessageAnswer::kTaken;
    }
    if (message.kind != CPDialogMessageKind::kChar)
        return CPMessageAnswer::kNotTaken;
    uint8_t key = uint8_t(message.key);
    if (IsUnfilteredCharacter(key) || TakesNoCharacters(message))
        return CPMessageAnswer::kNotTaken;
    if (!AcceptKey(modifiers, key)) {
        mDialog->ClearPendingMessage();
        return CPMessageAnswer::kTaken;
    }
    // OnKey receives the key as the filter left it. The answer is still kNotTaken, so that the
    // control goes on to handle the character itself.
    OnKey(key, modifiers);
    ReportHit();
    return CPMessageAnswer::kNotTaken;
}
