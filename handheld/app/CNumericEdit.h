#pragma once
// The amount edit of the entry screen, the split-line dialog and the amount criterion: digits,
// backspace and one decimal separator, at most 16 characters; no sign (the income box gives
// it). The owner's message handler hands it every character typed into the edit.

#include <cstddef>
#include <cstdint>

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
    // A quick amount chosen in box `boxId`: the box goes back to no selection, the amount is
    // written formatted with the group's decimals and selected whole; false for no choice.
    bool TakeQuickAmount(int32_t boxId, int choice, const CDazodoDataStore& store);

private:
    port::gui::DialogWindow& mWindow;
    int32_t mId;
    char mSeparator;
};
