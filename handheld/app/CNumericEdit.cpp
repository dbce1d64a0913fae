/*
 * Filters typing in an amount field and converts its text to a whole number scaled by the current
 * group's decimals. Read parses through ReadAmount and sends the person back to the field on
 * failure, while TakeQuickAmount fills the field from a combo box through the store's own
 * conversions.
 */
#include "handheld/app/CNumericEdit.h"

#include "handheld/app/CDazodoDataStore.h"
#include "handheld/app/PocketDialogs.h"
#include "handheld/app/resources/PocketResources.h"
#include "port/gui/DialogComboBox.h"
#include "port/gui/DialogWindow.h"

#include <algorithm>
#include <string>

bool CNumericEdit::OnChar(char character)
{
    const std::string text = mWindow.GetControlText(mId);
    int32_t start = 0, end = 0;
    mWindow.GetSelection(mId, start, end);
    // Typing over a selection replaces it: the selected characters do not count.
    const size_t kept = text.size() - size_t(end > start ? end - start : 0);
    // Backspace passes even when the field is full, otherwise nothing could be deleted there.
    if (character == '\b')
        return true;
    // The separator is already in the text written here, so false keeps it from being entered a
    // second time.
    if (character == mSeparator && text.empty()) {
        mWindow.SetControlText(mId, std::string("0") + mSeparator);
        mWindow.SetSelection(mId, 2, 2);
        return false;
    }
    return kept < kMaxLength;
}

// Scales by the decimals: "12,5" with 2 decimals goes 12, 125, 1250. On failure amount is left
// untouched.
bool CNumericEdit::ReadAmount(std::string_view text, char separator, int decimals, int64_t& amount)
{
    const size_t mark = text.find(separator);
    const std::string_view whole = text.substr(0, mark);
    const std::string_view fraction =
        mark == std::string_view::npos ? std::string_view() : text.substr(mark + 1);
    // An empty part counts as digits, so an empty text reads as 0. A minus sign or a second
    // separator is refused.
    const auto digits = [](std::string_view part) {
        return part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (!digits(whole) || !digits(fraction))
        return false;
    const size_t kept = std::min(fraction.size(), size_t(decimals < 0 ? 0 : decimals));
    // Surplus decimals may only be zeros: with 2 decimals "1,500" reads as 150 and "1,505" is
    // refused rather than rounded.
    if (fraction.substr(kept).find_first_not_of('0') != std::string_view::npos)
        return false;
    // 18 digits always fit a 64-bit amount.
    const size_t wholeDigits = whole.size() - std::min(whole.size(), whole.find_first_not_of('0'));
    if (wholeDigits + size_t(decimals) > 18)
        return false;
    amount = 0;
    for (const char c : whole)
        amount = amount * 10 + (c - '0');
    for (int i = 0; i < decimals; ++i)
        amount = amount * 10 + (size_t(i) < kept ? fraction[size_t(i)] - '0' : 0);
    return true;
}

bool CNumericEdit::Read(const CDazodoDataStore& store, int64_t& amount) const
{
    const std::string text = mWindow.GetControlText(mId);
    const int decimals = store.CurrentGroupe().decimales;
    if (ReadAmount(text, mSeparator, decimals, amount))
        return true;
    std::string message = pocket::PocketString(pocket::kStrMontantIncorrect);
    const auto put = [&message](std::string_view mark, const std::string& value) {
        const size_t at = message.find(mark);
        if (at != std::string::npos)
            message.replace(at, mark.size(), value);
    };
    put("^1", std::string(1, mSeparator));
    put("^2", std::to_string(decimals));
    pocket::ShowNotice(message);
    mWindow.SetFocusControl(mId);
    // With the whole text selected, the next character typed replaces it.
    mWindow.SetSelection(mId, 0, int32_t(text.size()));
    return false;
}

bool CNumericEdit::TakeQuickAmount(int32_t boxId, int choice, const CDazodoDataStore& store)
{
    port::gui::DialogComboBox box(&mWindow, boxId);
    if (choice < 0)
        return false;
    const std::string text = box.Text(choice);
    // The box goes back to showing no choice, so its text has to be taken before this.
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
