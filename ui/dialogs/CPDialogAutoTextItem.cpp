#include "ui/dialogs/CPDialogAutoTextItem.h"

#include "port/gui/DialogMessage.h"
#include "ui/dialogs/CPDialog.h"

#include <string_view>

namespace {

constexpr int16_t kToTheEnd = 32000;
constexpr uint8_t kBackspace = 8;

// Beside letters and digits, the characters that extend the typed prefix (Windows-1252).
constexpr std::string_view kPrefixCharacters =
    " .;:/=-+*&\"'()!@#$\xE9\xE8\xE7\xE0\xE2\xEA\xEE\xF4\xA7\x80\xA3";

bool ExtendsPrefix(uint8_t key)
{
    if ((key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return true;
    return kPrefixCharacters.find(char(key)) != std::string_view::npos;
}

} // namespace

CPDialogAutoTextItem::CPDialogAutoTextItem(CPDialog* dialog, int32_t controlId, const Str255& text,
                                           bool selectAll, int16_t maxLength)
    : CPDialogTextItem(dialog, controlId, text, selectAll, maxLength), mCompleting(text.GetLength() == 0)
{
}

void CPDialogAutoTextItem::SetCompletion(bool on)
{
    if (on) {
        SetText(Str255());
        mTypedPrefix.InitEmpty();
        mMatchIndex = 0;
    }
    mCompleting = on;
}

bool CPDialogAutoTextItem::FindMatches(const Str255&)
{
    mMatchIndex = 0;
    return false;
}

void CPDialogAutoTextItem::GetMatch(int16_t, Str255& text) const
{
    text.InitEmpty();
}

void CPDialogAutoTextItem::ShowTypedPrefix()
{
    SetText(mTypedPrefix);
    SetSelection(mTypedPrefix.GetLength(), kToTheEnd);
}

void CPDialogAutoTextItem::ShowMatch(int16_t index)
{
    mMatchIndex = index;
    Str255 match;
    GetMatch(index, match);
    SetText(match);
    SetSelection(mTypedPrefix.GetLength(), kToTheEnd);
}

bool CPDialogAutoTextItem::AcceptKey(int16_t modifiers, uint8_t& key)
{
    if (!mCompleting)
        return CPDialogTextItem::AcceptKey(modifiers, key);
    // The up arrow and '&' share a code, as the down arrow and '(' do: the message tells them apart.
    const bool keyPress = mDialog->GetCurrentMessage().kind == CPDialogMessageKind::kKeyDown;
    // What the field shows itself is typing as much as a character it lets through: it is the
    // field's hit, so that the dialog makes its pass (OK enabled for the amount a candidate gave).
    if (keyPress && key == port::gui::kKeyUp) {
        if (mMatchIndex != 0) {
            ShowMatch(mMatchIndex <= 1 ? CountMatches() : int16_t(mMatchIndex - 1));
            ReportHit();
        }
        return false;
    }
    if (keyPress && key == port::gui::kKeyDown) {
        if (mMatchIndex != 0) {
            ShowMatch(mMatchIndex >= CountMatches() ? 1 : int16_t(mMatchIndex + 1));
            ReportHit();
        }
        return false;
    }
    CPDialogTextItem::AcceptKey(modifiers, key);
    Str255 text;
    GetText(text);
    int16_t start = 0;
    int16_t end = 0;
    if (!GetSelection(start, end) || start != mTypedPrefix.GetLength() || end != text.GetLength()) {
        mCompleting = false;
        return true;
    }
    if (keyPress)
        return true;
    if (ExtendsPrefix(key)) {
        std::string prefix(text.View().substr(0, size_t(start)));
        if (prefix.size() < size_t(kPStringMax))
            prefix += char(key);
        mTypedPrefix = Str255::FromBytes(prefix);
        if (FindMatches(mTypedPrefix))
            ShowMatch(1);
        else
            ShowTypedPrefix();
        ReportHit();
        return false;
    }
    if (key == kBackspace) {
        if (mTypedPrefix.GetLength() > 0)
            mTypedPrefix = Str255::FromBytes(mTypedPrefix.View().substr(0, mTypedPrefix.GetLength() - 1));
        if (mMatchIndex > 0) {
            ShowTypedPrefix();
            ReportHit();
            return false;
        }
    }
    return true;
}
