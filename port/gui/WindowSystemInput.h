#pragma once
// A person's keys and clicks as the window system delivers them, for tests that must meet what
// a person meets: a key goes to the window that has the keyboard (when none has it, the key is
// lost), offered to that window's shortcuts first; a press goes to the window under it, which
// the window system then activates. Nothing is activated or focused on the key's behalf.

#include <cstdint>
#include <string>
#include <string_view>

class QWidget;

namespace port::gui {

class DialogWindow;

// Presses and releases the key (modifiers as the accelerators': Ctrl 8, Shift 4, Alt 16) once
// what the window system sent before has arrived; what the key runs after its event runs too.
// False when no window has the keyboard.
bool PressKeyAtKeyboard(uint16_t virtualKey, uint16_t modifiers = 0);
// Types the text at the keyboard, a press and release per character carrying it (upper-case
// letters with Shift); false when no window has the keyboard.
bool TypeAtKeyboard(std::string_view utf8);
// Types the text (a press and release per character) as keys the window system holds while the
// program is busy: each reaches the window that has the keyboard when the program next takes
// its events, not the one that had it when they were typed.
void QueueTypedAtKeyboard(std::string_view utf8);
// A key as the window system delivers it with the moment it was typed as its timestamp (the
// input events' clock, in milliseconds): a character typed (upper-case letters with Shift), or a
// virtual key; modifiers as the accelerators'. With Alt a character keeps its text, as the window
// system gives it. Offered to the shortcuts first; false when no window has the keyboard.
struct TimedKey {
    int64_t typedAt = 0;
    std::string utf8;
    uint16_t virtualKey = 0;
    uint16_t modifiers = 0;
};
bool PressTimedAtKeyboard(const TimedKey& key);
// The keypad's Enter, which has no virtual key of its own (it reads as Return).
bool PressKeypadEnterAtKeyboard();
// Presses and releases the left button at that point of the widget (its own coordinates);
// false when the widget has no window on the screen.
bool ClickAtScreen(QWidget* widget, int32_t x, int32_t y);
// The same in the middle of that row (from 0) of the dialog's list box; false when the dialog
// has no such list or row on the screen.
bool ClickListRowAtScreen(const DialogWindow& window, int32_t id, int32_t row);

} // namespace port::gui
