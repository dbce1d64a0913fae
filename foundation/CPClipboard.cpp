/*
 * Keeps a non-owning pointer to the installed clipboard and falls back to a static in-memory one
 * while that pointer is null.
 */
#include "foundation/CPClipboard.h"

namespace {

CPClipboard* sInstalled = nullptr;

CPClipboard& DefaultClipboard()
{
    static CPMemoryClipboard clipboard;
    return clipboard;
}

} // namespace

bool CPMemoryClipboard::PutText(std::string_view text)
{
    mText.assign(text);
    // The flag is separate from the string, so an empty text put here still counts as text.
    mHasText = true;
    return true;
}

bool CPMemoryClipboard::GetText(std::string& text)
{
    if (!mHasText)
        return false;
    text = mText;
    return true;
}

void CPMemoryClipboard::Clear()
{
    mText.clear();
    mHasText = false;
}

CPClipboard* SetClipboard(CPClipboard* clipboard)
{
    CPClipboard* previous = sInstalled;
    sInstalled = clipboard;
    return previous;
}

CPClipboard& GetClipboard()
{
    return sInstalled ? *sInstalled : DefaultClipboard();
}
