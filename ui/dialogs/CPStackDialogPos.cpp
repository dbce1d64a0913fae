/*
 * Moves the dialog on construction and saves its position on destruction, unless its window is
 * already gone.
 */
#include "ui/dialogs/CPStackDialogPos.h"

#include "ui/dialogs/CPDialog.h"

CPStackDialogPos::CPStackDialogPos(CPDialog* dialog, WindowPosition* position)
    : mDialog(dialog), mPosition(position)
{
    mDialog->MoveTo(*mPosition);
}

CPStackDialogPos::~CPStackDialogPos()
{
    if (mDialog->HasWindow())
        *mPosition = mDialog->GetPosition();
}
