#pragma once
// Places a dialog at a remembered position for a scope and writes the position back when the
// scope ends, so that the dialog reopens where the user left it ((-1, -1) centres it).

#include "foundation/SystemUtilities.h"

class CPDialog;

class CPStackDialogPos {
public:
    CPStackDialogPos(CPDialog* dialog, WindowPosition* position);
    virtual ~CPStackDialogPos();
    CPStackDialogPos(const CPStackDialogPos&) = delete;
    CPStackDialogPos& operator=(const CPStackDialogPos&) = delete;

private:
    CPDialog* mDialog;
    WindowPosition* mPosition;
};
