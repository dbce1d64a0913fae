#pragma once
// Qt keys and the virtual keys of the dialog messages, both ways.

#include <cstdint>

namespace port::gui {

// Virtual keys of the messages of dialogs and views.
constexpr uint16_t kKeyBack = 8;
constexpr uint16_t kKeyTab = 9;
constexpr uint16_t kKeyReturn = 13;
constexpr uint16_t kKeyShift = 16;
constexpr uint16_t kKeyControl = 17;
constexpr uint16_t kKeyCancel = 3; // Ctrl-Break
constexpr uint16_t kKeyEscape = 27;
constexpr uint16_t kKeySpace = 32;
constexpr uint16_t kKeyPageUp = 33;
constexpr uint16_t kKeyPageDown = 34;
constexpr uint16_t kKeyEnd = 35;
constexpr uint16_t kKeyHome = 36;
constexpr uint16_t kKeyLeft = 37;
constexpr uint16_t kKeyUp = 38;
constexpr uint16_t kKeyRight = 39;
constexpr uint16_t kKeyDown = 40;
constexpr uint16_t kKeyInsert = 45;
constexpr uint16_t kKeyDelete = 46;
constexpr uint16_t kKeyNumpad0 = 96;
constexpr uint16_t kKeyMultiply = 106;
constexpr uint16_t kKeyAdd = 107;
constexpr uint16_t kKeySubtract = 109;
constexpr uint16_t kKeyDecimal = 110;
constexpr uint16_t kKeyDivide = 111;
constexpr uint16_t kKeyF1 = 112;

// The virtual key of a Qt key (keypad keys when `keypad`); 0 for a key without one.
uint16_t VirtualKeyFromQt(int qtKey, bool keypad);

struct QtKeyStroke {
    int qtKey = 0;
    bool keypad = false;
    char32_t text = 0; // the character the key types, 0 for none
};

// What a virtual key is on a Qt keyboard; letters type lower case unless `shift`.
QtKeyStroke QtKeyFromVirtualKey(uint16_t virtualKey, bool shift);

// The key that types a character (a letter's key for letters, the character's code otherwise).
QtKeyStroke QtKeyFromCharacter(char32_t character);

} // namespace port::gui
