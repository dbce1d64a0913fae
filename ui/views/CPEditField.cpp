/*
 * Connects a pane to a native edit control that it owns, converting between Pascal strings and the
 * control's text, with each text call doing nothing, or yielding an empty text, until Create has
 * built the control.
 */
#include "ui/views/CPEditField.h"

#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "port/gui/EditControl.h"

#include <string>

CPEditField::CPEditField() : CPPane(nullptr)
{
    InitMaxChars();
}

// Defined here rather than in the header because the unique_ptr can only delete EditControl where
// that type is complete.
CPEditField::~CPEditField() = default;

void CPEditField::Create(port::gui::ViewWindow* parent, const port::gui::DeviceRect& frame)
{
    mControl = std::make_unique<port::gui::EditControl>(parent, frame);
    mWindow = &mControl->Window();
    // The lambda calls the virtual AcceptKey at each keystroke, so a subclass's override decides
    // without registering a filter of its own.
    mControl->SetKeyFilter([this](uint8_t character) { return AcceptKey(character, GetModifierKeys()); });
    // As in the dialogs, the keypad's decimal key types the person's decimal mark.
    mControl->SetKeypadDecimal(GetDecimalSeparator());
    mControl->SetFocusHandler([this](bool gained) {
        if (gained)
            TakeFocus();
        else
            DropFocus();
    });
}

void CPEditField::SetMaxChars(int16_t count)
{
    mMaxChars = count;
    if (mControl)
        mControl->SetMaxLength(count);
}

void CPEditField::SetText(const Str255& text)
{
    if (mControl)
        mControl->SetText(std::string(text.View()));
}

void CPEditField::InsertText(const Str255& text)
{
    if (mControl)
        mControl->ReplaceSelection(std::string(text.View()));
}

void CPEditField::ClearText()
{
    if (mControl)
        mControl->SetText(std::string());
}

Str255& CPEditField::GetText(Str255& text)
{
    const std::string characters = mControl ? mControl->GetText() : std::string();
    // A control holding 300 characters yields the first 254.
    text = Str255::FromBytes(std::string_view(characters).substr(0, kReadLimit));
    return text;
}

void CPEditField::SelectAll()
{
    if (mControl)
        mControl->SelectAll();
}
