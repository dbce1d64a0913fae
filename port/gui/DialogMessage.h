#pragma once
// One input message of a dialog as the dialog framework sees it: what happened, on which
// control, with which key or character and modifiers. The event route builds one for every
// key and mouse event aimed at a dialog and asks the dialog what to do with the event.

#include "port/gui/VirtualKeys.h"

#include <cstdint>

namespace port::gui {

enum class DialogMessageKind : uint8_t {
    kNone,
    kKeyDown, // key: the virtual key
    kChar,    // key: the Windows-1252 character
    kLButtonDown,
    kLButtonUp,
    kLButtonDoubleClick,
    kWheel,            // wheelLines: lines, positive away from the user
    kCommand,          // controlId: the command id sent to the dialog (1 OK, 2 cancel)
    kClose,            // the close box of the dialog's frame
    kSelectionChanged, // a choice control's entry changed
    kHit,              // a scripted hit on controlId
};

// The class of a control window, as the rules of the dialogs test it.
enum class ControlClass : uint8_t {
    kNone, // the dialog itself, or a window of no dialog
    kStatic,
    kEdit,
    kButton,
    kListBox,
    kComboBox,
    kTab,
    kProgress,
};

// Modifier flags, as GetModifierKeys gives them.
constexpr uint16_t kMessageRightButton = 2;
constexpr uint16_t kMessageShift = 4;
constexpr uint16_t kMessageControl = 8;
// Alt, as the scripted user's keys take it; a message says it in its own `alt`, apart from the
// key-state flags above.
constexpr uint16_t kMessageAlt = 16;

struct DialogMessage {
    DialogMessageKind kind = DialogMessageKind::kNone;
    int32_t controlId = 0; // 0: the dialog itself
    ControlClass controlClass = ControlClass::kNone;
    uint32_t controlStyle = 0;
    uint16_t key = 0; // virtual key or character
    uint16_t modifiers = 0;
    int32_t h = 0; // mouse point in the control's coordinates
    int32_t v = 0;
    int32_t wheelLines = 0;
    bool overMouseDownWindow = false; // a button release over the window of the last press
    bool alt = false;                 // a key pressed with Alt (and without Ctrl): a mnemonic
};

// What the dialog does with the event of a message.
enum class DialogDisposition : uint8_t {
    kDeliver, // the control gets the event now
    kEat,     // nobody gets it
    kHold,    // kept back, delivered when the dialog processes its held message
};

} // namespace port::gui
