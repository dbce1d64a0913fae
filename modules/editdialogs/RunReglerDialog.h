#pragma once
// The settlement dialog (1005) of the register's settle action: settlement date, payment mode,
// cheque or piece number proposed from the mode's cheque book, the whole amount or a partial
// payment, and the estimated ticking date from the mode's date rules. On OK the number used
// advances its book (or, on the user's word, restarts it), the out values and the register's
// remember flag and date are written; cancel writes nothing. The place is remembered either way.

class VRLCompte;
struct VRLCompteListPrefs;
struct VRLReglementValues;

bool RunReglerDialog(VRLCompte& account, VRLCompteListPrefs& params, VRLReglementValues& values);
