/*
 * Runs a dialog over a platform window and turns its messages into item hits. The window passes
 * each message to Route, which consults PreTranslateMessage and the bound items, and a resulting
 * hit lands in mItemHit. WaitItemHit and PollItemHit return that hit to the caller's loop, which
 * gives it to IsExitHit to learn whether the dialog ends. A message that comes with a hit can be
 * held back in the window until the caller has seen the hit; mMessagePending records that. Items
 * sit in a table indexed by id, and ids without an item are still served through the window or a
 * temporary item.
 */
#include "ui/dialogs/CPDialog.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPException.h"
#include "foundation/NumberDateTexts.h"
#include "port/gui/DialogWindow.h"
#include "resources/DialogTemplates.h"
#include "ui/dialogs/CPDialogItem.h"

#include <algorithm>
#include <utility>

using port::gui::DialogDisposition;
using port::gui::DialogWindow;

namespace {

bool IsKeyDown(const CPDialogMessage& message, uint16_t key)
{
    return message.kind == CPDialogMessageKind::kKeyDown && message.key == key;
}

bool IsCancelKey(const CPDialogMessage& message)
{
    return IsKeyDown(message, port::gui::kKeyEscape) || IsKeyDown(message, port::gui::kKeyCancel);
}

bool IsCommand(const CPDialogMessage& message, int32_t id)
{
    return message.kind == CPDialogMessageKind::kCommand && message.controlId == id;
}

bool IsInputMessage(const CPDialogMessage& message)
{
    switch (message.kind) {
    case CPDialogMessageKind::kKeyDown:
    case CPDialogMessageKind::kChar:
    case CPDialogMessageKind::kLButtonDown:
    case CPDialogMessageKind::kLButtonUp:
    case CPDialogMessageKind::kLButtonDoubleClick:
        return true;
    default:
        return false;
    }
}

// The dialog's own input handling takes every key and mouse message it is given: the control
// gets it at once.
CPMessageAnswer DialogInputHandling(const CPDialogMessage& message)
{
    // kProcessed makes Route deliver the message even when a hit is set, where kNotTaken would
    // hold it.
    return IsInputMessage(message) ? CPMessageAnswer::kProcessed : CPMessageAnswer::kNotTaken;
}

} // namespace

CPDialog::CPDialog(int32_t templateId, void*, const Str255* title, int32_t defaultItem, int32_t cancelItem,
                   int32_t, int32_t, int32_t)
    : mTemplateId(templateId), mWindow(DialogWindow::Create(templateId)), mDefaultItem(defaultItem),
      mCancelItem(cancelItem)
{
    Init(title);
}

// The id is read from the window before the move empties the pointer, which relies on mTemplateId
// being declared ahead of mWindow in the class.
CPDialog::CPDialog(std::unique_ptr<DialogWindow> window, int32_t defaultItem, int32_t cancelItem)
    : mTemplateId(window ? window->GetTemplateId() : 0), mWindow(std::move(window)),
      mDefaultItem(defaultItem), mCancelItem(cancelItem)
{
    Init(nullptr);
}

void CPDialog::Init(const Str255* title)
{
    // A window that could not be created is no error yet: most methods then do nothing, while
    // Show, WaitItemHit and PollItemHit throw through RequireWindow.
    if (!mWindow)
        return;
    mWindow->SetMessageHandler([this](const CPDialogMessage& message) { return Route(message); });
    mWindow->SetFocusHandler([this](int32_t id) { FocusMoved(id); });
    SetItemTableSize(int16_t(mWindow->HighestControlId(kHighestControlId)));
    if (title)
        SetTitle(*title);
}

CPDialog::~CPDialog()
{
    if (!mWindow)
        return;
    // Both handlers capture this, so they are detached before the window goes; otherwise a message
    // sent during its destruction would enter a dialog already being torn down.
    mWindow->SetMessageHandler(nullptr);
    mWindow->SetFocusHandler(nullptr);
    // The window's destruction hides it, enables the window behind it and gives that one back
    // the activation.
    mWindow.reset();
}

