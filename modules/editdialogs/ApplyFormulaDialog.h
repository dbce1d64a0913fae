#pragma once
// "Appliquer une formule" (template 1031): the formula the group budget applies to its selected
// cells, typed or assembled from the budget's functions ("Réalisé()", "Budgété()") and the
// standard ones. The dialog checks only that it is not blank; the budget evaluates it.

class Str255;

// True with the field's text in `formula` (spaces kept); false leaves it as it was.
bool ApplyFormulaDialog(Str255& formula);

// The function chooser over the budget's and the standard functions; true with the chosen
// entry's call form ("TVA(ttc;taux%)") in `text`.
bool ChooseFormulaVariable(Str255& text);
