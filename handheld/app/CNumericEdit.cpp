#include "handheld/app/CNumericEdit.h"

#include "handheld/app/CDazodoDataStore.h"
#include "port/gui/DialogComboBox.h"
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

bool CNumericEdit::TakeQuickAmount(int32_t boxId, int choice, const CDazodoDataStore& store)
{
    port::gui::DialogComboBox box(&mWindow, boxId);
    if (choice < 0)
        return false;
    const std::string text = box.Text(choice);
    box.SetCurrent(-1);
    const int decimals = store.CurrentGroupe().decimales;
    int64_t amount = 0;
    store.TextToAmount(text, amount, decimals);
    std::string shown;
    store.AmountToText(shown, amount, decimals);
    mWindow.SetControlText(mId, shown);
    mWindow.SetFocusControl(mId);
    mWindow.SetSelection(mId, 0, int32_t(shown.size()));
    return true;
}
