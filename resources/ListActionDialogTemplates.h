#pragma once
// The control tables of the register's list-action dialogs (settle, tick, deposit, group, apply
// to, transfer options) and of the cheque book, bank contact and security dialogs;
// DialogTemplates.cpp lists them among the program's templates.

#include "resources/DialogTemplates.h"

extern const DialogControlTemplate kReglementControls[15];
extern const DialogControlTemplate kApplyToControls[28];
extern const DialogControlTemplate kContactControls[8];
extern const DialogControlTemplate kPointageControls[12];
extern const DialogControlTemplate kTitreControls[19];
extern const DialogControlTemplate kChequierControls[12];
extern const DialogControlTemplate kGroupingControls[8];
extern const DialogControlTemplate kRemiseControls[16];
extern const DialogControlTemplate kVirementControls[4];
