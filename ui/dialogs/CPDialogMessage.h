#pragma once
// The message of a dialog's hit loop, and what the rules of the dialog and its items answer
// for it.

#include "port/gui/DialogMessage.h"

using CPDialogMessage = port::gui::DialogMessage;
using CPDialogMessageKind = port::gui::DialogMessageKind;
using CPControlClass = port::gui::ControlClass;

enum class CPMessageAnswer : uint8_t {
    kNotTaken, // the hit loop decides: dispatched now, or kept pending when a hit is set
    kTaken,    // swallowed
    kProcessed // handed to the control at once (the dialog's own input handling took it)
};
