#pragma once
// The formula functions of the group budget's cells: "Réalisé()" and "Budgété()" (texts 36711,
// 36712), in front of the providers chained after them. Built without cell data it only lists
// its two entries (the formula dialog's chooser); calls go on to the next provider.

#include "foundation/CPFunctionsProvider.h"

class VRLBudgetFunctions : public CPFunctionsProvider {
public:
    explicit VRLBudgetFunctions(CPFunctionsProvider* next);
};
