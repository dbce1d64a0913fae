/*
 * Translates between Qt key codes, virtual-key numbers and characters, using two constant tables
 * for the irregular keys and plain arithmetic for digits, letters and function keys. The lookups
 * scan a table from the top and take the first match, so the order of the rows decides which Qt
 * key stands for a virtual key listed twice. A key without a counterpart comes back as 0 or as
 * Qt::Key_unknown.
 */
#include "port/gui/VirtualKeys.h"

#include "port/gui/DialogMessage.h"

#include <Qt>

namespace port::gui {

namespace {

struct KeyPair {
    int qtKey;
    uint16_t virtualKey;
    char32_t text;
};

// kKeyTab and kKeyReturn have two rows each, and the upper one wins on the way back to Qt:
// kKeyReturn becomes Key_Return, not Key_Enter. A text of 0 marks a key that types nothing.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, kKeyBack, U'\b'},
    {Qt::Key_Tab, kKeyTab, U'\t'},
    {Qt::Key_Backtab, kKeyTab, 0},
    {Qt::Key_Return, kKeyReturn, U'\r'},
    {Qt::Key_Enter, kKeyReturn, U'\r'},
    {Qt::Key_Escape, kKeyEscape, 0x1B},
    {Qt::Key_Cancel, kKeyCancel, 0},
    {Qt::Key_Space, kKeySpace, U' '},
    {Qt::Key_PageUp, kKeyPageUp, 0},
    {Qt::Key_PageDown, kKeyPageDown, 0},
    {Qt::Key_End, kKeyEnd, 0},
    {Qt::Key_Home, kKeyHome, 0},
    {Qt::Key_Left, kKeyLeft, 0},
    {Qt::Key_Up, kKeyUp, 0},
    {Qt::Key_Right, kKeyRight, 0},
    {Qt::Key_Down, kKeyDown, 0},
    {Qt::Key_Insert, kKeyInsert, 0},
    {Qt::Key_Delete, kKeyDelete, 0},
    {Qt::Key_Shift, kKeyShift, 0},
    {Qt::Key_Control, kKeyControl, 0},
};

// The keypad's operator keys, which have virtual keys of their own.
constexpr KeyPair kKeypadOperators[] = {
    {Qt::Key_Asterisk, kKeyMultiply, U'*'},
    {Qt::Key_Plus, kKeyAdd, U'+'},
    {Qt::Key_Minus, kKeySubtract, U'-'},
    {Qt::Key_Slash, kKeyDivide, U'/'},
};

} // namespace

uint16_t VirtualKeyFromQt(int qtKey, bool keypad)
{
    // Keypad 5 gives 96 + 5 = 101, while the 5 of the main keyboard gives its character code, 53.
    // Keypad keys not matched in this block, such as Enter, fall through to the general table.
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return uint16_t(kKeyNumpad0 + (qtKey - Qt::Key_0));
        if (qtKey == Qt::Key_Period || qtKey == Qt::Key_Comma)
            return kKeyDecimal;
        for (const KeyPair& pair : kKeypadOperators)
            if (pair.qtKey == qtKey)
                return pair.virtualKey;
    }
    for (const KeyPair& pair : kKeys)
        if (pair.qtKey == qtKey)
            return pair.virtualKey;
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return uint16_t(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return uint16_t(kKeyF1 + (qtKey - Qt::Key_F1));
    return 0;
}

QtKeyStroke QtKeyFromVirtualKey(uint16_t virtualKey, bool shift)
{
    if (virtualKey == kKeyDecimal)
        return {Qt::Key_Period, true, U'.'};
    if (virtualKey >= kKeyNumpad0 && virtualKey <= kKeyNumpad0 + 9)
        return {Qt::Key_0 + (virtualKey - kKeyNumpad0), true, char32_t(U'0' + (virtualKey - kKeyNumpad0))};
    for (const KeyPair& pair : kKeypadOperators)
        if (pair.virtualKey == virtualKey)
            return {pair.qtKey, true, pair.text};
    for (const KeyPair& pair : kKeys)
        if (pair.virtualKey == virtualKey)
            return {pair.qtKey, false, pair.text};
    // Letter virtual keys are the upper-case codes, so 65 without shift types 65 + 32 = 97, an
    // 'a'. Digits below ignore shift.
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return {int(virtualKey), false, char32_t(shift ? virtualKey : virtualKey + ('a' - 'A'))};
    if (virtualKey >= '0' && virtualKey <= '9')
        return {int(virtualKey), false, char32_t(virtualKey)};
    if (virtualKey >= kKeyF1 && virtualKey < kKeyF1 + 24)
        return {Qt::Key_F1 + (virtualKey - kKeyF1), false, 0};
    return {Qt::Key_unknown, false, 0};
}

QtKeyStroke QtKeyFromCharacter(char32_t character)
{
    // The test for 0 keeps character 0 from matching the rows that type nothing.
    for (const KeyPair& pair : kKeys)
        if (pair.text != 0 && pair.text == character)
            return {pair.qtKey, false, character};
    if (character >= U'a' && character <= U'z')
        return {int(Qt::Key_A + (character - U'a')), false, character};
    if (character >= U'A' && character <= U'Z')
        return {int(character), false, character};
    if (character < 0x80)
        return {int(character), false, character};
    // Keys of other characters carry no virtual key of their own.
    return {Qt::Key_unknown, false, character};
}

} // namespace port::gui
