#pragma once
// The control tables of the operation dialogs; DialogTemplates.cpp lists them among the program's
// templates.

#include "resources/DialogTemplates.h"

extern const DialogControlTemplate kOperationDialogControls[45];
extern const DialogControlTemplate kSplitDialogControls[28];
extern const DialogControlTemplate kAutoOperationControls[64];
extern const DialogControlTemplate kOpenEventsControls[6];
