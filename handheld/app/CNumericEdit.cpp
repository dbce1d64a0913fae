#include "handheld/app/CNumericEdit.h"

#include "port/gui/DialogWindow.h"

#include <string>

bool CNumericEdit::OnChar(char character)
{
    const std::string text = mWindow.GetControlText(mId);
    int32_t start = 0, end = 0;
    mWindow.GetSelection(mId, start, end);
    // Typing over a selection replaces it: the selected characters do not count.
    const size_t kept = text.size() - size_t(end > start ? end - start : 0);
    if (character == '\b')
        return true;
    if (character == mSeparator) {
        if (text.empty()) {
            mWindow.SetControlText(mId, std::string("0") + mSeparator);
            mWindow.SetSelection(mId, 2, 2);
            return false;
        }
        const std::string selected = text.substr(size_t(start), size_t(end > start ? end - start : 0));
        const bool hasSeparator =
            text.find(mSeparator) != std::string::npos && selected.find(mSeparator) == std::string::npos;
        return !hasSeparator && kept < kMaxLength;
    }
    return character >= '0' && character <= '9' && kept < kMaxLength;
}
