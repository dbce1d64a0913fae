#pragma once
// Dialog 1004 "Catégorie": a category's name, type, monthly objective and colour, and, for a
// category of the group that already exists, the budget line it is filed under.

#include "foundation/SystemUtilities.h"

#include <cstdint>

class CPResourceSet;
class Str255;
struct Categorie;
struct VRLEditDialogFormat;

// `withPoste` shows the budget-line row (the open group's lines), which starts on `poste` and
// writes it back. True on OK with the name, the record and (with the row) `poste` written; false
// with all three as they were. The hidden account number and no-export flags are written too.
// The objective is asked in the format's shown currency; the colour chooser opens at its position
// (null: centred).
bool EditCategorieDialog(Str255& name, Categorie& record, bool withPoste, CPResourceSet* postes,
                         int16_t& poste, bool accountNumberFocus, const VRLEditDialogFormat& format);
