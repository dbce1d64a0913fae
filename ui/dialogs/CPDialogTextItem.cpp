/*
 * Reads and writes the text of an edit field straight through the window's control, so the item
 * holds no copy that could fall out of step. Keys pass through AcceptKey before the control sees
 * them: true lets a key in and marks the item changed, while a subclass returns false, usually by
 * way of RefuseKey, to keep it out. SetText clears that mark, so it tells of keys accepted since
 * the program last set the text. Without a control, reads give an empty text and writes to it do
 * nothing.
 */
#include "ui/dialogs/CPDialogTextItem.h"

#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "port/gui/DialogWindow.h"
#include "ui/dialogs/CPDialog.h"

#include <algorithm>
#include <string>

CPDialogTextItem::CPDialogTextItem(CPDialog* dialog, int32_t controlId) : CPDialogItem(dialog, controlId) {}

CPDialogTextItem::CPDialogTextItem(CPDialog* dialog, int32_t controlId, const Str255& text, bool selectAll,
                                   int16_t maxLength)
    : CPDialogTextItem(dialog, controlId, text, selectAll, false, maxLength)
{
}

CPDialogTextItem::CPDialogTextItem(CPDialog* dialog, int32_t controlId, const Str255& text, bool selectAll,
                                   bool required, int16_t maxLength)
    : CPDialogItem(dialog, controlId), mMaxLength(maxLength), mRequired(required)
{
    // A field given a maximum keeps no more: it takes no more while typing or pasting either,
    // so nothing typed past what its record keeps is dropped unseen.
    if (mMaxLength < kMaxLength)
        LimitTypingToMaximum();
    SetText(text);
    if (selectAll)
        SelectAll();
}

void CPDialogTextItem::GetText(Str255& text) const
{
    std::string value = mHasControl ? mDialog->GetWindow()->GetControlText(mControlId) : std::string();
    // The smaller of the text's size and the maximum wins, and the maximum is first held to 0 to
    // 254: 20 cuts to 20 characters, the default 255 to 254, and a negative one to none.
    value.resize(std::min<size_t>(value.size(), size_t(std::clamp<int16_t>(mMaxLength, 0, 254))));
    text = Str255::FromBytes(value);
}

void CPDialogTextItem::SetText(const Str255& text)
{
    if (mHasControl)
        mDialog->GetWindow()->SetControlText(mControlId, std::string(text.View()));
    mChanged = false;
}

bool CPDialogTextItem::GetSelection(int16_t& start, int16_t& end) const
{
    int32_t first = 0;
    int32_t last = 0;
    if (mHasControl)
        mDialog->GetWindow()->GetSelection(mControlId, first, last);
    start = int16_t(first);
    end = int16_t(last);
    return true;
}

void CPDialogTextItem::GetSelectedText(Str255& text) const
{
    int16_t start = 0;
    int16_t end = 0;
    GetSelection(start, end);
    const std::string value = mHasControl ? mDialog->GetWindow()->GetControlText(mControlId) : std::string();
    // substr throws when its start lies past the end of the text, so that case gives an empty text
    // first. An end past the text needs no check, as substr stops there: 2 to 4 of "abcdef" gives
    // "cd".
    if (start < 0 || end < start || size_t(start) > value.size()) {
        text = Str255();
        return;
    }
    text = Str255::FromBytes(std::string_view(value).substr(start, end - start));
}

void CPDialogTextItem::ReplaceSelection(const Str255& text)
{
    if (mHasControl)
        mDialog->GetWindow()->ReplaceSelection(mControlId, std::string(text.View()));
}

void CPDialogTextItem::ReplaceSelection(uint8_t character)
{
    if (mHasControl)
        mDialog->GetWindow()->ReplaceSelection(mControlId, std::string(1, char(character)));
}

void CPDialogTextItem::SetSelection(int16_t start, int16_t end)
{
    if (!mHasControl)
        return;
    // The focus goes first so that the selection set last is the one that stays. A field built
    // with selectAll therefore takes the focus as well.
    mDialog->GetWindow()->SetFocusControl(mControlId);
    mDialog->GetWindow()->SetSelection(mControlId, start, end);
}

void CPDialogTextItem::SelectAll()
{
    // The pair 0 and -1 is the edit control's form for the whole text.
    SetSelection(0, -1);
}

void CPDialogTextItem::LimitTypingToMaximum()
{
    // The same bounds as in GetText, so what the field lets in can be read back whole.
    if (mHasControl)
        mDialog->GetWindow()->SetControlMaxLength(mControlId, std::clamp<int16_t>(mMaxLength, 0, 254));
}

bool CPDialogTextItem::SetRequired(bool required)
{
    mRequired = required;
    return mRequired;
}

bool CPDialogTextItem::AcceptKey(int16_t, uint8_t&)
{
    // Set before the control handles the key, so a key that alters nothing, such as an arrow, also
    // counts as a change if it comes through here.
    mChanged = true;
    return true;
}

bool CPDialogTextItem::RefuseKey()
{
    Beep();
    return false;
}

void CPDialogTextItem::AppendPart(Str255& message, const Str255& part)
{
    // The place after the last character, counted from 1: a message of 3 characters takes the part
    // at position 4.
    InsertPString(message.GetPtr(), int16_t(message.GetLength() + 1), part.GetPtr());
}

bool CPDialogTextItem::ValidateText(Str255& message) const
{
    if (!mRequired)
        return true;
    Str255 text;
    GetText(text);
    // Spaces alone count as blank; the message is written just when the check fails.
    if (text.View().find_first_not_of(' ') != std::string_view::npos)
        return true;
    message.InitFromStringTable(kEditTextList, kTextRequired);
    return false;
}

bool CPDialogTextItem::Validate(Str255& message)
{
    return ValidateText(message);
}

void CPDialogTextItem::SetEnabled(bool enabled)
{
    if (HasControl())
        GetDialog()->GetWindow()->EnableControl(GetControlId(), enabled);
}
