#pragma once
// The "Appliquer à" dialog (1011): which fields of the selected lines get one new value, and
// which. Every box starts off, every value on what the lines share; changing a value ticks its
// box. True on OK with the first eleven pairs of the options written (the VAT flag always off);
// false on cancel with the options untouched. The dialog's place is remembered either way.

class VRLCompte;
struct ApplyOptions;

bool AskApplyToFields(VRLCompte& account, ApplyOptions& options);
