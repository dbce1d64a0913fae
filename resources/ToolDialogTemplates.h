#pragma once
// The control tables of the tool dialogs (simulation, calculator, print options of the register,
// apply a formula); DialogTemplates.cpp lists them among the program's templates.

#include "resources/DialogTemplates.h"

extern const DialogControlTemplate kSimulationControls[31];
extern const DialogControlTemplate kListPrintOptionsControls[5];
extern const DialogControlTemplate kApplyFormulaControls[7];
extern const DialogControlTemplate kPlacementEmpruntControls[47];