void CPDialog::RequireWindow() const
{
    if (mWindow)
        return;
    uint8_t number[kPStringMax + 1];
    Str255 message = Str255::FromStringTable(kDialogTextList, kTextMissingTemplate);
    ReplacePlaceholder(message.GetPtr(), 1, IntegerToPString(mTemplateId, number));
    throw CPException(message.GetPtr());
}

void CPDialog::Show()
{
    RequireWindow();
    mWindow->Show();
}

void CPDialog::Update()
{
    if (mWindow)
        mWindow->Update();
}

void CPDialog::SetTitle(const Str255& title)
{
    if (mWindow)
        mWindow->SetCaption(std::string(title.View()));
}

Str255 CPDialog::GetTitle() const
{
    if (!mWindow)
        return Str255();
    return Str255::FromBytes(std::string_view(mWindow->GetCaption()).substr(0, 254));
}

void CPDialog::MoveTo(WindowPosition position)
{
    if (!mWindow)
        return;
    // Only the pair (-1, -1) asks for centring; a single -1 is an ordinary coordinate. GetPosition
    // returns the same pair when there is no window.
    if (position.v == -1 && position.h == -1)
        mWindow->Center();
    else
        mWindow->MoveTo(position.h, position.v);
}

WindowPosition CPDialog::GetPosition() const
{
    if (!mWindow)
        return {-1, -1};
    const port::gui::WindowRect frame = mWindow->GetFrameRect();
    return {int16_t(frame.top), int16_t(frame.left)};
}

void CPDialog::ResizeBy(int16_t dh, int16_t dv)
{
    if (mWindow)
        mWindow->ResizeBy(dh, dv);
}

void CPDialog::SetItemTableSize(int16_t size)
{
    // Bindings with ids within the new size survive; those above it are dropped. Id 1 uses slot 0,
    // so a size of 1001 is needed to bind id 1001.
    mItemTable.resize(std::max<int16_t>(size, 0), nullptr);
}

// Returns the item that held the id before, so the caller can restore it. Null means either a free
// slot or an id outside the table, where nothing was bound. The table holds plain pointers and
// deletes none of them.
CPDialogItem* CPDialog::BindItem(CPDialogItem* item, int32_t id)
{
    if (id < 1 || id > int32_t(mItemTable.size()))
        return nullptr;
    return std::exchange(mItemTable[id - 1], item);
}

CPDialogItem* CPDialog::GetItem(int32_t id) const
{
    if (id < 1 || id > int32_t(mItemTable.size()))
        return nullptr;
    return mItemTable[id - 1];
}

bool CPDialog::IsItemEnabled(int32_t id)
{
    if (CPDialogItem* item = GetItem(id))
        return item->IsEnabled();
    const CPDialogItem temporary(this, id);
    return temporary.IsEnabled();
}

void CPDialog::EnableItem(int32_t id, bool enabled)
{
    if (CPDialogItem* item = GetItem(id)) {
        item->SetEnabled(enabled);
        return;
    }
    CPDialogItem temporary(this, id);
    temporary.SetEnabled(enabled);
}

void CPDialog::EnableItems(int32_t first, int32_t last, bool enabled)
{
    for (int32_t id = first; id <= last; ++id)
        EnableItem(id, enabled);
}

Rect CPDialog::GetItemBounds(int32_t id)
{
    if (CPDialogItem* item = GetItem(id))
        return item->GetBounds();
    const CPDialogItem temporary(this, id);
    return temporary.GetBounds();
}

void CPDialog::SetItemBounds(int32_t id, const Rect& bounds)
{
    if (CPDialogItem* item = GetItem(id)) {
        item->SetBounds(bounds);
        return;
    }
    CPDialogItem temporary(this, id);
    temporary.SetBounds(bounds);
}

// The top left corner stays put: a box from 10 to 110 across, resized by a dh of 20, ends at 130.
void CPDialog::ResizeItemBy(int32_t id, int16_t dh, int16_t dv)
{
    Rect bounds = GetItemBounds(id);
    bounds.right = int16_t(bounds.right + dh);
    bounds.bottom = int16_t(bounds.bottom + dv);
    SetItemBounds(id, bounds);
}

