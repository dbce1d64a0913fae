#pragma once
// The grouping dialog (1026) of the register's group action: the label, date and payment mode of
// the operation that replaces the selected ones. The window is titled with the label passed in.
// True on OK with the three values written; false on cancel. The place is remembered either way.

class VRLCompte;
struct VRLGroupingValues;

bool RunGrouperDialog(VRLCompte& account, VRLGroupingValues& values);
