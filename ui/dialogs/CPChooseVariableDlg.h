#pragma once
// The list of the formula variables of a provider chain, one row per variable: its name, in
// « » when it comes from the string table, then " : " and its help. Built editable; the
// application derives from it to carry out the Ajouter, Modifier, Dupliquer, Supprimer buttons.

#include "ui/dialogs/CPChooseItemDialog.h"

class CPVariablesProvider;
struct VariableDescriptor;

class CPChooseVariableDlg : public CPChooseItemListDialog {
public:
    CPChooseVariableDlg(const Str255& title, CPVariablesProvider& variables);
    ~CPChooseVariableDlg() override;
};

// The text that stands for the variable: its name, in « » when the descriptor says so.
Str255 VariableText(const VariableDescriptor& descriptor);