void CPDialog::ShowItem(int32_t id, bool visible)
{
    if (mWindow)
        mWindow->ShowControl(id, visible);
}

void CPDialog::ShowItems(int32_t first, int32_t last, bool visible)
{
    for (int32_t id = first; id <= last; ++id)
        ShowItem(id, visible);
}

void CPDialog::GetItemOffset(int32_t id1, int32_t id2, int16_t& dh, int16_t& dv) const
{
    port::gui::WindowRect first;
    port::gui::WindowRect second;
    // When either control is missing, dh and dv keep what the caller put in them, so they need a
    // value beforehand.
    if (!mWindow || !mWindow->GetControlRect(id1, first) || !mWindow->GetControlRect(id2, second))
        return;
    dh = int16_t(second.left - first.left);
    dv = int16_t(second.top - first.top);
}

void CPDialog::MoveItemBy(int32_t id, int16_t dh, int16_t dv)
{
    port::gui::WindowRect rect;
    if (!mWindow || !mWindow->GetControlRect(id, rect))
        return;
    mWindow->SetControlRect(id, {rect.left + dh, rect.top + dv, rect.right + dh, rect.bottom + dv});
}

void CPDialog::MoveItemsBy(int32_t first, int32_t last, int16_t dh, int16_t dv)
{
    for (int32_t id = first; id <= last; ++id)
        MoveItemBy(id, dh, dv);
}

void CPDialog::EnableControl(int32_t id, bool enabled)
{
    if (mWindow)
        mWindow->EnableControl(id, enabled);
}

bool CPDialog::IsTouched(int32_t id) const
{
    return std::find(mTouched.begin(), mTouched.end(), id) != mTouched.end();
}

void CPDialog::SetItemHit(int32_t id)
{
    // Every hit made while the dialog waits comes from the person: one place that sees them all.
    if (mWaiting && id != 0 && !IsTouched(id))
        mTouched.push_back(id);
    // Zero is stored as well and wipes an earlier hit. Any other value wakes the window so that a
    // running wait tests its condition again.
    mItemHit = id;
    if (mItemHit != 0 && mWindow)
        mWindow->Wake();
}

void CPDialog::ClearPendingMessage()
{
    mMessagePending = false;
    if (mWindow)
        mWindow->DropHeldMessage();
}

void CPDialog::ProcessPendingMessage()
{
    // Cleared before the delivery, so that a message held again while this one is delivered keeps
    // its flag.
    mMessagePending = false;
    if (mWindow)
        mWindow->DeliverHeldMessage();
}

int32_t CPDialog::WaitItemHit()
{
    RequireWindow();
    // The old hit is cleared before a held message is delivered below; the other way round, a hit
    // made by that delivery would be lost.
    mItemHit = 0;
    // The present focus is the starting point, so only a move made after this line counts as a
    // hit.
    mNotedFocus = mWindow->GetFocusControl();
    // Resets the flag on every way out, including an exception thrown from a handler.
    struct WaitingFlag {
        bool& flag;
        explicit WaitingFlag(bool& waiting) : flag(waiting) { flag = true; }
        ~WaitingFlag() { flag = false; }
    } waiting(mWaiting);
    if (mMessagePending)
        ProcessPendingMessage();
    mWindow->Wait([this] { return mItemHit != 0; });
    return mItemHit;
}

// Unlike WaitItemHit, this leaves mWaiting false, so focus moves make no hit and no item is marked
// as touched. Returns 0 when nothing was hit.
int32_t CPDialog::PollItemHit()
{
    RequireWindow();
    mItemHit = 0;
    if (mMessagePending)
        ProcessPendingMessage();
    mWindow->Poll();
    // A key held back for the dialog's rules (Escape) answers now, as the next wait would.
    if (mItemHit == 0 && mMessagePending)
        ProcessPendingMessage();
    return mItemHit;
}

void CPDialog::FocusMoved(int32_t id)
{
    if (!mWaiting || id == mNotedFocus)
        return;
    mNotedFocus = id;
    // Going from field 3 to field 5 reports hit 5. Focus reaching a button is noted but reports
    // nothing, since merely tabbing onto OK must not answer the dialog.
    if (mWindow->GetControlClass(id) != CPControlClass::kButton)
        SetItemHit(id);
}

