#pragma once
// Runs one action of the user's and shows its failure instead of letting it escape, so that the
// caller can go on as it must (the next pane saves, the pane waits for the next button).

#include "foundation/CPDialogServices.h"
#include "foundation/CPException.h"
#include "foundation/SystemUtilities.h"

// True when the action ended normally.
template <typename Action> bool ReportedAction(Action action)
{
    try {
        action();
        return true;
    } catch (const CPException& exception) {
        ReportException(exception);
    } catch (...) {
        Beep();
    }
    return false;
}
