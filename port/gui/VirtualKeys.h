#pragma once
// Qt keys and the virtual keys of the dialog messages, both ways.

#include <cstdint>

namespace port::gui {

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