DialogDisposition CPDialog::Route(const CPDialogMessage& message)
{
    if (message.kind == CPDialogMessageKind::kHit) {
        SetItemHit(message.controlId);
        return DialogDisposition::kEat;
    }
    // Kept because IsExitHit looks at it after the wait has returned. A kHit message leaves above
    // and does not replace it.
    mCurrentMessage = message;
    DialogDisposition disposition = DialogDisposition::kDeliver;
    switch (PreTranslateMessage(message)) {
    case CPMessageAnswer::kTaken:
        disposition = DialogDisposition::kEat;
        break;
    case CPMessageAnswer::kProcessed:
        disposition = DialogDisposition::kDeliver;
        break;
    case CPMessageAnswer::kNotTaken:
        // With a hit set, the control gets this message only after the caller has seen the hit.
        // Releasing the mouse on an unbound OK button sets its hit, holds the release, and ends
        // the wait; IsExitHit then delivers the release before validating. Without a hit, the
        // bound item may consume the message, and failing that the control receives it.
        if (mItemHit != 0) {
            mMessagePending = true;
            disposition = DialogDisposition::kHold;
        } else if (DispatchItemMessage(message)) {
            disposition = DialogDisposition::kEat;
        }
        break;
    }
    if (mItemHit != 0)
        mWindow->Wake();
    return disposition;
}

CPMessageAnswer CPDialog::PreTranslateMessage(const CPDialogMessage& message)
{
    const int32_t id = message.controlId;
    const bool inEdit = message.controlClass == CPControlClass::kEdit;
    bool skipKeyRules = false;
    // In a multi-line field the cancel key becomes a cancel command, a form the cancel rule below
    // also accepts. If the cancel button exists but is disabled, all key rules are skipped and the
    // key goes on to the field.
    if (IsCancelKey(message) && inEdit && (message.controlStyle & kEditMultiLine)) {
        if (!mWindow->HasControl(kCancelId) || mWindow->IsControlEnabled(kCancelId)) {
            mWindow->PostCommand(kCancelId);
            return CPMessageAnswer::kTaken;
        }
        skipKeyRules = true;
    }
    if (!skipKeyRules) {
        // The keypad's decimal key types the separator in use, whatever character the keyboard
        // layout gives it.
        if (IsKeyDown(message, port::gui::kKeyDecimal) && inEdit) {
            mWindow->SendChar(id, uint8_t(GetDecimalSeparator()));
            return CPMessageAnswer::kTaken;
        }
        if (IsCommand(message, kCancelId) || message.kind == CPDialogMessageKind::kClose ||
            IsCancelKey(message)) {
            // With no cancel item, or a disabled one, the hit is 0 but the message is still eaten,
            // so Escape or the close box leaves the dialog open.
            SetItemHit(HasCancelItem() && IsItemEnabled(mCancelItem) ? mCancelItem : 0);
            return CPMessageAnswer::kTaken;
        }
        // Must come before the Return rule below: with the focus on an enabled Cancel button,
        // Return would otherwise answer the default item.
        if (const int32_t pressed = ReturnPressedButton(message); pressed != 0) {
            mWindow->ClickControl(pressed);
            return CPMessageAnswer::kTaken;
        }
        if (IsCommand(message, kOkId) || IsKeyDown(message, port::gui::kKeyReturn)) {
            SetItemHit(HasDefaultItem() && IsItemEnabled(mDefaultItem) ? mDefaultItem : 0);
            return CPMessageAnswer::kTaken;
        }
    }
    // A press dragged off its control before the release makes no hit.
    const bool buttonUp = message.kind == CPDialogMessageKind::kLButtonUp;
    if (buttonUp && !message.overMouseDownWindow)
        return CPMessageAnswer::kTaken;
    if (id != 0) {
        if (CPDialogItem* item = GetItem(id)) {
            // A bound item decides first. If it declines a key or mouse message, the control gets
            // it at once; other declined messages return to Route, which may offer them to the
            // item's HandleMessage.
            const CPMessageAnswer answer = item->PreTranslateMessage(message);
            return answer == CPMessageAnswer::kNotTaken ? DialogInputHandling(message) : answer;
        }
    }
    if (buttonUp && message.controlClass == CPControlClass::kButton && id != 0) {
        SetItemHit(id);
        // Releases on the default and cancel buttons are held by Route until the caller has the
        // hit; those on other buttons are delivered straight away.
        if ((HasDefaultItem() && id == mDefaultItem) || (HasCancelItem() && id == mCancelItem))
            return CPMessageAnswer::kNotTaken;
        return DialogInputHandling(message);
    }
    const bool list = message.controlClass == CPControlClass::kListBox;
    if (id != 0 && ((buttonUp && (message.controlClass == CPControlClass::kEdit || list)) ||
                    (list && message.kind == CPDialogMessageKind::kKeyDown))) {
        SetItemHit(id);
        return CPMessageAnswer::kNotTaken;
    }
    return DialogInputHandling(message);
}

