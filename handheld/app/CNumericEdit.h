#pragma once
// The amount edit of the entry screen, the split-line dialog and the amount criterion: every
// character typed shows as typed, at most 16 of them (a letter is never dropped, which would make
// "1e3" the number 13). The text reads as digits with at most one decimal separator and no
// non-zero decimal beyond the group's; no sign (the income box gives it). Any other text is
// refused with what to type when the owner reads it. The owner's message handler hands it every
// character typed into the edit.

#include <cstddef>
#include <cstdint>
#include <string_view>

class CDazodoDataStore;
namespace port::gui {
class DialogWindow;
}

class CNumericEdit {
public:
    static constexpr size_t kMaxLength = 16;

    // `separator` is the device's decimal separator.
    CNumericEdit(port::gui::DialogWindow& window, int32_t id, char separator)
        : mWindow(window), mId(id), mSeparator(separator)
    {
    }

    int32_t Id() const { return mId; }
    // Whether the typed character goes into the edit. A separator typed into an empty edit
    // writes "0" and the separator itself, with the caret after them.
    bool OnChar(char character);
    // The edit's amount; false, with the message that says what to type and the text selected,
    // when it does not read.
    bool Read(const CDazodoDataStore& store, int64_t& amount) const;
    // `text` as an amount of `decimals` decimals; an empty text reads 0. False for any other
    // character, a second separator, a non-zero decimal beyond `decimals` or too many digits.
    static bool ReadAmount(std::string_view text, char separator, int decimals, int64_t& amount);
    // A quick amount chosen in box `boxId`: the box goes back to no selection, the amount is
    // written formatted with the group's decimals and selected whole; false for no choice.
    bool TakeQuickAmount(int32_t boxId, int choice, const CDazodoDataStore& store);

private:
    port::gui::DialogWindow& mWindow;
    int32_t mId;
    char mSeparator;
};
