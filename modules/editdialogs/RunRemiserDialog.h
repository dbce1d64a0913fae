#pragma once
// The deposit dialog (1030) of the register's deposit action: the deposit number, whether the
// operations merge into one (its label, date and mode), and the three other deposit options.
// OK is enabled only while the operations merge or a deposit document is made. True on OK with
// the values written; false on cancel with nothing written. The place is remembered either way.

class VRLCompte;
struct VRLRemiseValues;

bool RunRemiserDialog(VRLCompte& account, VRLRemiseValues& values);