// Return on a focused push button presses that button, as a click does; elsewhere it answers
// the default item. 0 when it presses none.
int32_t CPDialog::ReturnPressedButton(const CPDialogMessage& message) const
{
    const int32_t id = message.controlId;
    // The low four style bits give the kind of button. Check boxes and radio buttons press nothing
    // here, so Return on them goes to the default item.
    const uint32_t kind = message.controlStyle & 0xF;
    if (!IsKeyDown(message, port::gui::kKeyReturn) || message.controlClass != CPControlClass::kButton ||
        id == 0 || (kind != kButtonPush && kind != kButtonDefault))
        return 0;
    return mWindow->IsControlEnabled(id) ? id : 0;
}

bool CPDialog::DispatchItemMessage(const CPDialogMessage& message)
{
    if (message.controlId == 0)
        return false;
    CPDialogItem* item = GetItem(message.controlId);
    return item && item->HandleMessage(message);
}

// Judges a hit returned by a wait. A bound item answers through EndsDialog, even when it is the
// default item; an unbound one ends the dialog only as the default item, once all items are valid,
// or as the cancel item.
bool CPDialog::IsExitHit(int32_t hit)
{
    const bool cancel = HasCancelItem() && hit == mCancelItem;
    if (hit != 0) {
        if (CPDialogItem* item = GetItem(hit)) {
            // The cancel item never waits for the other items to be valid.
            if (!item->EndsDialog())
                return false;
            return cancel || ValidateAllItems();
        }
        const CPDialogMessage& message = mCurrentMessage;
        // Only the release that made this hit toggles its box: a later hit of another item
        // (OK hit by a key) finds the box's release still current.
        if (message.kind == CPDialogMessageKind::kLButtonUp && message.controlId == hit &&
            message.controlClass == CPControlClass::kButton &&
            (message.controlStyle & 0xFFFF) == kButtonCheckBox && mWindow)
            mWindow->SetCheck(message.controlId, mWindow->GetCheck(message.controlId) == 1 ? 0 : 1);
        // Delivered before the validation below, so that items are checked after the control has
        // handled its message.
        if (mMessagePending)
            ProcessPendingMessage();
    }
    if (HasDefaultItem() && hit == mDefaultItem)
        return ValidateAllItems();
    return cancel;
}

bool CPDialog::ValidateAllItems()
{
    return ValidateItems(1, GetItemCount());
}

// Stops at the first invalid item in id order: if 3 and 5 both fail, only 3 is reported. Ids
// without an item count as valid.
bool CPDialog::ValidateItems(int32_t first, int32_t last)
{
    for (int32_t id = first; id <= last; ++id) {
        CPDialogItem* item = GetItem(id);
        if (!item)
            continue;
        Str255 message;
        if (item->Validate(message))
            continue;
        ShowAlert(message);
        // Done after the alert, which takes the focus itself; the range 0 to -1 selects the whole
        // text, ready to be typed over.
        if (mWindow && mWindow->GetControlClass(id) == CPControlClass::kEdit) {
            mWindow->SetFocusControl(id);
            mWindow->SetSelection(id, 0, -1);
        }
        return false;
    }
    return true;
}
