#pragma once
// The control tables of the selection dialog and of the about picture; DialogTemplates.cpp lists
// them among the program's templates.

#include "resources/DialogTemplates.h"

extern const DialogControlTemplate kSelectionDialogControls[36];
extern const DialogControlTemplate kAboutSplashControls[2];
