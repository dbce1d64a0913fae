#pragma once
// The control tables of the dialogs that edit the records kept in lists (categories, budget
// lines, currencies, accounts, payment modes, affectations, bank label rules, predefined
// operations); DialogTemplates.cpp lists them among the program's templates.

#include "resources/DialogTemplates.h"

extern const DialogControlTemplate kCategorieDialogControls[16];
extern const DialogControlTemplate kUserCompteDialogControls[12];
extern const DialogControlTemplate kOpPredefinieDialogControls[41];
extern const DialogControlTemplate kSousOpPredefinieDialogControls[34];
extern const DialogControlTemplate kModeDialogControls[38];
extern const DialogControlTemplate kDeviseDialogControls[14];
extern const DialogControlTemplate kLibelleTelDialogControls[23];
extern const DialogControlTemplate kPosteDialogControls[6];
extern const DialogControlTemplate kAffectationDialogControls[8];
