#pragma once
// A virtual key with the accelerators' modifiers as the toolkit's key event carries it.

#include <QString>
#include <Qt>

#include <cstdint>

namespace port::gui {

struct QtKeyPress {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    // The character a key without Ctrl or Alt types (Return, Backspace, Tab, Escape), as the
    // system's key events carry it.
    QString text;
};

QtKeyPress QtKeyPressOf(uint16_t virtualKey, uint16_t modifiers);

// Lets go of the modifier keys a key was pressed with, as a person does after Ctrl+Z: the window
// system then reports no modifier held, so a later click is not read as a Ctrl- or Shift-click.
void ReleaseModifiers(Qt::KeyboardModifiers held);

} // namespace port::gui
